// LocalizedLabels: texts and fonts of the device's language on whole layouts, and label layout.
#include "ui/LocalizedLabels.h"

#include <algorithm>

#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "util/Constant.h"

namespace {

// Labels at least this large get the heavy Japanese font.
constexpr float kLargeFontSize = 18.0f;

// The fonts of the language, as the game's constants name them.
namespace LocalizedFonts {
std::string japanese() { return Constant::defaultFontNameJa; }
std::string japaneseLarge() { return Constant::defaultFontNameJaLarge; }
const std::vector<std::pair<std::string, float>>& adjustYFonts() { return Constant::ADJUST_Y_FONTS; }
}  // namespace LocalizedFonts

// Applies fn to every descendant of node, depth first: a child, then its own descendants.
template <class Fn>
void forEachDescendant(engine::Node* node, const Fn& fn) {
    if (!node) return;
    // Copied: fn may add siblings (never expected here, but the walk must not be invalidated).
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        fn(child);
        forEachDescendant(child, fn);
    }
}

void localizeLabel(engine::Label* label, bool japanese) {
    label->setString(LocalizedString(label->getString()));
    const bool large = japanese && label->getSystemFontSize() >= kLargeFontSize;
    label->setSystemFontName(large ? LocalizedFonts::japaneseLarge() : LocalizedFonts::japanese());
}

void localizeTitles(engine::ControlButton* button) {
    using State = engine::Control::State;
    const State states[] = {State::NORMAL, State::HIGH_LIGHTED, State::DISABLED, State::SELECTED};
    std::string titles[4];  // read all first: an unset state answers the normal title
    for (int i = 0; i < 4; ++i) titles[i] = button->getTitleForState(states[i]);
    for (int i = 0; i < 4; ++i)
        if (!titles[i].empty()) button->setTitleForState(LocalizedString(titles[i]), states[i]);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// A label showing text with the look of model: font, size, colours, alignment, wrap width,
// anchor, scale, visibility and tag.
engine::Label* copyLabel(const engine::Label* model, const std::string& text) {
    engine::Label* copy = engine::Label::createWithSystemFont(
        text, model->getSystemFontName(), model->getSystemFontSize(), engine::Size(model->getDimensions().width, 0),
        model->getHorizontalAlignment(), model->getVerticalAlignment());
    if (!copy) return nullptr;
    copy->setTextColor(model->getTextColor());
    copy->setColor(model->getColor());
    copy->setOpacity(model->getOpacity());
    copy->setAnchorPoint(model->getAnchorPoint());
    copy->setScaleX(model->getScaleX());
    copy->setScaleY(model->getScaleY());
    copy->setVisible(model->isVisible());
    copy->setTag(model->getTag());
    return copy;
}

}  // namespace

namespace MyHelpers {

void localizeStringAndFont(engine::Node* node) {
    const bool japanese = LocalizedStrings::isDeviceJapanese();
    forEachDescendant(node, [japanese](engine::Node* child) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) localizeLabel(label, japanese);
        // A button keeps a title per state and shows it again on every state change: translate
        // those too, or a pressed button would fall back to the untranslated text.
        if (auto* button = dynamic_cast<engine::ControlButton*>(child)) localizeTitles(button);
    });
}

void setFontAll(engine::Node* node, const std::string& fontName) {
    if (!node) return;
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) label->setSystemFontName(fontName);
        localizeStringAndFont(child);
    }
}

void adjustLabelPosition(engine::Node* node) { adjustLabelPosition(node, LocalizedFonts::adjustYFonts()); }

void adjustLabelPosition(engine::Node* node, const std::vector<std::pair<std::string, float>>& fonts) {
    if (fonts.empty()) return;
    forEachDescendant(node, [&fonts](engine::Node* child) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) return;
        const auto listed = std::find_if(fonts.begin(), fonts.end(), [label](const auto& entry) {
            return entry.first == label->getSystemFontName();
        });
        if (listed == fonts.end()) return;
        label->setPositionY(label->getPositionY() - label->getBoundingBox().size.height * listed->second);
    });
}

void changeLabelLineHeight(engine::Label* label, float lineHeight) {
    if (!label || !label->getParent()) return;
    const std::vector<std::string> lines = splitLines(label->getString());
    if (lines.size() < 2) return;

    const engine::Rect former = label->getBoundingBox();
    const float top = former.origin.y + former.size.height;
    const float x = label->getPositionX();
    // One line per label, each exactly as tall as its text, so the spacing is lineHeight.
    label->setDimensions(label->getDimensions().width, 0);
    label->setString(lines[0]);
    label->setAnchorPoint(engine::Vec2(label->getAnchorPoint().x, 1.0f));
    label->setPosition(x, top);

    engine::Node* parent = label->getParent();
    for (size_t i = 1; i < lines.size(); ++i) {
        engine::Label* line = copyLabel(label, lines[i]);
        if (!line) continue;
        line->setPosition(x, top - lineHeight * float(i));
        parent->addChild(line, label->getLocalZOrder(), label->getTag());
    }
}

void changeLabelsLineHeight(const std::vector<engine::Label*>& labels, float factor) {
    for (engine::Label* label : labels) {
        if (label) changeLabelLineHeight(label, label->getSystemFontSize() * factor);
    }
}

engine::Node* createScaledLabels(const std::vector<std::string>& texts, const std::vector<float>& scales,
                                 const engine::Label* model) {
    engine::Node* node = engine::Node::create();
    if (!model) return node;
    float x = 0, height = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const float scale = i < scales.size() ? scales[i] : 1.0f;
        engine::Label* label = engine::Label::createWithSystemFont(texts[i], model->getSystemFontName(),
                                                                   model->getSystemFontSize() * scale);
        if (!label) continue;
        label->setTextColor(model->getTextColor());
        label->setColor(model->getColor());
        label->setAnchorPoint(engine::Vec2(0.0f, model->getAnchorPoint().y));
        label->setPosition(x, 0);
        node->addChild(label);
        x += label->getContentSize().width;
        height = std::max(height, label->getContentSize().height);
    }
    node->setContentSize(engine::Size(x, height));
    return node;
}

}  // namespace MyHelpers
