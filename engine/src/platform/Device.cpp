// Device: desktop answers, with overrides for tests.
#include "engine/Device.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// Reports the device's language, DPI, model and OS version. Overrides kept at file level win for
// language and DPI; without them the language comes from the locale environment variables and the
// DPI is fixed. Model and version are asked from uname() on each call, with plain text if that
// fails.
std::string sLanguageOverride;
int sDpiOverride = 0;
constexpr int kDesktopDpi = 160;

// "ja_JP.UTF-8" -> "ja"; "C", "POSIX" or nothing usable -> "".
std::string languageFromLocale(const char* locale) {
    if (!locale || !*locale) return std::string();
    std::string code;
    for (const char* p = locale; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return std::string();
    return code;
}

}  // namespace

std::string Device::getLanguageCode() {
    if (!sLanguageOverride.empty()) return sLanguageOverride;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            // The first variable that is set decides, as the C library does.
            std::string code = languageFromLocale(value);
            // With LC_ALL=C and LANG=ja_JP.UTF-8 the answer is "en": the search stops at LC_ALL
            // although it names no language.
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}

// An empty code removes the override.
void Device::setLanguageCode(const std::string& code) { sLanguageOverride = code; }

// Zero or a negative override means none.
int Device::getDPI() { return sDpiOverride > 0 ? sDpiOverride : kDesktopDpi; }

void Device::setDPI(int dpi) { sDpiOverride = dpi; }

std::string Device::getDeviceModel() {
    struct utsname info;
    if (uname(&info) == 0) return std::string("desktop ") + info.machine;
    return "desktop";
}

std::string Device::getOSVersion() {
    struct utsname info;
    if (uname(&info) == 0) return std::string(info.sysname) + " " + info.release;
    return "unknown";
}

}  // namespace engine
