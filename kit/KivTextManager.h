#pragma once
// KivTextManager: every sentence the player sees, by key, from the text file of the device
// language ("kivgameinfo_<lang>.plist", English when the language has no file of its own).
// Read once, on first use. Look-ups are static so that both KivTextManager::getStringByName(k)
// and getInstance()->getStringByName(k) read naturally.

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

class KivTextManager : public eng::Ref {
public:
    static constexpr const char* kBaseFileName = "kivgameinfo.plist";
    static constexpr const char* kFallbackFileName = "kivgameinfo_en.plist";

    // Created and loaded on first use.
    static KivTextManager* getInstance();
    // The next getInstance() reads the text file again.
    static void releaseInstance();

    // Chooses the file for the device language and replaces the texts with its contents.
    void loadKivStringData();
    // Name of the text file the device language asks for (before the English fallback).
    static std::string getFileNameForLanguage();

    // The text under `key` with each backslash turned into a line break; "" when missing.
    static std::string getStringByName(const std::string& key);
    // Replaces every `from` by `to`, left to right, never rescanning what was inserted.
    static std::string& replaceAll(std::string& text, const std::string& from, const std::string& to);
    // The picture with lettering for the device language: the name itself on a Chinese
    // device, else "x.png" becomes "x_en.png".
    static std::string getLocalImg(const std::string& name);

private:
    KivTextManager() = default;
    friend class KivTextManagerAccess;

    std::unordered_map<std::string, std::string> texts_;
};
