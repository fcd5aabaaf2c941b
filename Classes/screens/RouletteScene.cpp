/*
 * Runs one spin of a prize wheel as a popup, from sliding in to paying out. onLoad hides the
 * result and starts the slide, setupWheel then places the prize labels and starts the endless
 * turn, onClickStop swaps that turn for a slowing run-out, and showResult reads the final
 * rotation, credits the prize and launches the chips. Each stage starts the next through a delay
 * or an action, so the callbacks check _alive before touching the popup. Labels and payout both
 * index the user's prize list by segment, which keeps what is shown and what is paid in step.
 */
#include "screens/RouletteScene.h"

#include "account/GameUser.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RandomHelper.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/AdService.h"
#include "ui/MyHelpersSprite.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

constexpr const char* kTag = "RouletteScene";
// Used for both the slide and the wait before setupWheel, so the wheel is filled in as the panel
// arrives.
constexpr float kSlideSeconds = 0.15f;
constexpr float kStopEnableSeconds = 0.3f;
constexpr float kShortOkUp = 50;
// Prize labels run along their segment's middle radius, read from the rim inwards, and end
// this far from the centre (wheel units: the art's segments reach 216, its hub 32).
constexpr float kPrizeLabelScale = 1.2f;
constexpr float kPrizeLabelOuterRadius = 200;
constexpr float kPrizeLabelInnerRadius = 48;
// The part of a digit's frame height that is ink, for the fit across a narrow segment.
constexpr float kDigitInkHeight = 0.75f;
constexpr float kRunOutEaseRate = 2;
// Flying chips: one per 1000 cents won; from above the left edge to below the wheel.
constexpr int kCentsPerChip = 1000;
// From this many chips on, flyChips launches rows of kChipsPerRow instead of one long line.
constexpr int kRowsFrom = 50;
constexpr int kChipsPerRow = 15;
const Vec2 kChipStart(-50, 700);
constexpr float kChipTargetY = -500;
constexpr float kChipFlightSeconds = 2;
constexpr float kChipJumpHeight = 300;

}  // namespace

