#pragma once
// ThemeKeyboard: an on-screen keyboard over the editor for the level's theme line (the window
// hands the game no typed text, only taps): letters, digits, a few marks, Shift for one
// capital, Space, Delete, then Done to keep the line or Cancel to drop it.

#include "editor/EditorWidgets.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>

class ThemeKeyboard : public eng::Layer {
public:
    // `done` gets the new line; it is not called on Cancel. The panel removes itself.
    static eng::Ptr<ThemeKeyboard> create(const std::string& text, std::function<void(const std::string&)> done,
                                          std::function<void()> closed);
    bool init(const std::string& text, std::function<void(const std::string&)> done, std::function<void()> closed);

    // A key by its caption ("a", "Shift", "Space", "Delete", "Done", "Cancel"); null for none.
    eng::MenuItem* buttonNamed(const std::string& caption) const { return buttons_.find(caption); }
    const std::string& text() const { return text_; }

private:
    void type(const std::string& key);
    void showText();
    void buildKeys();
    void close();

    std::string text_;
    bool shift_ = false;
    std::function<void(const std::string&)> done_;
    std::function<void()> closed_;
    eng::Node* frame_ = nullptr;
    eng::Node* keys_ = nullptr;
    eng::Label* line_ = nullptr;
    EditorWidgets::ButtonIndex buttons_;
};
