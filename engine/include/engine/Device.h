// Device: facts about the device the game runs on (language, screen density, model, OS).
#pragma once

#include <string>

namespace engine {

// On desktop the language comes from LC_ALL, LC_MESSAGES or LANG ("ja_JP.UTF-8" -> "ja"; unset,
// "C" or "POSIX" -> "en"). Tests set the values they need; set "" / 0 to go back to the detected one.
class Device {
public:
    // Two-letter (ISO 639-1) lower-case code, such as "ja" or "en".
    static std::string getLanguageCode();
    static void setLanguageCode(const std::string& code);

    // Dots per inch of the screen (desktop default 160).
    static int getDPI();
    static void setDPI(int dpi);

    // Neutral descriptions of the machine, for logs and analytics.
    static std::string getDeviceModel();
    static std::string getOSVersion();
};

}  // namespace engine
