/*
 * Answers language and platform questions from two process-wide settings, the environment and the
 * build target. Language goes through one parser, whether it comes from the override or from a
 * locale variable, and the resulting code is then looked up in a table for the enumeration.
 * Nothing is cached, so a changed setting shows in the next call.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <utility>

namespace eng {

namespace {
std::string g_languageOverride;
bool g_ipad = false;

struct CodeAndType {
    const char* code;
    LanguageType type;
};
// Norwegian has two entries because locales name it either way.
const CodeAndType kLanguages[] = {
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN}, {"no", LanguageType::NORWEGIAN},
    {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN},
};
} // namespace

std::string Device::languageCodeFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // The first character that isn't a letter ends the code, so region and encoding are
        // dropped: "fil_PH" gives "fil".
        if (c < 'a' || c > 'z') break;
        code += c;
        if (code.size() > 3) return ""; // not a language code ("POSIX")
    }
    if (code.size() < 2 || code == "c") return "";
    return code;
}

std::string Device::getLanguage() {
    // The override is parsed like a locale, so "PT-br" works as "pt", and one that names no
    // language falls through to the environment.
    std::string fromOverride = languageCodeFromLocale(g_languageOverride);
    if (!fromOverride.empty()) return fromOverride;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // POSIX: the first variable that is set and not empty decides.
        if (value && *value) {
            std::string code = languageCodeFromLocale(value);
            // A variable that is set but names no language still ends the search: LC_ALL=C with
            // LANG=fr_FR gives "en", not "fr".
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}

LanguageType Device::getLanguageType() {
    std::string code = getLanguage();
    for (const auto& entry : kLanguages)
        if (code == entry.code) return entry.type;
    // Reached by valid codes without an entry, such as "sv".
    return LanguageType::OTHER;
}

void Device::setLanguageOverride(const std::string& code) { g_languageOverride = code; }

void Device::setIpad(bool ipad) { g_ipad = ipad; }
bool Device::isIpad() { return g_ipad; }

Platform Device::getPlatform() {
    // Tested before the build target, so the iPad setting wins on Android builds too.
    if (g_ipad) return Platform::IPAD;
#ifdef __ANDROID__
    return Platform::ANDROID;
#else
    return Platform::DESKTOP;
#endif
}

void Device::resetForTests() {
    g_languageOverride.clear();
    g_ipad = false;
}

} // namespace eng
