#pragma once
// EditorScene: the level editor on one screen (design area 750 × 1334). From the top: the
// level and the sources folder; the board at play scale; the palette with the mirror, undo,
// redo and row buttons; the settings (mode, goal, budget, minimum and three-star score, theme);
// what the checks say; Play, Check and Save. The draft lives in the session, not here.

#include "editor/EditorWidgets.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "ui/SceneResources.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CheckPanel;
class EditorBoard;
class EditorPalette;
class EditorSession;
class ThemeKeyboard;

class EditorScene : public eng::Scene {
public:
    static constexpr float kHeaderHeight = 64;
    static constexpr float kBoardTop = 1334 - kHeaderHeight;

    static eng::Ptr<EditorScene> create(EditorSession* session);
    bool init(EditorSession* session);

    EditorBoard* board() const { return board_; }
    EditorPalette* palette() const { return palette_; }
    CheckPanel* checkPanel() const { return checkPanel_; }
    // A button by its caption, on the keyboard or the check panel when one is up (tests press
    // them as a person would); null when none shows it.
    eng::MenuItem* buttonNamed(const std::string& caption) const;
    // The text of the message line: the checks' problems, else the last message.
    std::string message() const;

    // Rebuilds everything that shows the draft (after any change).
    void refresh();

private:
    void buildHeader();
    void buildTools();
    void buildSettings();
    void buildFooter();
    void addButton(eng::Node* menu, const std::string& caption, float x, float y, float width, float height,
                   const eng::Color4B& colour, std::function<void()> action, float textSize = 24,
                   const std::string& shown = "");
    void stepper(eng::Node* menu, const std::string& name, const std::string& value, float x, float y, std::function<void(int)> step);
    void openCheck();
    void openKeyboard();

    EditorSession* session_ = nullptr;
    SceneResources resources_;
    EditorBoard* board_ = nullptr;
    EditorPalette* palette_ = nullptr;
    CheckPanel* checkPanel_ = nullptr;
    ThemeKeyboard* keyboard_ = nullptr;
    eng::Node* dynamic_ = nullptr; // header, tools, settings and messages: rebuilt by refresh()
    EditorWidgets::ButtonIndex buttons_;
    std::string shownMessage_;
};
