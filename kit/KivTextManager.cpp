/*
 * Loads one text table for the device's language and answers lookups from it. getInstance() builds
 * the manager and fills the table, from a file name made by putting a language suffix into the
 * base name; getStringByName() then reads it. The table keeps its language until it is loaded
 * again, while getLocalImg() asks the device at each call.
 */
#include "kit/KivTextManager.h"

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace {

eng::Ptr<KivTextManager> g_instance;

const char* suffixForLanguage(eng::LanguageType language) {
    switch (language) {
        case eng::LanguageType::CHINESE: return "_zh.";
        case eng::LanguageType::FRENCH: return "_fr.";
        case eng::LanguageType::RUSSIAN: return "_ru.";
        case eng::LanguageType::KOREAN: return "_ko.";
        case eng::LanguageType::JAPANESE: return "_ja.";
        default: return "_en.";
    }
}

} // namespace

// Only getInstance() may construct the manager.
class KivTextManagerAccess {
public:
    static KivTextManager* make() { return new KivTextManager(); }
};

KivTextManager* KivTextManager::getInstance() {
    if (!g_instance) {
        g_instance = KivTextManagerAccess::make();
        g_instance->loadKivStringData();
    }
    return g_instance.get();
}

void KivTextManager::releaseInstance() { g_instance = nullptr; }

std::string KivTextManager::getFileNameForLanguage() {
    std::string name = kBaseFileName;
    std::string dotted = ".";
    // Every dot is replaced and the suffix brings its own, so the base name needs exactly one:
    // "a.b" becomes "a_fr.b" in French.
    return replaceAll(name, dotted, suffixForLanguage(eng::Device::getLanguageType()));
}

void KivTextManager::loadKivStringData() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(getFileNameForLanguage());
    if (path.empty()) path = files->fullPathForFilename(kFallbackFileName);

    texts_.clear();
    // With neither file found the table stays empty and lookups give empty text.
    if (path.empty()) return;
    eng::Value document = eng::Plist::parseFile(path);
    for (const auto& [key, value] : document.asValueMap()) texts_[key] = value.asString();
}

std::string KivTextManager::getStringByName(const std::string& key) {
    // A missing key is remembered as empty so that it is not looked for again.
    std::string text = getInstance()->texts_[key];
    // Each backslash becomes a line break in this copy only; the stored text keeps its
    // backslashes.
    return replaceAll(text, "\\", "\n");
}

std::string& KivTextManager::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The search resumes after the inserted text; otherwise replacing "." with "_en." would find
    // its own dot again without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string KivTextManager::getLocalImg(const std::string& name) {
    // The length test keeps the unsigned size() - 4 below from wrapping around.
    if (eng::Device::getLanguageType() == eng::LanguageType::CHINESE || name.size() < 4) return name;
    // "title.png" becomes "title_en.png". The extension is taken to be three characters, and
    // French or Korean gets the "_en" picture as well.
    return name.substr(0, name.size() - 4) + "_en." + name.substr(name.size() - 3);
}
