/*
 * Builds the editor screen and routes its button taps to the session and its draft. Board and
 * palette are created once in init(), while the header, tools, settings and footer hang under
 * dynamic_ and are thrown away and rebuilt by refresh(). A tap on an editing button changes the
 * session first and calls refresh() afterwards, so captions and values are read afresh from the
 * draft. The theme keyboard and the check panel lie above the rest; while one is up its pointer is
 * set, and buttonNamed() asks it instead of the scene.
 */
#include "editor/EditorScene.h"

#include "editor/CheckPanel.h"
#include "editor/EditorBoard.h"
#include "editor/EditorPalette.h"
#include "editor/EditorSession.h"
#include "editor/EditorWidgets.h"
#include "editor/LevelChecks.h"
#include "editor/ThemeKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "screens/PlayResources.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace EditorWidgets;

// The board's top is at 1270 and it takes 13 * 64 + 11 = 843 points, so after a gap of 4 the
// palette starts at 423.
constexpr float kPaletteTop = EditorScene::kBoardTop - EditorBoard::kHeight - 4;
// Two and a half swatches down is the middle of the palette's third row, at y 298, where the tool
// buttons use the space beside its last three swatches.
constexpr float kToolsY = kPaletteTop - 2.5f * EditorPalette::kSwatch;
constexpr float kModeY = 245, kNumbersY = 190, kThemeY = 142, kMessageY = 100, kFooterY = 40;
constexpr int kZBoard = 1, kZControls = 2, kZPanel = 10;

const char* modeName(int mode) {
    switch (mode) {
    case EditedLevel::kTime: return "time";
    case EditedLevel::kDescend: return "descend";
    default: return "count";
    }
}

const char* goalName(int goal) {
    switch (goal) {
    case EditedLevel::kBalloons: return "balloons";
    case EditedLevel::kMachines: return "machines";
    default: return "clear";
    }
}

} // namespace

eng::Ptr<EditorScene> EditorScene::create(EditorSession* session) {
    eng::Ptr<EditorScene> scene(new EditorScene());
    if (!scene->init(session)) return nullptr;
    return scene;
}

bool EditorScene::init(EditorSession* session) {
    if (!eng::Scene::init()) return false;
    session_ = session;
    // The atlases come before the board and the palette, because the palette already creates its
    // bubbles while it is being built.
    resources_.addAtlas("common/prompt.plist", "common/prompt.png");
    for (const auto& atlas : PlayResources::kAtlases) resources_.addAtlas(atlas.plist, atlas.image);
    addChild(eng::LayerColor::create(kPanel, 750, 1334));
    auto board = EditorBoard::create(session, [this] { refresh(); });
    board->setPosition(0, kBoardTop - EditorBoard::kHeight);
    board_ = board.get();
    addChild(board, kZBoard);
    auto palette = EditorPalette::create(session, [this] { refresh(); });
    palette->setPosition(0, kPaletteTop);
    palette_ = palette.get();
    addChild(palette, kZControls);
    auto controls = eng::Node::create();
    dynamic_ = controls.get();
    addChild(controls, kZControls);
    // Needs board_, palette_ and dynamic_ to be set, and has to run before openCheck(), as
    // buildTools() looks up its own buttons and would ask an open panel for them.
    refresh();
    // The session outlives the scene, so a check it still holds gets its panel back when a new
    // scene is built, for instance on return from a test-play.
    if (session_->check()) openCheck();
    return true;
}

// `caption` is the key buttonNamed() finds the item by; `shown`, when not empty, is the text drawn
// instead. The steppers need the difference: several buttons read "-" or "+", and keys such as
// "Min -" tell them apart.
void EditorScene::addButton(eng::Node* menu, const std::string& caption, float x, float y, float width, float height,
                            const eng::Color4B& colour, std::function<void()> action, float textSize,
                            const std::string& shown) {
    auto item = button(shown.empty() ? caption : shown, width, height, colour, [action](eng::Ref*) { action(); }, textSize);
    item->setPosition(x, y);
    buttons_.add(caption, item.get());
    menu->addChild(item);
}

// An open keyboard or panel answers alone: a caption it lacks is not looked up among the scene's
// own buttons.
eng::MenuItem* EditorScene::buttonNamed(const std::string& caption) const {
    if (keyboard_) return keyboard_->buttonNamed(caption);
    if (checkPanel_) return checkPanel_->buttonNamed(caption);
    return buttons_.find(caption);
}

std::string EditorScene::message() const { return shownMessage_; }

void EditorScene::refresh() {
    // The index was filled with plain pointers to items under dynamic_, so it is emptied before
    // those children are removed. The build methods below fill it again.
    buttons_.clear();
    dynamic_->removeAllChildren();
    board_->refresh();
    palette_->refresh();
    buildHeader();
    buildTools();
    buildSettings();
    buildFooter();
}

