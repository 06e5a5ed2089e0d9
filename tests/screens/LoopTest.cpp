// The whole loop a player goes round: map, briefing, play, and back to the map from the result
// and pause panels. The first two levels are a board that one shot clears, so a level is won
// by a single tap; everything else is the game as shipped.

#include "tests/screens/ScreenTestSupport.h"

#include "gameplay/board/BubbleMapPanel.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"
#include "play/GameLayer.h"
#include "panels/GameOverLayer.h"
#include "panels/GameTopLayer.h"
#include "panels/PauseLayer.h"
#include "progress/GameData.h"
#include "screens/CheckHeartButton.h"
#include "screens/DailyRewardLayer.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/LoadingScene.h"
#include "screens/MenuLayer.h"
#include "screens/SplashScene.h"
#include "ui/PanelTags.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The level table gets one entry per map file written, so both are counted from this constant. Two
// is the least that lets a won level 1 lead on to a next level.
constexpr int kFixtureLevels = 2;
// The heart checks count down from this: 8 after one start, 7 after two. The walk test spells the
// same total out as "8/9", so the two must change together.
constexpr unsigned kFullHearts = 9;

// Binary mode matters because complemented bytes are no longer text: one of them may happen to
// equal a newline, and a text stream may rewrite that on some platforms.
void writeStored(const fs::path& path, const std::string& plain) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string stored = levelfiles::complementBytes(plain);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
}

// Each helper plays one leg of the loop and hands back the panel or layer it ends on, or null if
// that leg fails. GoogleTest's ASSERT macros need a void function, so these helpers record
// failures with EXPECT and the test asserts on the pointer.
class Loop : public ::testing::Test {
protected:
    // The levels have to be in place before a test launches the game. The harness is a member, so
    // it already exists here and can name its writable folder.
    void SetUp() override {
        storeEasyLevels();
        ScreenHarness::tutorialOff();
    }

    // Levels 1 and 2 become the one-shot board, stored as the game stores its levels.
    void storeEasyLevels() {
        std::ifstream in(std::string(BUBBLE_TEST_DIR) + "/fixtures/loop_one_shot.txt");
        std::stringstream text;
        text << in.rdbuf();
        LevelSource level;
        std::string problem;
        // On a parse failure this returns before anything is written, and the parser's own message
        // is printed with the failure.
        ASSERT_TRUE(parseLevelSource(text.str(), level, problem)) << problem;
        const fs::path folder = fs::path(game.writableDir()) / "loop_levels";
        fs::create_directories(folder / "maps");
        // Both levels are copies of one board. The files are numbered from 1 while the loop counts
        // from 0, so i = 0 writes map_1.kiv and i = 1 writes map_2.kiv.
        const std::vector<LevelSource> levels(kFixtureLevels, level);
        for (int i = 0; i < kFixtureLevels; ++i)
            writeStored(folder / "maps" / ("map_" + std::to_string(i + 1) + ".kiv"), levelfiles::formatGridText(level.grid));
        writeStored(folder / "maps" / "map_file.kiv", formatLevelTable(levels));
        game.addAssetDir(folder.string() + "/");
    }

    // From launch to level 1's briefing, tapping level 1 once its unlock animation has played.
    LevelConfirmLayer* launchAndChooseLevelOne() {
        ChooseLevelLayer* map = game.launchToMap();
        EXPECT_NE(map, nullptr) << "the splash leads to the map";
        if (!map) return nullptr;
        eng::MenuItem* first = map->getLevelButton(0)->getButton();
        // The wait ends as soon as the button is enabled. The scroll takes 0.5 s and the animation
        // 0.6 s, so 2 s leaves room without hiding a level that never unlocks.
        EXPECT_TRUE(game.advanceUntil([&] { return first->isEnabled(); }, 2.0)) << "level 1 unlocks";
        game.tapNode(first);
        return briefing();
    }

    // The result, pause and daily reward panels are looked up under the same tag, so the tag alone
    // does not tell that a briefing is open.
    LevelConfirmLayer* briefing() const { return game.panel<LevelConfirmLayer>(TAG_PANEL); }

    // The level number the briefing shows.
    static std::string shownLevel(LevelConfirmLayer* panel) {
        // The number is found by its kind of label, not by position. Without one the result is an
        // empty string, so a comparison with "1" or "2" fails instead of dereferencing null.
        auto* number = findNode<eng::Label>(panel, [](eng::Label* label) { return label->isCharMap(); });
        return number ? number->getString() : "";
    }