RouletteScene* RouletteScene::createLayer() {
    auto* screen = new RouletteScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    // The autorelease pool owns the popup from here on, so the failed layout load below returns
    // without deleting it.
    screen->autorelease();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p02_Top.plist");
    MyHelpers::loadFrameAtlas();
    if (!screen->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    screen->_asPopup = true;
    // The screen under the popup stays visible.
    if (Node* root = screen->getLayoutRoot()) {
        if (Node* background = root->getChildByName("background")) background->removeFromParent();
    }
    screen->onLoad();
    return screen;
}

// Clears the flag that the delayed callbacks hold weakly; they find it either false or expired and
// leave the popup alone.
RouletteScene::~RouletteScene() { *_alive = false; }

void RouletteScene::onLoad() {
    checkMembers(kTag, {{"popup", _popup},
                        {"roulette", _roulette},
                        {"okButton", _okButton},
                        {"stopButton", _stopButton},
                        {"result", _result},
                        {"getCoin", _getCoin}});
    Sound::getInstance()->playSE(Constant::SE::SE_OK_S, false);
    if (MyHelpers::isUnder4InchDevice()) {
        if (_okButton) _okButton->setPositionY(_okButton->getPositionY() + kShortOkUp);
        if (_guide) _guide->setVisible(false);
    }
    if (_result) _result->setVisible(false);
    if (_okButton) _okButton->setVisible(false);
    // STOP stays disabled until the wheel really turns; setupWheel enables it in the same callback
    // that starts the spin.
    if (_stopButton) _stopButton->setEnabled(false);
    if (_popup) {
        // The layout's own position is the slide's goal, so it must be read before the panel is
        // moved below the screen edge.
        const Vec2 home = _popup->getPosition();
        const engine::Size size = _popup->getContentSize();
        _popup->setPosition(size.width / 2, -size.height / 2);
        _popup->runAction(engine::MoveTo::create(kSlideSeconds, home));
    }
    std::weak_ptr<bool> alive = _alive;
    MyHelpers::delay(
        kSlideSeconds,
        [this, alive] {
            if (auto flag = alive.lock(); flag && *flag) setupWheel();
        },
        this);
}

// Gives each wheel child tagged 1 to PRIZE_COUNT its prize in chips (cents / 100), then starts the
// spin after a short pause. A segment without a label still advances segmentStart, so later labels
// keep their angles, and a prize list that is too short shows 0 for the rest.
void RouletteScene::setupWheel() {
    if (!_roulette) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p01_Common.plist");
    const std::vector<int>& prizes = GameUser::getInstance()->getRouletteCoins();
    const engine::Size wheelSize = _roulette->getContentSize();
    const Vec2 centre(wheelSize.width / 2, wheelSize.height / 2);
    _prizeDigits.assign(PRIZE_COUNT, {});
    float segmentStart = 0;
    for (int i = 1; i <= PRIZE_COUNT; ++i) {
        const float segment = SEGMENTS[size_t(i - 1)];
        const float middle = segmentStart + segment / 2;  // clockwise from the top, as hitCoin reads it
        segmentStart += segment;
        Node* label = _roulette->getChildByTag(i);
        if (!label) continue;
        const int prize = size_t(i - 1) < prizes.size() ? prizes[size_t(i - 1)] : 0;
        const engine::Size labelSize = label->getContentSize();
        auto& digits = _prizeDigits[size_t(i - 1)];
        MyHelpers::applyNumberAndInitCenter(label, Vec2(labelSize.width / 2, labelSize.height / 2), 8, digits,
                                            prize / 100, "effect_text%d");
        float length = 0, height = 0;
        // Only visible digits are measured, so hidden ones neither lengthen nor heighten the
        // label.
        for (engine::Sprite* digit : digits) {
            if (!digit || !digit->isVisible()) continue;
            length += digit->getContentSize().width;
            height = std::max(height, digit->getContentSize().height);
        }
        // Shrink a long prize until it fits between hub and rim and its inner end still fits
        // across the segment, so neighbouring labels never touch.
        float scale = kPrizeLabelScale;
        // The room between hub and rim is 200 - 48 = 152 units: digits 190 long get scale 0.8,
        // while digits 100 long keep 1.2. The length test also avoids dividing by zero.
        if (length > 0) scale = std::min(scale, (kPrizeLabelOuterRadius - kPrizeLabelInnerRadius) / length);
        // Sine of half the segment's angle; twice a radius times this is the straight width of the
        // segment at that radius.
        const float halfTurn = std::sin(float(M_PI) / 180.f * segment / 2);
        // Each cut of a tenth narrows the digits and also moves their inner end outwards, where
        // the segment is wider. With length 100, height 40 and an 18 degree segment, scale 1.2
        // needs 36 units and has about 25, 1.08 needs 32.4 and has 28.8, and 0.972 needs 29.2 and
        // has 32.2, so it stops there. Eight cuts are the limit, about 0.43 of the first scale.
        for (int k = 0; k < 8 && height > 0; ++k) {
            const float inner = kPrizeLabelOuterRadius - length * scale;
            if (2 * inner * halfTurn >= height * kDigitInkHeight * scale) break;
            scale *= 0.9f;
        }
        label->setScale(scale);
        // Radius of the label's middle, which puts its outer end at kPrizeLabelOuterRadius
        // whatever the scale.
        const float radius = kPrizeLabelOuterRadius - length * scale / 2;
        const float radians = float(M_PI) / 180.f * middle;
        // Sine goes to x and cosine to y because the angle counts clockwise from the top: 0
        // degrees is straight up, 90 is to the right.
        label->setPosition(centre + Vec2(radius * std::sin(radians), radius * std::cos(radians)));
        // The extra 90 degrees turns the text along the radius; the first segment, with its middle
        // at 9 degrees, gets a rotation of 99.
        label->setRotation(90 + middle);
    }
    if (_stopButton) _stopButton->setEnabled(false);
    std::weak_ptr<bool> alive = _alive;
    MyHelpers::delay(
        kStopEnableSeconds,
        [this, alive] {
            auto flag = alive.lock();
            // The popup may have been closed during the pause; without the _closing test the
            // looping sound would start after close had already tried to stop it.
            if (!flag || !*flag || _closing) return;
            if (_stopButton) _stopButton->setEnabled(true);
            _lotterySound = Sound::getInstance()->playSE(Constant::SE::SE_LOTTERY, true);
            _roulette->runAction(engine::RepeatForever::create(engine::RotateBy::create(SPIN_SECONDS_PER_TURN, 360)));
        },
        this);
}

// Ends the free spin and starts the run-out that leads to showResult. The enabled test makes a
// stop count once, since the button is disabled right away and not enabled again after the spin
// has begun.
void RouletteScene::onClickStop(Ref*) {
    if (!_roulette || !_stopButton || !_stopButton->isEnabled()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S, false);
    _stopButton->setEnabled(false);
    // The endless turn has to go first, or it would keep adding to the run-out; the wheel keeps
    // its current angle, and the run-out turns on from there.
    _roulette->stopAllActions();

    std::mt19937& random = engine::RandomHelper::getEngine();
    // Draws again while the top bit is set, leaving a value from 0 to 2147483647, which the
    // remainder turns into 0 to 359 extra degrees.
    uint32_t r = random();
    while (static_cast<int32_t>(r) < 0) r = random();
    const int extra = int(r % 360);

    // One full turn plus the extra part, both at 180 degrees a second so that the joint does not
    // show: an extra of 90 takes 0.5 seconds, 2.5 in all. The ease wraps the whole sequence, so
    // the wheel slows down once, towards the end.
    auto* runOut = engine::Sequence::create(
        {engine::RotateBy::create(RUN_OUT_SECONDS_PER_TURN, 360),
         engine::RotateBy::create(float(extra) / 360.0f * RUN_OUT_SECONDS_PER_TURN, float(extra))});
    std::weak_ptr<bool> alive = _alive;
    _roulette->runAction(engine::Sequence::create({engine::EaseOut::create(runOut, kRunOutEaseRate),
                                                   engine::DelayTime::create(RESULT_WAIT_SECONDS),
                                                   engine::CallFunc::create([this, alive] {
                                                       if (auto flag = alive.lock(); flag && *flag) showResult();
                                                   })}));
}

// Turning the wheel clockwise by an angle brings the segment that lies at 360 minus that angle
// under the pointer at the top. For a rotation of 30 the wheel angle is 330; the first ten
// segments end at 326.4, so the eleventh prize is returned.
int RouletteScene::hitCoin(float angle, const std::vector<int>& prizes) {
    const float a = MyHelpers::normalizeDegree(360 - angle);
    float start = 0;
    for (size_t i = 0; i < SEGMENTS.size(); ++i) {
        // Both ends are inclusive, so an angle exactly on a border belongs to the earlier segment:
        // 18.0 gives the first prize, not the second.
        if (start <= a && a <= start + SEGMENTS[i]) return i < prizes.size() ? prizes[i] : 0;
        start += SEGMENTS[i];
    }
    return 0;
}

int RouletteScene::hitCoin(float angle) const { return hitCoin(angle, GameUser::getInstance()->getRouletteCoins()); }

// Reached only through the action sequence from onClickStop, so _roulette is set here and is used
// without a test.
void RouletteScene::showResult() {
    if (_result) _result->setVisible(true);
    if (_okButton) _okButton->setVisible(true);
    if (_guide) _guide->setVisible(false);
    Sound* sound = Sound::getInstance();
    sound->stopAllSE();
    // stopAllSE has ended the loop, so the handle is forgotten and close will not stop a sound by
    // an old number.
    _lotterySound = -1;
    sound->playSE(Constant::SE::SE_CONGRATS, false);

    // The rotation has grown over many turns and is brought back to a single turn before the
    // lookup.
    const int prize = hitCoin(MyHelpers::normalizeDegree(_roulette->getRotation()));
    _lastPrize = prize;
    if (_getCoin) _getCoin->setString(MyHelpers::formatString("%d GET!!", prize / 100));
    // A zero prize still shows its text and sets _lastPrize, but nothing is credited, uploaded or
    // thrown.
    if (prize <= 0) return;
    GameUser* user = GameUser::getInstance();
    user->addCoin([](bool) {}, prize);
    user->uploadCoin([](bool) {});
    // Whole division: 25000 cents read "250 GET!!" and throw 25 chips, and a prize under 1000
    // cents throws none.
    flyChips(prize / kCentsPerChip);
}

// Spreads the chips to the right of the wheel's centre and staggers their starts by 0.1 seconds.
// Fewer than 50 make one line with landing points 20 units apart; larger counts make rows of 15,
// 50 units apart, each row beginning again at the wheel.
void RouletteScene::flyChips(int count) {
    _flyingChips = count;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p03_Play.plist");
    const float wheelX = _roulette ? _roulette->getParent()->convertToWorldSpace(_roulette->getPosition()).x : 160;
    Vec2 target(wheelX, kChipTargetY);
    if (count >= kRowsFrom) {
        float rowStart = 0;
        for (int i = 0; i < count; ++i) {
            const int k = i % kChipsPerRow;
            if (i > 0 && k == 0) {
                // The second row starts 0.2 seconds after the first and later rows 0.3 after the
                // one before, so rows overlap. Chip index 31 is the second of the third row:
                // rowStart is 0.5, its delay 0.6, and its landing point 50 units right of the
                // wheel.
                rowStart += (i / kChipsPerRow == 1) ? 0.2f : 0.3f;
                target.x = wheelX;
            }
            flyOneChip(target, rowStart + 0.1f * float(k));
            target.x += 50;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            flyOneChip(target, 0.1f * float(i));
            target.x += 20;
        }
    }
}

void RouletteScene::flyOneChip(const Vec2& target, float delay) {
    // Both points are given in world coordinates, while the chip is a child of this layer and
    // moves in its space.
    const Vec2 start = convertToNodeSpace(kChipStart);
    const Vec2 end = convertToNodeSpace(target);
    if (engine::ParticleSystem* trail = MyHelpers::addParticle(this, "chip_effect.plist", start, -1, true)) {
        trail->setDuration(kChipFlightSeconds);
        trail->runAction(engine::JumpTo::create(kChipFlightSeconds, end, kChipJumpHeight, 1));
    }
    engine::Sprite* chip = MyHelpers::createSprite("particle_chip");
    if (!chip) return;
    chip->setPosition(start);
    addChild(chip);
    // The chip removes itself after landing, so nothing else has to keep track of it.
    chip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([] { Sound::getInstance()->playSE(Constant::SE::SE_COIN, false); }),
         engine::JumpTo::create(kChipFlightSeconds, end, kChipJumpHeight, 2), engine::RemoveSelf::create()}));
}