void EditorScene::buildHeader() {
    auto bar = eng::LayerColor::create(kWood, 750, kHeaderHeight);
    bar->setPosition(0, kBoardTop);
    dynamic_->addChild(bar);
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    dynamic_->addChild(menu, 1);
    const float y = kBoardTop + kHeaderHeight / 2;
    const int number = session_->draft().level().number;
    // `number` is captured by value, so the tap is relative to the level shown when the header was
    // built. On level 1 this asks for 0, which open() refuses.
    addButton(menu.get(), "<", 32, y, 52, 48, kBlue, [this, number] {
        session_->open(number - 1);
        refresh();
    }, 30);
    std::string title = "Level " + std::to_string(number) + (session_->draft().unsaved() ? " *" : "");
    auto name = label(title, 28, kWhite);
    name->setPosition(132, y);
    dynamic_->addChild(name, 1);
    addButton(menu.get(), ">", 232, y, 52, 48, kBlue, [this, number] {
        session_->open(number + 1);
        refresh();
    }, 30);
    addButton(menu.get(), "New", 310, y, 90, 48, kBlue, [this, number] {
        // The blank level keeps the present number and goes into the same draft, so it counts as
        // an edit and not as opening another level.
        session_->draft().replace(EditedLevel::blank(number));
        session_->say("A blank level " + std::to_string(number) + " (Undo brings the old one back)");
        refresh();
    });
    auto where = label("Sources: " + session_->folder().dir(), 15, kWhite, 0, 0.5f, 385);
    where->setPosition(362, y);
    dynamic_->addChild(where, 1);
}

void EditorScene::buildTools() {
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    dynamic_->addChild(menu);
    LevelDraft& draft = session_->draft();
    // The first 160 points are left to the palette's last swatches. The other 590 make five steps
    // of 118, so the button centres fall at 219, 337, 455, 573 and 691.
    const float left = 3 * EditorPalette::kSwatch + 10, step = (750 - left) / 5;
    auto at = [&](int i) { return left + step * (static_cast<float>(i) + 0.5f); };
    addButton(menu.get(), draft.mirror() ? "Mirror: on" : "Mirror: off", at(0), kToolsY, step - 6, 44,
              draft.mirror() ? kRed : kBlue, [this] {
                  session_->draft().setMirror(!session_->draft().mirror());
                  refresh();
              }, 20);
    addButton(menu.get(), "Undo", at(1), kToolsY, step - 6, 44, kBlue, [this] {
        session_->draft().undo();
        refresh();
    }, 22);
    addButton(menu.get(), "Redo", at(2), kToolsY, step - 6, 44, kBlue, [this] {
        session_->draft().redo();
        refresh();
    }, 22);
    addButton(menu.get(), "+ Row", at(3), kToolsY, step - 6, 44, kBlue, [this] {
        session_->draft().addRow();
        refresh();
    }, 22);
    addButton(menu.get(), "- Row", at(4), kToolsY, step - 6, 44, kBlue, [this] {
        session_->draft().removeRow();
        refresh();
    }, 22);
    // Works through buttonNamed(), so the buttons must have been added above and neither the
    // keyboard nor the check panel may be up.
    buttonNamed("Undo")->setEnabled(draft.canUndo());
    buttonNamed("Redo")->setEnabled(draft.canRedo());
}

// `step` receives -1 or +1 and does its own scaling and limiting. The value text is not edited in
// place: refresh() makes a new stepper from the draft. `x` is the centre of the text, with the
// buttons 95 points to either side.
void EditorScene::stepper(eng::Node* menu, const std::string& name, const std::string& value, float x, float y,
                          std::function<void(int)> step) {
    addButton(menu, name + " -", x - 95, y, 46, 46, kBlue, [this, step] {
        step(-1);
        refresh();
    }, 30, "-");
    auto text = label(name + " " + value, 21, kInk);
    text->setPosition(x, y);
    dynamic_->addChild(text, 1);
    addButton(menu, name + " +", x + 95, y, 46, 46, kBlue, [this, step] {
        step(+1);
        refresh();
    }, 30, "+");
}