    // Start, the heart's flight, the loading screen and the play screen until a shot is possible.
    GameLayer* startLevel(LevelConfirmLayer* panel) {
        game.tapNode(panel->getStartButton());
        // The loading screen is awaited separately so that a start jumping straight to play would
        // be noticed. Each wait has its own time limit.
        EXPECT_TRUE(game.advanceUntil([&] { return dynamic_cast<LoadingScene*>(game.scene()) != nullptr; }, 1.0))
            << "the loading screen follows the start";
        EXPECT_TRUE(game.advanceUntil([&] { return dynamic_cast<GameScene*>(game.scene()) != nullptr; }, 1.2))
            << "the play screen follows the loading screen";
        GameLayer* layer = game.scene() ? findNode<GameLayer>(game.scene()) : nullptr;
        if (!layer) return nullptr;
        // Both conditions are needed: the playing state alone does not say that a shot can be
        // fired. If 6 s pass without both, null is returned and no shot is tried.
        const bool ready = game.advanceUntil(
            [&] { return layer->getGameState() == GAME_STATE_PLAYING && layer->getIsReadyToShoot(); }, 6);
        EXPECT_TRUE(ready) << "the level never became playable";
        return ready ? layer : nullptr;
    }

    // One shot beside the two reds, then the wait for the result panel.
    GameOverLayer* winWithOneShot(GameLayer* layer) {
        BubbleMapPanel* board = layer->getBoard();
        // Touches are given in world coordinates, so the cell's centre is converted from the
        // board's own space. Aiming by cell keeps the shot right if the board is moved on the
        // screen.
        const eng::Vec2 target = board->convertToWorldSpace(board->getCellCentre(0, 2));
        // The touch is held for one frame and released at the point where it began, so the aim
        // does not drift between press and release.
        game.touchDown(target);
        game.runFrames(1);
        game.touchMove(target);
        game.touchUp(target);
        // The outcome of the wait is not checked here: if no result panel opens within 15 s the
        // lookup below gives null, and the calling test asserts on that.
        game.advanceUntil([&] { return game.panel<GameOverLayer>(TAG_PANEL) != nullptr; }, 15);
        return game.panel<GameOverLayer>(TAG_PANEL);
    }

    GameOverLayer* playLevelOneToItsResult() {
        LevelConfirmLayer* panel = launchAndChooseLevelOne();
        if (!panel) return nullptr;
        GameLayer* layer = startLevel(panel);
        return layer ? winWithOneShot(layer) : nullptr;
    }

    // The map is up again and has had the time to open a briefing by itself; that briefing or null.
    LevelConfirmLayer* briefingAfterLeaving() {
        game.advanceUntil([&] { return game.map() != nullptr; }, 0.1);
        EXPECT_NE(game.map(), nullptr) << "every way out of a level leads to the map";
        // With the 0.5 s settle and 0.8 s delay the map tests count on, this is 1.5 s. A null
        // answer therefore means the whole window passed, not that the check came too early.
        const double opensWithin = ChooseLevelLayer::kScrollSettleSeconds + ChooseLevelLayer::kDirectBriefingDelay + 0.2;
        game.advanceUntil([&] { return briefing() != nullptr; }, opensWithin);
        return briefing();
    }

    // Read from the player's record, so the checks do not depend on a heart label being on screen.
    static unsigned hearts() { return GameData::getInstance()->getPlayerHeart(); }

    ScreenHarness game;
};

TEST_F(Loop, WinningLevelOneAndTappingNextOpensLevelTwosBriefingByItself) {
    GameOverLayer* result = playLevelOneToItsResult();
    ASSERT_NE(result, nullptr) << "one shot clears the board and the result panel opens";
    ASSERT_NE(result->getNextButton(), nullptr) << "the success view";
    EXPECT_GT(GameData::getInstance()->getLevelStarsCountByLevelIndex(0), 0) << "the win is recorded";
    EXPECT_EQ(hearts(), kFullHearts - 1);

    game.advance(1); // the stars fly in
    game.tapNode(result->getNextButton());
    // One frame is enough to bring up the map but far too short for its scroll, so the next checks
    // see the state before the unlock and the briefing.
    game.runFrames(1);
    ASSERT_NE(game.map(), nullptr);
    EXPECT_EQ(briefing(), nullptr) << "the map scrolls first";
    EXPECT_FALSE(game.map()->getLevelButton(1)->getButton()->isEnabled()) << "level 2 waits for its unlock animation";

    LevelConfirmLayer* next = briefingAfterLeaving();
    ASSERT_NE(next, nullptr) << "the next level's briefing opens by itself";
    EXPECT_EQ(shownLevel(next), "2");
    EXPECT_EQ(hearts(), kFullHearts - 1) << "nothing is spent until start";
    // The extra second puts the check well past the end of the unlock animation, which runs while
    // the player may already be reading the briefing.
    game.advance(1);
    EXPECT_TRUE(game.map()->getLevelButton(1)->getButton()->isEnabled()) << "level 2 has unlocked meanwhile";

    GameLayer* second = startLevel(next);
    ASSERT_NE(second, nullptr);
    // LevelData counts from 0 while the briefing's label counts from 1, so index 1 here matches
    // the "2" checked above.
    EXPECT_EQ(LevelData::getInstance()->getLevel(), 1) << "the level played is level 2";
    EXPECT_EQ(hearts(), kFullHearts - 2);
}