// Shared end for the OK button and the back key; _closing lets only the first call through, so the
// popup is removed once.
void RouletteScene::close(bool fromBackKey) {
    if (_closing) return;
    _closing = true;
    Sound* sound = Sound::getInstance();
    if (fromBackKey) sound->stopAllSE();
    // The wheel's loop must not outlive the popup.
    if (_lotterySound >= 0) sound->stopSE(_lotterySound);
    _lotterySound = -1;
    sound->playSE(Constant::SE::OK_S, false);
    // This also drops a run-out still under way together with its pending showResult.
    if (_roulette) _roulette->stopAllActions();
    AdService::setRakutenSDK();
    GameUser::getInstance()->setRakutenStarted();
    // The callback captures nothing, so it does not depend on the popup still being there.
    MyHelpers::removePopupLayer(this, [] { GameUser::getInstance()->updateCoinDisplay(); });
}

void RouletteScene::onClickClose(Ref*) { close(false); }

void RouletteScene::onBackKey() {
    if (ignoreClick()) return;
    close(true);
}

// --- banner ---------------------------------------------------------------------------------

void RouletteScene::createAd() {
    if (!GameUser::getInstance()->isAdBanner() || !_adParent) return;
    if (sIconAd != 0) {
        AdService::removeAd(sIconAd);
        sIconAd = 0;
    }
    _bannerPosition = AdService::lastBannerPosition;
    _hadBanner = sAdhandle != 0;
    // adParent's position is relative to its parent, so the parent converts it to the world
    // position passed to the ad service.
    const Vec2 origin = _adParent->getParent() ? _adParent->getParent()->convertToWorldSpace(_adParent->getPosition())
                                               : _adParent->getPosition();
    const engine::Size size = _adParent->getContentSize();
    if (_hadBanner) {
        AdService::moveAd(sAdhandle, origin, size);
    } else {
        sAdhandle = AdService::createAd(AdService::AD_BANNER, origin, size);
    }
}

