#pragma once
// Device: what the game asks about the machine it runs on — the player's language and the
// kind of device (the desktop can pose as an iPad to show that layout).

#include <string>

namespace eng {

enum class LanguageType {
    ENGLISH, CHINESE, FRENCH, ITALIAN, GERMAN, SPANISH, DUTCH, RUSSIAN, KOREAN, JAPANESE,
    HUNGARIAN, PORTUGUESE, ARABIC, NORWEGIAN, POLISH, TURKISH, UKRAINIAN, OTHER
};

enum class Platform { DESKTOP, ANDROID, IPAD };

class Device {
public:
    // Lower-case ISO 639 code ("en", "zh", ...): the override if set, else LC_ALL,
    // LC_MESSAGES, LANG in that order; "en" when none names a language ("C", "POSIX", unset).
    static std::string getLanguage();
    // The same language as an enumeration; codes without their own entry give OTHER.
    static LanguageType getLanguageType();
    // From --lang; an empty code falls back to the environment again.
    static void setLanguageOverride(const std::string& code);

    // From --ipad: the desktop lays the game out as on an iPad.
    static void setIpad(bool ipad);
    static bool isIpad();
    static Platform getPlatform();

    // Back to the environment's language and the plain desktop.
    static void resetForTests();

    // "zh_CN.UTF-8" → "zh", "en-US" → "en", "C" / "" → "" (helper for the rules above).
    static std::string languageCodeFromLocale(const std::string& locale);
};

} // namespace eng
