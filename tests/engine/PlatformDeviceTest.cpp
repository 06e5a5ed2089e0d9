/*
 * Checks how the device language is derived from locale variables or an override, and how the
 * platform kind follows the iPad flag. Environment and Device settings are shared by the whole
 * process, so a scoped object restores the variables and resets Device, and the last test resets
 * Device itself.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using eng::Device;
using eng::LanguageType;

namespace {
using Env = std::map<std::string, std::string>;

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const Env& values) {
        // Variables that values does not name are unset, so the locale of the machine running the
        // test cannot leak in.
        for (const char* var : kVars) {
            const char* old = std::getenv(var);
            // An empty optional means the variable was not set, which differs from being set to an
            // empty string.
            saved_[var] = old ? std::optional<std::string>(old) : std::nullopt;
            auto it = values.find(var);
            if (it != values.end())
                ::setenv(var, it->second.c_str(), 1);
            else
                ::unsetenv(var);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [var, value] : saved_) {
            if (value)
                ::setenv(var.c_str(), value->c_str(), 1);
            else
                ::unsetenv(var.c_str());
        }
        // Also drops a language override that the test may have left behind.
        Device::resetForTests();
    }

private:
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};
} // namespace

TEST(PlatformDevice, LanguageComesFromTheFirstLocaleVariableSet) {
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty variable counts as not set,
    // so the fourth case falls through to German. C, POSIX or nothing at all give English.
    const struct {
        Env env;
        const char* expected;
    } cases[] = {
        {{{"LANG", "zh_CN.UTF-8"}}, "zh"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "ko_KR.UTF-8"}}, "ko"},
        {{{"LC_ALL", ""}, {"LANG", "de_DE@euro"}}, "de"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        // Lives for one round, so each case starts from the restored environment.
        LocaleEnvironment env(c.env);
        EXPECT_EQ(Device::getLanguage(), c.expected);
    }
}

TEST(PlatformDevice, CommandLineOverrideWinsAndMapsToTheEnumeration) {
    LocaleEnvironment env(Env{{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(Device::getLanguageType(), LanguageType::GERMAN);
    Device::setLanguageOverride("zh");
    EXPECT_EQ(Device::getLanguage(), "zh");
    EXPECT_EQ(Device::getLanguageType(), LanguageType::CHINESE);
    Device::setLanguageOverride("en-GB");
    EXPECT_EQ(Device::getLanguageType(), LanguageType::ENGLISH);
    Device::setLanguageOverride("sv");
    EXPECT_EQ(Device::getLanguageType(), LanguageType::OTHER);
    // An empty override removes it, and LANG counts again.
    Device::setLanguageOverride("");
    EXPECT_EQ(Device::getLanguage(), "de");
}

TEST(PlatformDevice, IpadFlagChangesThePlatformKind) {
    Device::resetForTests();
    EXPECT_FALSE(Device::isIpad());
    EXPECT_EQ(Device::getPlatform(), eng::Platform::DESKTOP);
    Device::setIpad(true);
    EXPECT_EQ(Device::getPlatform(), eng::Platform::IPAD);
    Device::resetForTests();
}