// Undoes createAd: a borrowed banner goes back to its saved position, one created here is removed
// and its handle cleared. The screen below is then asked for its icon ad again, as createAd may
// have taken it away.
void RouletteScene::removeAllAd(bool) {
    if (!GameUser::getInstance()->isAdBanner()) return;
    if (_hadBanner) {
        AdService::moveAd(sAdhandle, _bannerPosition, _adParent ? _adParent->getContentSize() : engine::Size());
    } else if (sAdhandle != 0) {
        AdService::removeAd(sAdhandle);
        sAdhandle = 0;
    }
    if (MyBaseScene* top = MyHelpers::sceneToMyBaseScene(engine::Director::getInstance()->getRunningScene()))
        if (top != this) top->createIconAd();
}

// --- layout loader --------------------------------------------------------------------------

engine::MenuCallback RouletteScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    // Both resolvers answer the same two names, so the layout may use either a menu item or a
    // control for each button.
    if (target != this) return nullptr;
    if (name == "onClickClose") return [this](Ref* s) { onClickClose(s); };
    if (name == "onClickStop") return [this](Ref* s) { onClickStop(s); };
    return nullptr;
}

engine::ControlCallback RouletteScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickClose") return [this](Ref* s, engine::Control::EventType) { onClickClose(s); };
    if (name == "onClickStop") return [this](Ref* s, engine::Control::EventType) { onClickStop(s); };
    return nullptr;
}

// checkMembers in onLoad names six of these members; adParent and guide are not among them and are
// tested for null where they are used.
bool RouletteScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    if (target != this) return false;
    LAYOUT_ASSIGN_MEMBER(target, "adParent", Node*, _adParent);
    LAYOUT_ASSIGN_MEMBER(target, "popup", Node*, _popup);
    LAYOUT_ASSIGN_MEMBER(target, "roulette", Node*, _roulette);
    LAYOUT_ASSIGN_MEMBER(target, "okButton", engine::ControlButton*, _okButton);
    LAYOUT_ASSIGN_MEMBER(target, "stopButton", engine::ControlButton*, _stopButton);
    LAYOUT_ASSIGN_MEMBER(target, "result", Node*, _result);
    LAYOUT_ASSIGN_MEMBER(target, "getCoin", engine::Label*, _getCoin);
    LAYOUT_ASSIGN_MEMBER(target, "guide", engine::Label*, _guide);
    return false;
}
