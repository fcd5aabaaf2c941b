// Device facts: the language code taken from the locale variables, and the test overrides.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Device.h"

using engine::Device;

namespace {

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnv {
public:
    LocaleEnv() {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // nullopt records that the variable was unset, which differs from set but empty.
            _saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    // Restoring in the destructor also works when a failed ASSERT leaves the test early.
    ~LocaleEnv() {
        for (auto& s : _saved) {
            if (s.second)
                setenv(s.first, s.second->c_str(), 1);
            else
                unsetenv(s.first);
        }
    }
    // A null argument unsets its variable. The parameter order must match kNames, since both are
    // walked with one index.
    void set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

}  // namespace

TEST(PlatformDevice, LanguageComesFromTheFirstLocaleVariableSet) {
    LocaleEnv env;
    Device::setLanguageCode("");
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // In "fr_FR" against "ja_JP.UTF-8" LC_ALL wins, and LC_MESSAGES likewise beats LANG. The part
    // before the underscore is kept and lowered, so "JA" gives "ja"; "C", "POSIX" and no variable
    // at all give "en".
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"}, {nullptr, nullptr, "en_US.UTF-8", "en"},
        {"fr_FR", nullptr, "ja_JP.UTF-8", "fr"}, {nullptr, "de_DE@euro", "ja_JP", "de"},
        {nullptr, nullptr, "C.UTF-8", "en"},     {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},       {nullptr, nullptr, "JA", "ja"},
    };
    for (const auto& c : cases) {
        env.set(c.all, c.messages, c.lang);
        EXPECT_EQ(c.expected, Device::getLanguageCode()) << (c.lang ? c.lang : "(unset)");
    }
    Device::setLanguageCode("ja");
    EXPECT_EQ("ja", Device::getLanguageCode());
    // The override outlives the test, so it is taken back here for whatever runs next.
    Device::setLanguageCode("");
}

TEST(PlatformDevice, DpiDefaultsAndOverride) {
    EXPECT_EQ(160, Device::getDPI());
    Device::setDPI(320);
    EXPECT_EQ(320, Device::getDPI());
    // Zero is not stored as a density; it brings back the default of 160.
    Device::setDPI(0);
    EXPECT_EQ(160, Device::getDPI());
    EXPECT_FALSE(Device::getDeviceModel().empty());
    EXPECT_FALSE(Device::getOSVersion().empty());
}
