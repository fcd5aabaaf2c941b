// LocalizedString: the game's texts are written in Japanese and used as keys; this turns such a
// key into the text of the device's language, with the language helpers that go with it. The
// helpers that apply the texts (and the language's fonts) to whole layouts are LocalizedLabels'.
//
// The strings file ("Localized_ja" on a Japanese device, "Localized_en" otherwise, found through
// the engine's search paths) is read on the first lookup; the language is not read again. A
// missing file or a broken line is logged and leaves those keys untranslated: the key itself is
// shown. Frame thread only.
#pragma once

#include <map>
#include <string>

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

// format with a then b on a Japanese device, b then a otherwise (for texts whose two values
// appear in the other order in English). Only the first two conversions (%s, %d, %@, each
// taking one value as text) are filled; "%%" is a percent sign; any other conversion or a
// third one stays as written, so a translated format can never read past its two values.
std::string formatStringP2Lang(const std::string& format, const std::string& a, const std::string& b);
std::string formatStringP2Lang(const std::string& format, long long a, long long b);

}  // namespace MyHelpers
