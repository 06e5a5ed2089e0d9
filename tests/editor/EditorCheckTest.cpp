// Check: both personas play the draft in worker processes; the numbers are those `bubble sim`
// gives for the saved level with the same seeds, a running check can be cancelled, and Apply
// puts the proposal into the draft as one undo step.

#include "EditorFixture.h"

#include "bot/GameStats.h"
#include "editor/CheckPanel.h"
#include "editor/SettingsProposal.h"
#include "gameplay/level/LevelPack.h"
#include "panels/PauseLayer.h"
#include "screens/GameScene.h"
#include "ui/PanelTags.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Adds to the editor fixture a way to get the reference numbers: the same levels played by the
// separate `bubble sim` command instead of the editor's own workers.
class EditorCheckTest : public EditorFixture {
protected:
    // The panel is tested first because scene() has none before Check is tapped or after it
    // closes. False therefore covers both "no panel" and "still running".
    bool checkDone() { return scene()->checkPanel() && scene()->checkPanel()->showsResults(); }

    // Packs the level files now in levelsDir, runs `bubble sim` on them with seeds from 1 and
    // reads back its JSON. It sees only what is on disk, so the draft must be saved before the
    // call.
    std::vector<PlayBot::Result> simOnSavedLevels(int level, const char* persona, int runs) {
        // What the build's level packer does with the saved sources.
        const fs::path assets = fs::path(harness.writableDir()) / "packed";
        std::map<int, LevelSource> byNumber;
        std::vector<LevelSource> levels;
        std::string problem;
        // The && chain stops at the first step that fails, so `problem` still holds that step's
        // message when it is printed. EXPECT is used because gtest's ASSERT macros cannot return
        // from a function with a result.
        EXPECT_TRUE(levelpack::readSourceFolder(levelsDir.string(), byNumber, problem) &&
                    levelpack::inOrder(byNumber, levels, problem) &&
                    levelpack::writeStoredLevels(levels, (assets / "maps").string(), problem))
            << problem;
        // The persona is in the file name, so the strong and casual runs each write their own
        // results.
        const fs::path json = fs::path(harness.writableDir()) / (std::string(persona) + ".json");
        const std::string sim = std::string(BUBBLE_BINARY_DIR) + "/bubble sim --level " + std::to_string(level) +
                                " --seed 1 --runs " + std::to_string(runs) + " --persona " + persona + " --assets " +
                                assets.string() + " --json " + json.string() + " > /dev/null 2>&1";
        // std::system waits for the command to end, so the JSON is complete before it is read. The
        // sim's output is thrown away, which is why a failure prints the command to run by hand.
        EXPECT_EQ(std::system(sim.c_str()), 0) << sim;
        return readSimResults(json.string());
    }
};

// Pairs the games by position, so both lists must be in the same seed order. The size check has to
// stop the function, or check[i] could run past the end; it leaves only this helper, and the
// calling test goes on.
void expectSameGames(const std::vector<PlayBot::Result>& check, const std::vector<PlayBot::Result>& sim) {
    ASSERT_EQ(check.size(), sim.size());
    for (size_t i = 0; i < sim.size(); ++i) {
        SCOPED_TRACE(testing::Message() << sim[i].persona << " seed " << sim[i].seed);
        EXPECT_EQ(check[i].seed, sim[i].seed);
        EXPECT_EQ(check[i].won, sim[i].won);
        EXPECT_EQ(check[i].score, sim[i].score);
        EXPECT_EQ(check[i].stars, sim[i].stars);
        EXPECT_EQ(check[i].shots, sim[i].shots);
        EXPECT_DOUBLE_EQ(check[i].seconds, sim[i].seconds);
    }
}

