// Where the browser test touches: the native game is walked through the same flow a fresh
// player takes in the page (menu, the day's reward, map, briefing, level 1, a shot, the pause
// panel, the exit confirm; then the editor's cell, Check with its panel, Play and Save), each touch landing where the browser test will put it, and the
// points are written to build/web-layout.json in target pixels of the design area (origin
// top left, y down). The browser test reads them instead of guessing pixels, and this test
// fails when the flow they describe no longer works natively.

#include "tests/screens/ScreenTestSupport.h"

#include "config/KivBtnAdNode.h"
#include "editor/CheckPanel.h"
#include "editor/EditorBoard.h"
#include "editor/EditorScene.h"
#include "editor/EditorSession.h"
#include "gameplay/level/LevelData.h"
#include "panels/GameOverLayer.h"
#include "panels/GameTopLayer.h"
#include "screens/BuyMoneyButton.h"
#include "screens/LevelButton.h"
#include "panels/PauseLayer.h"
#include "play/GameLayer.h"
#include "screens/ExitConfirm.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "ui/PromptLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr float kDesignHeight = 1334;

struct Box {
    float x, y, w, h; // top left, y down
};

class Layout {
public:
    void point(const std::string& name, eng::Vec2 p) { points_[name] = {p.x, kDesignHeight - p.y}; }
    void box(const std::string& name, const eng::Rect& r) {
        boxes_[name] = {r.origin.x, kDesignHeight - r.origin.y - r.size.height, r.size.width, r.size.height};
    }
    void write(const std::string& path) const {
        std::ofstream out(path);
        out << "{\n  \"design\": [750, 1334],\n  \"points\": {";
        const char* sep = "\n";
        for (const auto& [name, p] : points_) {
            out << sep << "    \"" << name << "\": [" << p.first << ", " << p.second << "]";
            sep = ",\n";
        }
        out << "\n  },\n  \"boxes\": {";
        sep = "\n";
        for (const auto& [name, b] : boxes_) {
            out << sep << "    \"" << name << "\": [" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "]";
            sep = ",\n";
        }
        out << "\n  }\n}\n";
    }

private:
    std::map<std::string, std::pair<float, float>> points_;
    std::map<std::string, Box> boxes_;
};

// The menu items of a panel, in the order they were added.
std::vector<eng::MenuItem*> itemsOf(eng::Node* root) {
    std::vector<eng::MenuItem*> items;
    root->visitInDrawOrder([&](eng::Node* node) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(node)) items.push_back(item);
    }, false);
    return items;
}

