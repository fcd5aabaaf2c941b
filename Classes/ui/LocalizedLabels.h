// LocalizedLabels: the texts of the device's language (LocalizedString) and its fonts applied to
// whole layouts, and the few text-layout helpers the screens share. Frame thread only.
#pragma once

#include "util/LocalizedString.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace MyHelpers {

// Every descendant label (depth first, children in order): its text becomes LocalizedString of
// its text; its font becomes Constant::defaultFontNameJaLarge on a Japanese device when its size
// is at least 18, Constant::defaultFontNameJa in every other case.
void localizeStringAndFont(engine::Node* node);
// Every direct child label gets fontName; then localizeStringAndFont runs on each child (its
// descendants get the language's fonts).
void setFontAll(engine::Node* node, const std::string& fontName);
// Every descendant label whose font is listed in Constant::ADJUST_Y_FONTS moves down by its
// bounding-box height times the listed factor.
void adjustLabelPosition(engine::Node* node);
// The same with the (font name, factor) list given.
void adjustLabelPosition(engine::Node* node, const std::vector<std::pair<std::string, float>>& fonts);

// Multi-line label with its own line spacing: with more than one line, label keeps the first
// line, gets vertical anchor 1 at the top of its former bounding box, and every further line i
// becomes a copy of label (font, size, colour, alignment, anchor, visibility, tag) lineHeight * i
// lower, added to label's parent. A single line (or a label without a parent) is left alone.
void changeLabelLineHeight(engine::Label* label, float lineHeight);
// changeLabelLineHeight for each label with its font size * factor as the line height.
void changeLabelsLineHeight(const std::vector<engine::Label*>& labels, float factor);
// A new node (autoreleased) with one label per text, in model's font and colour at model's size
// times the text's scale (1 when scales is shorter), left-anchored (vertical anchor as model's),
// laid out from x = 0 one after another.
engine::Node* createScaledLabels(const std::vector<std::string>& texts, const std::vector<float>& scales,
                                 const engine::Label* model);

}  // namespace MyHelpers
