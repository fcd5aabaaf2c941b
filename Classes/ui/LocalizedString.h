// LocalizedString: the game's texts are written in Japanese and used as keys; this turns such a
// key into the text of the device's language, plus the helpers that apply it (and the language's
// fonts) to whole layouts and the few text-layout helpers the screens share.
//
// The strings file ("Localized_ja" on a Japanese device, "Localized_en" otherwise, found through
// the engine's search paths) is read on the first lookup; the language is not read again. A
// missing file or a broken line is logged and leaves those keys untranslated: the key itself is
// shown. Frame thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine

// The text for key in the device's language; the key itself when the strings file has none.
// The comment documents the text for translators and is not used.
std::string LocalizedString(const std::string& key);
std::string LocalizedString(const std::string& key, const std::string& comment);

namespace LocalizedStrings {

// Whether the engine reports the device language as Japanese (read at each call).
bool isDeviceJapanese();
// The strings file name for the device's language.
std::string fileNameForDevice();

// The table in use (loads it on first use).
const std::map<std::string, std::string>& table();
// Forgets the table and its language: the next lookup loads again (tests, language switch).
void reset();

}  // namespace LocalizedStrings

namespace MyHelpers {

// Whether the device language is Japanese (LocalizedStrings::isDeviceJapanese).
bool isLocaleJa();
// "ja" on a Japanese device, "en" otherwise.
std::string getLangJaEn();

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

// format with a then b on a Japanese device, b then a otherwise (for texts whose two values
// appear in the other order in English). Only the first two conversions (%s, %d, %@, each
// taking one value as text) are filled; "%%" is a percent sign; any other conversion or a
// third one stays as written, so a translated format can never read past its two values.
std::string formatStringP2Lang(const std::string& format, const std::string& a, const std::string& b);
std::string formatStringP2Lang(const std::string& format, long long a, long long b);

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
