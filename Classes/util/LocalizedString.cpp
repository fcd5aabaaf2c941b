// LocalizedString: the strings table of the device's language.
#include "util/LocalizedString.h"

#include <memory>

#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "util/StringsFile.h"

namespace {

const char* const kLogTag = "LocalizedString";
const char* const kFileJa = "Localized_ja";
const char* const kFileEn = "Localized_en";
// The process-wide table: loaded on the first lookup, kept until reset().
std::unique_ptr<std::map<std::string, std::string>>& loadedTable() {
    // A null pointer means "not loaded yet", which differs from a loaded but empty table. After a
    // missing file the table is empty, not null, so later lookups neither search for the file nor
    // log again.
    static std::unique_ptr<std::map<std::string, std::string>> table;
    return table;
}

std::map<std::string, std::string> load(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->fullPathForFilename(fileName).empty()) {
        engine::logTagged(kLogTag, "strings file %s not found; texts stay untranslated", fileName.c_str());
        return {};
    }
    StringsFile::Result parsed = StringsFile::parse(files->getStringFromFile(fileName));
    // Broken lines and repeated keys are only reported; the entries that did parse are still used.
    for (int line : parsed.brokenLines) {
        engine::logTagged(kLogTag, "%s line %d is not a \"key\" = \"value\"; entry; skipped", fileName.c_str(), line);
    }
    for (const std::string& key : parsed.duplicateKeys) {
        engine::logTagged(kLogTag, "%s defines \"%s\" again; the first definition is kept", fileName.c_str(),
                          key.c_str());
    }
    // A member of a local is not moved implicitly on return; without std::move the whole map would
    // be copied.
    return std::move(parsed.entries);
}

}  // namespace

std::string LocalizedString(const std::string& key) {
    const std::map<std::string, std::string>& table = LocalizedStrings::table();
    const auto found = table.find(key);
    return found == table.end() ? key : found->second;
}

std::string LocalizedString(const std::string& key, const std::string&) { return LocalizedString(key); }

namespace LocalizedStrings {

bool isDeviceJapanese() { return engine::Device::getLanguageCode() == "ja"; }

std::string fileNameForDevice() { return isDeviceJapanese() ? kFileJa : kFileEn; }

const std::map<std::string, std::string>& table() {
    std::unique_ptr<std::map<std::string, std::string>>& table = loadedTable();
    // The language is chosen here, at loading, and stays with the table until reset().
    if (!table) table = std::make_unique<std::map<std::string, std::string>>(load(fileNameForDevice()));
    return *table;
}

// Destroys the map, so a reference obtained from table() earlier must not be used afterwards.
void reset() { loadedTable().reset(); }

}  // namespace LocalizedStrings

namespace MyHelpers {

bool isLocaleJa() { return LocalizedStrings::isDeviceJapanese(); }

std::string getLangJaEn() { return isLocaleJa() ? "ja" : "en"; }

std::string formatStringP2Lang(const std::string& format, const std::string& a, const std::string& b) {
    const bool japanese = LocalizedStrings::isDeviceJapanese();
    // Puts the values in the order in which they fill the format. For "%s / %s" with a = "3" and b
    // = "10", a Japanese device gets "3 / 10", any other "10 / 3".
    const std::string* values[2] = {japanese ? &a : &b, japanese ? &b : &a};
    std::string out;
    int used = 0;
    for (std::string::size_type i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A "%" at the very end has no conversion after it and is copied like ordinary text; the
        // bounds test also guards the read of the next character.
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const char conversion = format[i + 1];
        if (conversion == '%') {
            out += '%';
            ++i;
        } else if (used < 2 && (conversion == 's' || conversion == 'd' || conversion == '@')) {
            // The value goes straight to the output and is not scanned, so a "%" inside it stays
            // as it is and takes no value.
            out += *values[used++];
            ++i;
        } else {
            // Copies only the "%"; the following characters are handled by the next passes, so
            // "%5d" comes out unchanged and uses up no value.
            out += c;
        }
    }
    return out;
}

std::string formatStringP2Lang(const std::string& format, long long a, long long b) {
    return formatStringP2Lang(format, std::to_string(a), std::to_string(b));
}

}  // namespace MyHelpers