TEST_F(EditorCheckTest, CheckNumbersAreThoseOfSimOnTheSavedLevelWithTheSameSeeds) {
    // kGames goes both to the check and to `--runs`; the lists could not match in length
    // otherwise.
    constexpr int kGames = 3, kLevel = 3;
    openEditor(kLevel, kGames);
    choose(5);
    stroke({{0, 0}, {0, 1}}); // the check plays the draft, not the shipped level
    // The check plays the draft but the sim reads the files, so without this save the two would
    // play different boards.
    tapButton("Save");
    ASSERT_FALSE(session->draft().unsaved()) << scene()->message();

    tapButton("Check");
    ASSERT_NE(scene()->checkPanel(), nullptr);
    ASSERT_TRUE(waitFor([&] { return checkDone(); }, 120)) << "the workers come back";
    LevelCheck* check = session->check();
    ASSERT_TRUE(check->problem().empty()) << check->problem();

    const std::vector<PlayBot::Result> strong = simOnSavedLevels(kLevel, "strong", kGames);
    const std::vector<PlayBot::Result> casual = simOnSavedLevels(kLevel, "casual", kGames);
    expectSameGames(check->strongGames(), strong);
    expectSameGames(check->casualGames(), casual);
    // The sim's games go through summarise here, so the check's totals are compared as well as its
    // single games.
    const PersonaStats shown = check->casualStats(), simmed = summarise(casual);
    EXPECT_EQ(shown.wins, simmed.wins);
    EXPECT_EQ(shown.scoreP50, simmed.scoreP50);
    EXPECT_EQ(shown.zeroStarWins, simmed.zeroStarWins);
    EXPECT_EQ(check->openBudgetGames().size(), static_cast<size_t>(kGames)) << "the open-budget casual games";

    // Apply: the proposal's numbers in the draft, as one step that undo takes back.
    const SettingsProposal proposal =
        proposeSettings(check->level(), check->casualGames(), check->openBudgetGames(), session->target());
    // A copy taken before Apply, so that one Undo can be compared with the whole level. Budget and
    // star score must both return with that single tap.
    const EditedLevel before = session->draft().level();
    tapButton("Apply");
    EXPECT_EQ(scene()->checkPanel(), nullptr);
    EXPECT_EQ(session->draft().level().budget(), proposal.budget);
    EXPECT_EQ(session->draft().level().source.threeStars, proposal.threeStars);
    tapButton("Undo");
    EXPECT_TRUE(session->draft().level() == before);
}

// 400 games leave the check with work to do after two frames, so Cancel meets it while it is
// running. A small count could finish first and test nothing.
TEST_F(EditorCheckTest, ARunningCheckIsCancelledAndItsWorkersStop) {
    openEditor(30, 400);
    tapButton("Check");
    ASSERT_NE(scene()->checkPanel(), nullptr);
    harness.runFrames(2);
    LevelCheck* check = session->check();
    ASSERT_NE(check, nullptr);
    EXPECT_LT(check->progress(), 1.0);
    tapButton("Cancel");
    EXPECT_EQ(scene()->checkPanel(), nullptr) << "the panel closes";
    // The session is asked again because the pointer taken earlier must not be used once Cancel
    // has dropped the check.
    EXPECT_EQ(session->check(), nullptr) << "the check is dropped, its workers stopped and waited for";
    EXPECT_EQ(scene()->message(), "Check cancelled");
}

// One game is enough here: the test needs results that were shown and closed, not their values.
TEST_F(EditorCheckTest, AClosedCheckStaysClosedAfterATestPlay) {
    openEditor(3, 1);
    tapButton("Check");
    ASSERT_TRUE(waitFor([&] { return checkDone(); }, 120)) << "the workers come back";
    tapButton("Close");
    ASSERT_EQ(scene()->checkPanel(), nullptr);

    tapButton("Play");
    // scene() is null while the play screen runs, so the running scene is cast to GameScene
    // directly.
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<GameScene*>(harness.runningScene()) != nullptr; }, 20))
        << "the play screen comes up";
    harness.advance(1);
    harness.pressBack();
    harness.runFrames(1);
    auto* pause = dynamic_cast<PauseLayer*>(harness.runningScene()->getChildByTag(TAG_PANEL));
    ASSERT_NE(pause, nullptr);
    harness.tap(pause->getLeaveButton()->convertToWorldSpaceAR(eng::Vec2::ZERO));
    // scene() turns non-null again only when an EditorScene is running, which makes it the sign
    // that the editor is back.
    ASSERT_TRUE(waitFor([&] { return scene() != nullptr; }, 5)) << "leaving returns to the editor";
    EXPECT_EQ(scene()->checkPanel(), nullptr) << "the closed check's results came back";
}

} // namespace