TEST(WebLayout, TheBrowserTestsTouchesWorkNativelyAndAreWrittenDown) {
    ScreenHarness game;
    Layout layout;
    const auto at = [](const eng::Node* node) { return ScreenHarness::centreOnScreen(node); };

    MenuLayer* menu = game.launchToMenu();
    ASSERT_NE(menu, nullptr);
    game.advance(MenuLayer::kDailyRewardDelay + 0.5);
    auto* daily = game.panel<DailyRewardLayer>(TAG_PANEL);
    ASSERT_NE(daily, nullptr) << "a fresh player's menu opens the day's reward";
    layout.point("daily.close", at(daily->getCloseButton()));
    layout.box("daily.panel", ScreenHarness::boxOnScreen(daily->getBackground()));
    game.tapNode(daily->getCloseButton());
    game.advance(0.5);
    ASSERT_EQ(game.panel<DailyRewardLayer>(TAG_PANEL), nullptr);
    layout.box("menu.coins", ScreenHarness::boxOnScreen(menu->getCoinSign()->getCoinsLabel()));
    layout.point("menu.start", at(menu->getStartButton()));
    // Where the house-ad button shows once a remote configuration brings one (its pictures
    // are 150 points square).
    ASSERT_NE(menu->getHouseAdButton(), nullptr);
    const eng::Vec2 ad = menu->getHouseAdButton()->convertToWorldSpace(eng::Vec2::ZERO);
    layout.box("menu.houseAd", eng::Rect(ad.x - 75, ad.y - 75, 150, 150));
    layout.box("menu.start", ScreenHarness::boxOnScreen(menu->getStartButton()));

    // The exit confirm the back key opens on the menu: leave and stay.
    showExitConfirm();
    auto* prompt = game.panel<PromptLayer>(TAG_PANEL);
    ASSERT_NE(prompt, nullptr);
    game.advance(0.5);
    std::vector<eng::MenuItem*> confirm = itemsOf(prompt);
    ASSERT_GE(confirm.size(), 2u);
    layout.point("exit.leave", at(confirm[confirm.size() - 2]));
    layout.point("exit.stay", at(confirm.back()));
    game.tapNode(confirm.back());
    game.advance(0.5);
    ASSERT_EQ(game.panel<PromptLayer>(TAG_PANEL), nullptr) << "stay closes the confirm";

    game.tapNode(menu->getStartButton());
    game.runFrames(1);
    ChooseLevelLayer* map = game.map();
    ASSERT_NE(map, nullptr);
    game.advance(ChooseLevelLayer::kScrollSeconds + ChooseLevelLayer::kScrollSettleSeconds + 0.5);
    ASSERT_NE(game.mapReturnButton(), nullptr);
    layout.box("map.return", ScreenHarness::boxOnScreen(game.mapReturnButton()));
    LevelButton* first = map->getLevelButton(0);
    ASSERT_TRUE(first->getButton()->isEnabled());
    layout.point("map.level1", at(first->getButton()));
    layout.box("map.level1", ScreenHarness::boxOnScreen(first->getButton()));
    layout.box("map.level2", ScreenHarness::boxOnScreen(map->getLevelButton(1)->getButton()));
    game.tapNode(first->getButton());
    game.advance(0.8);
    auto* briefing = game.panel<LevelConfirmLayer>(TAG_PANEL);
    ASSERT_NE(briefing, nullptr);
    layout.point("briefing.start", at(briefing->getStartButton()));
    game.tapNode(briefing->getStartButton());
    ASSERT_TRUE(game.advanceUntil([&] { return dynamic_cast<GameScene*>(game.scene()) != nullptr; }, 5));
    GameLayer* play = nullptr;
    ASSERT_TRUE(game.advanceUntil([&] {
        play = findNode<GameLayer>(game.scene());
        return play && play->getIsReadyToShoot();
    }, 8)) << "level 1 becomes ready to shoot";
    auto* top = findNode<GameTopLayer>(game.scene());
    ASSERT_NE(top, nullptr);
    layout.box("play.score", ScreenHarness::boxOnScreen(top->getScoreLabel()));
    layout.point("play.pause", at(top->getPauseButton()));
    const eng::Vec2 launcher = play->getLauncherPoint();
    layout.point("play.launcher", launcher);

    // Level 1's tutorial asks for the first shot from inside its box: the finger goes down at
    // the box's centre and slides to where the line from the launcher meets the pink group.
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 box(0.6f * visible.width, 0.35f * visible.height);
    const eng::Vec2 pinkGroup(525, kDesignHeight - 497);
    const float along = (box.y - launcher.y) / (pinkGroup.y - launcher.y);
    const eng::Vec2 aim = launcher + (pinkGroup - launcher) * along;
    layout.point("play.shotFrom", box);
    layout.point("play.shotTo", aim);
    const std::string before = top->getScoreLabel()->getString();
    game.touchDown(box);
    for (int step = 1; step <= 6; ++step) {
        game.runFrames(1);
        game.touchMove(box + (aim - box) * (float(step) / 6));
    }
    game.runFrames(4);
    game.touchUp(aim);
    EXPECT_TRUE(game.advanceUntil([&] { return top->getScoreLabel()->getString() != before; }, 4.0))
        << "the tutorial's shot breaks the pink group and scores";
    game.advance(2);

    // The back key in play opens the pause panel; its continue button closes it.
    game.pressBack();
    game.advance(0.6);
    auto* pause = findNode<PauseLayer>(game.scene());
    ASSERT_NE(pause, nullptr) << "the back key pauses play";
    layout.point("pause.continue", at(pause->getContinueButton()));
    layout.point("pause.leave", at(pause->getLeaveButton()));
    layout.box("pause.panel", ScreenHarness::boxOnScreen(pause->getBackground()));
    game.tapNode(pause->getContinueButton());
    game.advance(0.6);
    EXPECT_EQ(findNode<PauseLayer>(game.scene()), nullptr) << "continue closes the pause panel";

    // A later tip asks for the swap button and holds every shot until it is tapped.
    ASSERT_NE(play->getExchangeButton(), nullptr);
    layout.point("play.swap", at(play->getExchangeButton()));

    // A won level's result panel: its buttons stand where they are whatever the numbers say.
    LevelData::getInstance()->setIsLevelCleared(true);
    auto result = GameOverLayer::create();
    ASSERT_NE(result, nullptr);
    GameOverLayer* shown = result.get();
    game.scene()->addChild(std::move(result), Z_PANEL, TAG_PANEL);
    game.advance(3);
    ASSERT_NE(shown->getNextButton(), nullptr) << "a won level's panel offers the next level";
    layout.box("result.panel", ScreenHarness::boxOnScreen(shown->getBackground()));
    layout.box("result.replay", ScreenHarness::boxOnScreen(shown->getReplayButton()));
    layout.box("result.next", ScreenHarness::boxOnScreen(shown->getNextButton()));

    // The page's editor on level 1 (a copy of its sources): an empty cell the browser test
    // paints with the chosen colour, and Save.
    const std::filesystem::path levels = std::filesystem::path(game.writableDir()) / "levels";
    std::filesystem::create_directories(levels);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BUBBLE_TEST_DIR) / ".." / ".." / "resources" / "levels"))
        std::filesystem::copy_file(entry.path(), levels / entry.path().filename());
    EditorSession::Settings editing;
    editing.levelsDir = levels.string();
    editing.level = 1;
    editing.checkGames = 1; // per persona, played in this process as in the page
    EditorSession session(editing);
    game.runScene(EditorScene::create(&session));
    auto* editor = dynamic_cast<EditorScene*>(game.scene());
    ASSERT_NE(editor, nullptr);
    constexpr int kRow = 8, kColumn = 2; // empty in level 1
    ASSERT_EQ(session.draft().level().source.grid.at(kRow, kColumn), 0);
    const eng::Vec2 cell = editor->board()->cellCentre(kRow, kColumn);
    layout.point("editor.cell", cell);
    layout.box("editor.cell", eng::Rect(cell.x - EditorBoard::kCell / 2, cell.y - EditorBoard::kCell / 2, EditorBoard::kCell, EditorBoard::kCell));
    layout.point("editor.save", at(editor->buttonNamed("Save")));
    layout.box("editor.board", ScreenHarness::boxOnScreen(editor->board()));
    layout.point("editor.check", at(editor->buttonNamed("Check")));
    layout.point("editor.play", at(editor->buttonNamed("Play")));
    game.tapNode(editor->buttonNamed("Check"));
    game.advance(0.1);
    ASSERT_NE(editor->checkPanel(), nullptr) << "Check opens its panel";
    layout.box("check.panel", ScreenHarness::boxOnScreen(editor->checkPanel()->frame()));
    layout.point("check.cancel", at(editor->buttonNamed("Cancel")));
    game.tapNode(editor->buttonNamed("Cancel"));
    game.advance(0.1);
    ASSERT_EQ(editor->checkPanel(), nullptr) << "Cancel closes it";
    // Played to its results: their Close.
    game.tapNode(editor->buttonNamed("Check"));
    ASSERT_NE(session.check(), nullptr);
    session.check()->wait();
    game.advance(0.1);
    ASSERT_TRUE(editor->checkPanel() && editor->checkPanel()->showsResults());
    layout.point("check.close", at(editor->buttonNamed("Close")));
    game.tapNode(editor->buttonNamed("Close"));
    game.advance(0.1);
    ASSERT_EQ(editor->checkPanel(), nullptr) << "Close closes it";
    game.tap(cell);
    game.advance(0.1);
    EXPECT_EQ(session.draft().level().source.grid.at(kRow, kColumn), session.kind()) << "a tap paints the cell";
    game.tapNode(editor->buttonNamed("Save"));
    game.advance(0.1);
    EXPECT_FALSE(session.draft().unsaved()) << "Save saved";
    eng::Director::getInstance()->reset();

    layout.write(std::string(BUBBLE_BINARY_DIR) + "/web-layout.json");
}

} // namespace