TEST_F(Loop, ReplayFromTheResultReopensTheSameBriefingAndPlaysTheSameLevel) {
    GameOverLayer* result = playLevelOneToItsResult();
    ASSERT_NE(result, nullptr);
    game.tapNode(result->getReplayButton());
    LevelConfirmLayer* again = briefingAfterLeaving();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(shownLevel(again), "1");

    GameLayer* layer = startLevel(again);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(LevelData::getInstance()->getLevel(), 0);
    EXPECT_EQ(hearts(), kFullHearts - 2) << "each start costs a heart";
}

TEST_F(Loop, CloseOnTheResultReturnsToTheMapWithoutABriefing) {
    GameOverLayer* result = playLevelOneToItsResult();
    ASSERT_NE(result, nullptr);
    game.pressBack();
    EXPECT_EQ(briefingAfterLeaving(), nullptr);
}

TEST_F(Loop, AWalkFromTheSplashThroughTheMenuAndALevelBackToTheMenu) {
    game.launch();
    EXPECT_NE(dynamic_cast<SplashScene*>(game.scene()), nullptr);
    ASSERT_TRUE(game.advanceUntil([&] { return game.menu() != nullptr; }, 1.2)) << "the splash leads to the menu";
    // Just past the menu's own delay, so the reward has had its moment to open. The same wait is
    // repeated on the second visit, where nothing may open.
    game.advance(MenuLayer::kDailyRewardDelay + 0.02);
    auto* daily = game.panel<DailyRewardLayer>(TAG_PANEL);
    ASSERT_NE(daily, nullptr) << "a first visit opens the day's reward";
    game.tapNode(daily->getCloseButton());

    game.tapNode(game.menu()->getStartButton());
    game.runFrames(1);
    ASSERT_NE(game.map(), nullptr) << "start leads to the map";
    eng::MenuItem* first = game.map()->getLevelButton(0)->getButton();
    ASSERT_TRUE(game.advanceUntil([&] { return first->isEnabled(); }, 2.0));
    game.tapNode(first);
    ASSERT_NE(briefing(), nullptr);
    GameLayer* layer = startLevel(briefing());
    ASSERT_NE(layer, nullptr);
    GameOverLayer* result = winWithOneShot(layer);
    ASSERT_NE(result, nullptr);
    game.pressBack();
    EXPECT_EQ(briefingAfterLeaving(), nullptr);

    eng::MenuItem* back = game.mapReturnButton();
    ASSERT_NE(back, nullptr) << "the map is up with its return button";
    game.tapNode(back);
    game.runFrames(1);
    MenuLayer* menu = game.menu();
    ASSERT_NE(menu, nullptr) << "the map's return button leads to the menu";
    game.advance(MenuLayer::kDailyRewardDelay + 0.02);
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr) << "no second reward the same day";
    EXPECT_EQ(menu->getHeartSign()->getHeartsLabel()->getString(), "8/9") << "the heart paid for the level";
}

// One way out of the pause panel. The name becomes the end of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct PauseExit {
    const char* name;
    bool restart; // else leave
};

class LoopPause : public Loop, public ::testing::WithParamInterface<PauseExit> {};

TEST_P(LoopPause, LeavingAPausedLevelReturnsToTheMapAndRecordsNothing) {
    const PauseExit exit = GetParam();
    LevelConfirmLayer* panel = launchAndChooseLevelOne();
    ASSERT_NE(panel, nullptr);
    GameLayer* layer = startLevel(panel);
    ASSERT_NE(layer, nullptr);

    game.tapNode(findNode<GameTopLayer>(game.scene())->getPauseButton());
    auto* pause = game.panel<PauseLayer>(TAG_PANEL);
    ASSERT_NE(pause, nullptr) << "the pause button opens the pause panel";
    game.tapNode(exit.restart ? pause->getRestartButton() : pause->getLeaveButton());

    LevelConfirmLayer* after = briefingAfterLeaving();
    if (exit.restart) {
        ASSERT_NE(after, nullptr) << "restart reopens the briefing";
        EXPECT_EQ(shownLevel(after), "1");
    } else {
        EXPECT_EQ(after, nullptr) << "leave shows the map only";
    }
    EXPECT_EQ(hearts(), kFullHearts - 1) << "the heart paid stays spent";
    EXPECT_EQ(GameData::getInstance()->getLevelScoreByLevelIndex(0), 0);
    // Index 0 is level 1, so leaving the level unfinished has opened nothing beyond it.
    EXPECT_EQ(GameData::getInstance()->getHighestUnlockedLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(RestartOrLeave, LoopPause,
                         ::testing::Values(PauseExit{"restart", true}, PauseExit{"leave", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
