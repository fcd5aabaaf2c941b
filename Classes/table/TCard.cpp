// TCard: faces, flips, tints, identity exchange and value records of one card.
#include "table/TCard.h"

#include "account/GameOptions.h"

#include "platform/ContentsManager.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <cstdio>

// Keeps a card's value and its picture in step: the state methods change the fields first, then
// updateTexture gets a picture name from getTypeName and showPicture resolves it to a sheet frame
// or an image file. The standard size and the name of the loaded sheet are static and so shared by
// the cards. setStandardWidth should run before picture cards are made, because a card made
// earlier keeps its picture's own size until reset. A flip is a tagged action that calls
// updateTexture halfway through, while `open` has already changed at its start.
int TCard::mStandardWidth = 0;
float TCard::width = 0;
float TCard::height = 0;
std::string TCard::sCurrentSpriteFrameFile;

namespace {

// Tag by which a new flip finds and stops the one still running, leaving the card's other actions
// alone.
constexpr int kFlipActionTag = 0x7CA4D;
constexpr float kDefaultFlipSeconds = 0.4f;
constexpr int kCampaignDesign = 98;  // shown under the file number 99

TCard::DesignProvider& designProvider() {
    // Built on first use, so it is ready even when a provider is set during static initialization.
    static TCard::DesignProvider provider;  // a test's own designs
    return provider;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    // The length test comes first because sizes are unsigned: for a name shorter than the suffix
    // the subtraction would wrap and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TCard* TCard::create(int no, int type) {
    TCard* card = new TCard();
    if (!card->initCard(no, type, true)) {
        engine::logTagged("TCard", "no picture for card %d/%d", no, type);
        // The card has not been handed to the autorelease pool yet, so it is deleted directly.
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

TCard* TCard::createValueCard(int no, int type) {
    TCard* card = new TCard();
    if (!card->initCard(no, type, false)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool TCard::initCard(int cardNo, int cardType, bool withPicture) {
    if (!Sprite::init()) return false;
    no = cardNo;
    type = cardType;
    _hasPicture = withPicture;
    if (withPicture) {
        addCardSpriteFrame();
        // The name is built from no and type, so both are set before this. `open` is still false
        // in a new card, which makes the first picture the back.
        if (!showPicture(getTypeName(open, no, type))) return false;
        fitToStandardSize();
    }
    return true;
}

void TCard::setDesignProvider(DesignProvider provider) { designProvider() = std::move(provider); }

CardDesigns TCard::currentDesigns() {
    if (const DesignProvider& provider = designProvider()) return provider();
    const GameOptions* options = GameOptions::getInstance();
    return CardDesigns{options->cardNo, options->cardBackNo};
}

std::string TCard::getTypeName(bool open, int no, int type) { return getTypeName(open, no, type, currentDesigns()); }

std::string TCard::getTypeName(bool open, int no, int type, const CardDesigns& designs) {
    char name[64];
    if (open) {
        if (type == 4 || no == 99) return "crd_joker";
        static const char kSuitLetters[] = "shcd";
        // A suit outside 0 to 3 becomes '?' instead of reading past the letters. For example, no
        // 12 with type 1 gives "crd_h_12".
        const char letter = type >= 0 && type < 4 ? kSuitLetters[type] : '?';
        std::snprintf(name, sizeof name, "crd_%c_%d", letter, no);
        return name;
    }
    const int back = designs.cardBackNo;
    std::snprintf(name, sizeof name, "card_back_%d", back == kCampaignDesign ? 99 : back);
    // Downloaded backs are single images; the campaign back is a frame of the campaign card sheet
    // only when the campaign face design is chosen too.
    const bool downloaded = back == kCampaignDesign ? designs.cardNo != kCampaignDesign : back > 2;
    // The ".png" ending is what makes showPicture load a file instead of a frame. Back 2 stays the
    // frame "card_back_2", while back 5 becomes card_back_5.png in the writable directory; back 98
    // is a frame with face design 98 and a file with any other.
    if (downloaded) return engine::FileUtils::getInstance()->getWritablePath() + name + ".png";
    return name;
}

void TCard::addCardSpriteFrame() {
    // The stored name doubles as the "already loaded" mark, so a newly chosen design has no effect
    // until releaseCardImage clears it.
    if (!sCurrentSpriteFrameFile.empty()) return;
    sCurrentSpriteFrameFile =
        ContentsManager::getInstance()->getSpriteFrameName(ContentsManager::CARD_KEY, currentDesigns().cardNo);
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sCurrentSpriteFrameFile))
        engine::logTagged("TCard", "card sheet %s did not load", sCurrentSpriteFrameFile.c_str());
}

void TCard::changeCardImage() {
    // Must come first, since addCardSpriteFrame returns at once while a name is stored. Cards on
    // view are not redrawn here; the caller runs updateTexture on them afterwards.
    releaseCardImage();
    addCardSpriteFrame();
}

void TCard::releaseCardImage() {
    if (!sCurrentSpriteFrameFile.empty())
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sCurrentSpriteFrameFile);
    sCurrentSpriteFrameFile.clear();
}

// Cards that already exist are not rescaled; they take the new size at their next reset.
void TCard::setStandardWidth(int w) {
    mStandardWidth = w;
    width = static_cast<float>(w);
    height = 1.5f * static_cast<float>(w);
}

// The setters are reached only after the picture was found, so a failed lookup leaves the card's
// former picture in place.
bool TCard::showPicture(const std::string& name) {
    if (endsWith(name, ".png")) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
        if (!texture) return false;
        setTexture(texture);
        return true;
    }
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void TCard::fitToStandardSize() {
    const engine::Size size = getContentSize();
    // Avoids dividing by zero for an empty picture, and scaling the card to nothing while no
    // standard width is set. A 160 x 240 picture on an 80 x 120 card gets the scale 0.5 both ways.
    if (size.width <= 0 || size.height <= 0 || width <= 0 || height <= 0) return;
    Sprite::setScale(width / size.width, height / size.height);
}

void TCard::toOpen() {
    open = true;
    updateTexture();
}

void TCard::toClose() {
    open = false;
    updateTexture();
}

void TCard::toOpenAnime(float duration) { flip(true, duration); }

void TCard::toCloseAnime(float duration) { flip(false, duration); }

void TCard::flip(bool toOpenState, float duration) {
    open = toOpenState;
    const float seconds = duration <= 0 ? kDefaultFlipSeconds : duration;
    // A flip that starts while another runs turns back to the scale the card had before both.
    if (_flipping) stopActionByTag(kFlipActionTag);
    // In mid-flip getScaleX is some value on the way to 0 or back. If a card of scale 0.5 is
    // interrupted at 0.2, taking 0.2 would leave it that narrow for good; the remembered 0.5
    // brings it back to full width.
    const float scaleX = _flipping ? _flipScaleX : getScaleX();
    const float scaleY = getScaleY();
    _flipping = true;
    _flipScaleX = scaleX;
    // The picture is exchanged at zero width, where the change cannot be seen. Stopping this
    // action skips its last step, so _flipping stays true for the flip that replaces it.
    engine::Sequence* turn = engine::Sequence::create({
        engine::ScaleTo::create(seconds / 2, 0.0f, scaleY),
        engine::CallFunc::create([this] { updateTexture(); }),
        engine::ScaleTo::create(seconds / 2, scaleX, scaleY),
        engine::CallFunc::create([this] { _flipping = false; }),
    });
    turn->setTag(kFlipActionTag);
    runAction(turn);
}

void TCard::updateTexture() {
    if (_hasPicture && !showPicture(getTypeName(open, no, type)))
        engine::logTagged("TCard", "no picture %s", getTypeName(open, no, type).c_str());
    for (engine::Node* child : getChildren()) child->setVisible(open);
}

void TCard::setColor(int rgb) {
    color = rgb;
    // 0xFF8000 splits into 255, 128, 0. `color` keeps the raw 0 for "no tint", which is how
    // addMark knows there is nothing to pass on.
    const engine::Color3B tint =
        rgb == 0 ? engine::Color3B(255, 255, 255)
                 : engine::Color3B(static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                                   static_cast<uint8_t>(rgb & 0xFF));
    Sprite::setColor(tint);
    for (engine::Node* child : getChildren()) child->setColor(tint);
}

void TCard::addMark(engine::Sprite* mark) {
    if (!mark) return;
    addChild(mark);
    mark->setVisible(open);
    // setColor reached only the children present when it ran, so the tint is applied again to
    // include the new mark.
    if (color != 0) setColor(color);
}

bool TCard::contains(const engine::Vec2& point) const { return touchable && getBoundingBox().containsPoint(point); }

void TCard::exchange(TCard* other) {
    if (!other || other == this) return;
    std::swap(no, other->no);
    std::swap(type, other->type);
    std::swap(key, other->key);
    // Each card's marks go with its identity; hold references while they change parents.
    std::vector<engine::RefPtr<engine::Node>> mine(getChildren().begin(), getChildren().end());
    std::vector<engine::RefPtr<engine::Node>> theirs(other->getChildren().begin(), other->getChildren().end());
    // Both lists were copied before this, because removing children changes what getChildren
    // returns and each card's received marks must not be mistaken for its old ones.
    for (auto& child : mine) removeChild(child.get(), false);
    for (auto& child : theirs) other->removeChild(child.get(), false);
    for (auto& child : mine) other->addChild(child.get(), child->getLocalZOrder());
    for (auto& child : theirs) addChild(child.get(), child->getLocalZOrder());
    // Marks follow the open state of their new card: one that came from an open card to a closed
    // one is hidden here.
    updateTexture();
    other->updateTexture();
}

void TCard::reset() {
    fitToStandardSize();
    setRotation(0);
    setVisible(true);
}

engine::Value TCard::toValue() const {
    engine::ValueMap record;
    record["no"] = engine::Value(no);
    record["type"] = engine::Value(type);
    record["value1"] = engine::Value(value1);
    record["touchable"] = engine::Value(touchable);
    record["open"] = engine::Value(open);
    record["listIndex"] = engine::Value(listIndex);
    record["listType"] = engine::Value(listType);
    record["key"] = engine::Value(key);
    return engine::Value(std::move(record));
}

engine::Value TCard::toValueVector(const std::vector<TCard*>& cards) {
    engine::ValueVector list;
    list.reserve(cards.size());
    // Null entries are skipped, so later records move up: {a, null, b} gives two records.
    for (const TCard* card : cards)
        if (card) list.push_back(card->toValue());
    return engine::Value(std::move(list));
}

engine::Value TCard::toValueVector(const std::vector<std::vector<TCard*>>& lists) {
    engine::ValueVector list;
    list.reserve(lists.size());
    // An empty inner list is still added, so a record's position remains its line number.
    for (const auto& cards : lists) list.push_back(toValueVector(cards));
    return engine::Value(std::move(list));
}

void TCard::fromValue(const engine::ValueMap& record) {
    // The explicit return type keeps this a reference into the record instead of a copy; a missing
    // entry yields the shared Null value.
    auto read = [&record](const char* name) -> const engine::Value& {
        auto it = record.find(name);
        return it == record.end() ? engine::Value::Null : it->second;
    };
    value1 = read("value1").asInt();
    touchable = read("touchable").asBool();
    open = read("open").asBool();
    listIndex = read("listIndex").asInt();
    listType = read("listType").asInt();
    updateTexture();
}