void EditorScene::buildSettings() {
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    dynamic_->addChild(menu);
    LevelDraft& draft = session_->draft();
    const EditedLevel& level = draft.level();
    addButton(menu.get(), std::string("Mode: ") + modeName(level.source.mode), 125, kModeY, 220, 48, kWood, [this] {
        session_->draft().change([](EditedLevel& l) {
            // Cycles through 1, 2 and 3: from 3, 3 % 3 + 1 leads back to 1. The goal button steps
            // the same way.
            l.source.mode = l.source.mode % 3 + 1;
            // The speed belongs to descending levels; another mode forgets it.
            if (l.source.mode != EditedLevel::kDescend) l.source.sinkingSpeed = kDefaultSinkingSpeed;
        });
        refresh();
    });
    addButton(menu.get(), std::string("Goal: ") + goalName(level.source.requirement), 365, kModeY, 230, 48, kWood,
              [this] {
                  session_->draft().change([](EditedLevel& l) { l.source.requirement = l.source.requirement % 3 + 1; });
                  refresh();
              });
    if (level.hasBudget()) {
        const bool time = level.source.mode == EditedLevel::kTime;
        stepper(menu.get(), time ? "Seconds" : "Bubbles", std::to_string(level.budget()), 125, kNumbersY, [this, time](int sign) {
            // Bubbles move by 1 and seconds by 5, with a floor of 1: 3 seconds less 5 ends at 1,
            // not at -2.
            session_->draft().change([&](EditedLevel& l) { l.setBudget(std::max(1, l.budget() + sign * (time ? 5 : 1))); });
        });
    }
    if (level.source.mode == EditedLevel::kDescend) {
        // Stands at the same coordinates as the budget stepper, so the layout counts on a
        // descending level having no budget.
        stepper(menu.get(), "Speed", std::string("x").append(formatSinkingSpeed(level.source.sinkingSpeed)), 125, kNumbersY, [this](int sign) {
            session_->draft().change([sign](EditedLevel& l) {
                // Steps in whole tenths, so repeated taps gather no floating-point error: 1.2 and
                // a tap on "+" give round(13) / 10 = 1.3. The clamp comes after the rounding and
                // holds the value at either limit.
                const double speed = std::round(l.source.sinkingSpeed * 10 + sign) / 10;
                l.source.sinkingSpeed = std::clamp(speed, kMinSinkingSpeed, kMaxSinkingSpeed);
            });
        });
    }
    stepper(menu.get(), "Min", std::to_string(level.source.minScore), 375, kNumbersY, [this](int sign) {
        // Stops at 0, so 30 less 50 becomes 0. The minimum and the three-star score move
        // independently here.
        session_->draft().change([&](EditedLevel& l) { l.source.minScore = std::max(0, l.source.minScore + sign * 50); });
    });
    stepper(menu.get(), "3 stars", std::to_string(level.source.threeStars), 625, kNumbersY, [this](int sign) {
        session_->draft().change([&](EditedLevel& l) { l.source.threeStars = std::max(0, l.source.threeStars + sign * 100); });
    });
    // The key stays "Theme" while the drawn text carries the current theme, so a lookup does not
    // depend on the level.
    addButton(menu.get(), "Theme", 375, kThemeY, 730, 40, kWood, [this] { openKeyboard(); }, 20, "Theme: " + level.theme);

    // The checks run again on every rebuild, and their problems take the place of the session's
    // message.
    const std::vector<LevelProblem> problems = checkLevel(level);
    std::string text = session_->message();
    if (!problems.empty()) {
        const std::string refused = "not saved: " + problems.front().message;
        // A refusal that already names the first problem is kept as it is; other text gives way to
        // the numbered form. Two problems A and B read "1. A; 2. B (2 problems, ...)", or "not
        // saved: A; 2. B (2 problems, ...)" right after a refused save. Problems beyond the second
        // are just counted.
        if (text != refused) text = "1. " + problems.front().message;
        if (problems.size() > 1) text += "; 2. " + problems[1].message;
        text += " (" + std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
                ", numbered on the board; fix before saving)";
    }
    shownMessage_ = text;
    auto line = label(text, 18, problems.empty() ? kInk : kWarning, 0.5f, 0.5f, 720);
    line->setPosition(375, kMessageY);
    dynamic_->addChild(line, 1);
}

void EditorScene::buildFooter() {
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    dynamic_->addChild(menu);
    addButton(menu.get(), "Play", 130, kFooterY, 220, 64, kGreen, [this] {
        // On success play() has already asked the Director for another scene, so just a failure
        // redraws this one.
        if (!session_->play()) refresh();
    }, 30);
    addButton(menu.get(), "Check", 375, kFooterY, 220, 64, kBlue, [this] {
        // The panel goes over the screen as it stands; without a check there is no panel, and the
        // redraw picks up the session's new message.
        if (session_->startCheck()) openCheck();
        else refresh();
    }, 30);
    addButton(menu.get(), "Save", 620, kFooterY, 220, 64, kRed, [this] {
        session_->save();
        refresh();
    }, 30);
}

void EditorScene::openKeyboard() {
    if (keyboard_) return;
    auto keyboard = ThemeKeyboard::create(
        session_->draft().level().theme,
        [this](const std::string& text) { session_->draft().change([&](EditedLevel& l) { l.theme = text; }); },
        [this] {
            // Cleared before refresh(): while keyboard_ is set, buttonNamed() would search the
            // keyboard for the Undo and Redo buttons that buildTools() has just made.
            keyboard_ = nullptr;
            refresh();
        });
    keyboard_ = keyboard.get();
    addChild(keyboard, kZPanel);
}

void EditorScene::openCheck() {
    if (checkPanel_) return;
    auto panel = CheckPanel::create(session_, [this] {
        // The same order as for the keyboard, and for the same reason. The redraw also shows what
        // changed in the draft while the panel was up.
        checkPanel_ = nullptr;
        refresh();
    });
    checkPanel_ = panel.get();
    addChild(panel, kZPanel);
}
