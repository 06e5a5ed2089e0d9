// The level editor through the embedding interface: it opens on the asked level and shows what
// `bubble shot --scene editor` draws, the mouse's right button erases (and undo brings the cells
// back), a save is offered to the host, and settings it cannot serve are refused with a code.
// In the game a right click is no tap.

#include "tests/embed/EmbedFixture.h"

#include "bot/GameStats.h"
#include "editor/CheckPanel.h"
#include "editor/EditorBoard.h"
#include "editor/EditorSession.h"
#include "embed/EmbeddedGame.h"
#include "embed/LiveGame.h"
#include "editor/EditorScene.h"
#include "engine/scene/MenuItem.h"
#include "screens/DailyRewardLayer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Keeps the last file offered to the host, and counts the offers so that a test can tell a
// repeated save from a single one.
struct Offer {
    std::string name, text;
    int count = 0;
};

// Reads in binary so that files compare byte for byte. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own copy of the level files under the temporary root, so saving from the
// editor never changes the resources folder.
class EmbedEditorTest : public EmbedTest {
protected:
    // The base constructor has already made root_ and filled table_, so this one only adds the
    // levels folder and the file offer.
    EmbedEditorTest() {
        levels_ = root_ / "levels";
        fs::create_directories(levels_);
        for (const auto& entry : fs::directory_iterator(fs::path(BUBBLE_TEST_DIR) / ".." / ".." / "resources" / "levels"))
            fs::copy_file(entry.path(), levels_ / entry.path().filename());
        // Kept as a member because the settings carry only a raw pointer to this text.
        levelsText_ = levels_.string();
        // The table takes a plain C function pointer, so the lambda can capture nothing and finds
        // its Offer through the user pointer.
        table_.offer_file = [](void* user, const char* name, const char* bytes, int length) {
            auto* offer = static_cast<Offer*>(user);
            offer->name = name;
            // The length comes with the bytes, so the text does not depend on a closing zero, and
            // assign copies it before the callback returns.
            offer->text.assign(bytes, size_t(length));
            ++offer->count;
        };
        table_.user = &offer_;
    }

    bubble_settings editorSettings(int level) {
        bubble_settings s = settings();
        s.start_scene = BUBBLE_START_EDITOR;
        s.start_level = level;
        // Points into levelsText_, so that string must not change or go away while these settings
        // are in use.
        s.levels_dir = levelsText_.c_str();
        return s;
    }
    // Null while any other scene runs, so tests check it before they use the board or the panel.
    EditorScene* editor() const { return dynamic_cast<EditorScene*>(eng::Director::getInstance()->getRunningScene()); }
    // A stroke through the interface, at the cells' centres, with the right button or the left.
    void stroke(const std::vector<std::pair<int, int>>& cells, bool right) {
        EditorBoard* board = editor()->board();
        // Cell centres are in design coordinates, while bubble_touch takes pixels of the host's
        // buffer. The list needs at least one cell, as the first is read without a check.
        auto at = [&](size_t i) { return pixelOf(board->cellCentre(cells[i].first, cells[i].second)); };
        eng::Vec2 p = at(0);
        // Only the press says which button it is; the moves and the release carry on the same
        // stroke through pointer id 0.
        ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_DOWN | (right ? BUBBLE_TOUCH_SECONDARY : 0), 0, p.x, p.y), BUBBLE_OK);
        frames(1);
        // After the loop p is the last cell, so the release lands where the drag ended. A stroke
        // of one cell skips the loop and is released where it was pressed.
        for (size_t i = 1; i < cells.size(); ++i) {
            p = at(i);
            ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_MOVE, 0, p.x, p.y), BUBBLE_OK);
            frames(1);
        }
        ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_UP, 0, p.x, p.y), BUBBLE_OK);
        frames(1);
    }
    // Finds the button by its caption, so a renamed button fails here with that caption in the
    // message instead of tapping the wrong place.
    void tapButton(const std::string& caption) {
        ASSERT_NE(editor(), nullptr);
        eng::MenuItem* item = editor()->buttonNamed(caption);
        ASSERT_NE(item, nullptr) << caption;
        tapDesign(item->convertToWorldSpaceAR(eng::Vec2::ZERO));
    }

    // Reaches behind the C interface to the editor's session, for state the interface does not
    // give out. It is null when the handle leads to no game.
    EditorSession* session() {
        int status = 0;
        EmbeddedGame* game = embedregistry::gameOnItsThread(game_, status);
        return game ? game->editorSession() : nullptr;
    }
    // What `bubble sim` gives for level 1 with these seeds.
    std::vector<PlayBot::Result> sim(const char* persona, int runs) {
        // One file per persona, so the strong and the casual results do not overwrite each other.
        const fs::path out = root_ / (std::string(persona) + ".json");
        const std::string command = std::string(BUBBLE_BINARY_DIR) + "/bubble sim --level 1 --seed 1 --runs " +
                                    std::to_string(runs) + " --persona " + persona + " --json '" + out.string() +
                                    "' > /dev/null 2>&1";
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. After
        // a failed run the results are still read, and the comparison then fails as well.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readSimResults(out.string());
    }

    fs::path levels_;
    std::string levelsText_;
    Offer offer_;
};

// Level 1's top row, as its source holds it: 4 4 3 3 4 4 …
const std::vector<std::pair<int, int>> kTopCells = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};

// Counts the pixels whose red, green or blue differ; alpha is ignored. It gives -1 when the
// picture cannot be loaded or has another size, so a missing shot can never pass for an equal one.
long differingFromPng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    // Brings any PNG format to one known layout, with red in bits 16 to 23, green in 8 to 15 and
    // blue in 0 to 7, so the shifts below hold.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return -1;
    // A wrong size sets -1, which also keeps the loop from running, so no row is read outside
    // either picture.
    long count = argb->w == width && argb->h == height ? 0 : -1;
    for (int y = 0; count >= 0 && y < height; ++y) {
        // Rows are found by the surface's pitch, as SDL may pad them beyond width times 4 bytes.
        // The host's buffer has no padding and is indexed by width alone.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            const uint32_t v = row[x];
            // The comparison adds 0 or 1, so a pixel with three wrong channels counts once. For
            // example, v = 0xFFFF8000 matches the bytes 255, 128, 0.
            count += p[0] != uint8_t(v >> 16) || p[1] != uint8_t(v >> 8) || p[2] != uint8_t(v);
        }
    }
    SDL_FreeSurface(argb);
    return count;
}

TEST_F(EmbedEditorTest, TheEditorOpensOnItsLevelAndTheHostSeesWhatTheShotDraws) {
    create(editorSettings(5));
    frames(51); // the moment the shot draws: its frame of the switch, then one second (the palette moves)
    ASSERT_NE(editor(), nullptr) << "the editor scene, not the game's splash";
    EXPECT_EQ(editor()->message(), "Opened " + (levels_ / "level_05.txt").string());

    const fs::path shot = root_ / "editor.png";
    const std::string command = std::string(BUBBLE_BINARY_DIR) + "/bubble shot --scene editor --level 5 --levels-dir '" +
                                levelsText_ + "' --out '" + shot.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(differingFromPng(pixels_, width_, height_, shot.string()), 0)
        << "the host's buffer and the shot of the same level differ";
}

TEST_F(EmbedEditorTest, ARightDragClearsPaintedCellsWhateverKindIsChosenAndUndoBringsThemBack) {
    create(editorSettings(1));
    frames(5);
    ASSERT_NE(editor(), nullptr);
    // Taken before the first save, so the check after the undo also shows that saving an unchanged
    // level writes the same bytes.
    const std::string before = readFile(levels_ / "level_01.txt");
    // The top row as a person finds it in the file a save writes.
    auto topRow = [&] {
        std::vector<int> kinds;
        // Each call saves first, so it reads the draft as it is now, and also adds one offer to
        // the host's count.
        tapButton("Save");
        std::istringstream text(readFile(levels_ / "level_01.txt"));
        std::string line;
        // Skips the settings above the line "grid"; the line after it is row 0.
        while (std::getline(text, line) && line != "grid") {
        }
        std::getline(text, line);
        std::istringstream cells(line);
        // A dot stands for an empty cell, so ". . 3 3" reads as 0, 0, 3, 3.
        for (std::string k; cells >> k;) kinds.push_back(k == "." ? 0 : std::atoi(k.c_str()));
        return kinds;
    };
    ASSERT_EQ(topRow(), (std::vector<int>{4, 4, 3, 3, 4, 4, 3, 3, 4, 4}));

    stroke(kTopCells, /*right=*/true);
    EXPECT_EQ(topRow(), (std::vector<int>{0, 0, 0, 0, 4, 4, 3, 3, 4, 4})) << "the four cells under the drag are clear";
    // One offer comes from the topRow call before the stroke and one from the call after it.
    EXPECT_EQ(offer_.count, 2) << "each save is offered to the host";
    EXPECT_EQ(offer_.name, "level_01.txt");
    EXPECT_EQ(offer_.text, readFile(levels_ / "level_01.txt"));

    // The save in between does not clear the history: the stroke can still be undone.
    tapButton("Undo");
    EXPECT_EQ(topRow(), (std::vector<int>{4, 4, 3, 3, 4, 4, 3, 3, 4, 4})) << "one undo brings the whole stroke back";
    EXPECT_EQ(readFile(levels_ / "level_01.txt"), before);

    stroke({{0, 0}}, /*right=*/false);
    EXPECT_EQ(topRow().front(), 1) << "the left button still paints the chosen kind (colour 1)";
}

// The sizes are asserted first, because the loop indexes both lists by the same number.
void expectSameGames(const std::vector<PlayBot::Result>& here, const std::vector<PlayBot::Result>& sim) {
    ASSERT_EQ(here.size(), sim.size());
    for (size_t i = 0; i < here.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(sim[i].seed));
        EXPECT_EQ(here[i].seed, sim[i].seed);
        EXPECT_EQ(here[i].won, sim[i].won);
        EXPECT_EQ(here[i].score, sim[i].score);
        EXPECT_EQ(here[i].shots, sim[i].shots);
        EXPECT_EQ(here[i].stars, sim[i].stars);
        // Rounding to hundredths moves a time by at most 0.005, as 12.344 becomes 12.34; the rest
        // is room for floating-point error.
        EXPECT_NEAR(here[i].seconds, sim[i].seconds, 0.006) << "sim writes hundredths";
    }
}

TEST_F(EmbedEditorTest, CheckPlaysBetweenTheEditorsFramesAndGetsSimsNumbers) {
    create(editorSettings(1));
    frames(3);
    tapButton("Check");
    ASSERT_NE(editor()->checkPanel(), nullptr);
    ASSERT_NE(session()->check(), nullptr);
    EXPECT_TRUE(session()->check()->request().program.empty()) << "no worker processes through the interface";
    frames(2);
    EXPECT_FALSE(editor()->checkPanel()->showsResults()) << "the games are played a slice per frame, not at once";
    ASSERT_TRUE(until([&] { return editor()->checkPanel() && editor()->checkPanel()->showsResults(); }, 120));
    // The number of games is the session's own, so sim is asked for exactly as many and the lists
    // can match one to one.
    const int games = session()->checkGames();
    EXPECT_EQ(session()->check()->problem(), "");
    expectSameGames(session()->check()->strongGames(), sim("strong", games));
    expectSameGames(session()->check()->casualGames(), sim("casual", games));
    // Only the number of open-budget games is checked; they are not compared with a sim run.
    EXPECT_EQ(session()->check()->openBudgetGames().size(), size_t(games));
}

TEST_F(EmbedEditorTest, ACancelledCheckStopsAndTheEditorPaintsOn) {
    create(editorSettings(1));
    frames(3);
    tapButton("Check");
    frames(2);
    tapButton("Cancel");
    EXPECT_EQ(editor()->checkPanel(), nullptr);
    EXPECT_EQ(editor()->message(), "Check cancelled");
    frames(5);
    // Painting after the cancel shows that the panel no longer holds the touches and that the
    // draft can still be edited and saved.
    stroke({{0, 0}, {0, 1}}, /*right=*/true);
    tapButton("Save");
    const std::string saved = readFile(levels_ / "level_01.txt");
    // The text searched for begins with the "grid" line, so the two cleared cells must be in the
    // top row and not in some later one.
    EXPECT_NE(saved.find("grid\n. . 3 3 4 4 3 3 4 4\n"), std::string::npos) << saved;
}

TEST_F(EmbedEditorTest, SettingsTheEditorCannotServeAreRefusedWithACode) {
    struct Case {
        const char* name;
        int level;
        // Null keeps the fixture's copied folder; any other value replaces it.
        const char* levelsDir;
        int status;
    } cases[] = {
        {"a level past the last", 71, nullptr, BUBBLE_ERR_BAD_ARGUMENT},
        {"a negative level", -1, nullptr, BUBBLE_ERR_BAD_ARGUMENT},
        {"a level folder that is not there", 3, "/nonexistent/levels", BUBBLE_ERR_MISSING_ASSETS},
        // The native assets have no levels/ to fill writable/levels from.
        {"no folder and none in the assets", 3, "", BUBBLE_ERR_MISSING_ASSETS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bubble_settings s = editorSettings(c.level);
        if (c.levelsDir) s.levels_dir = c.levelsDir;
        // Starts as something other than 0, so the check below shows that a refused create clears
        // the handle itself.
        bubble_game game = 123;
        EXPECT_EQ(bubble_create(&s, &game), c.status) << bubble_last_error();
        EXPECT_EQ(game, 0);
        EXPECT_STRNE(bubble_last_error(), "");
    }
    bubble_settings s = editorSettings(2);
    s.start_scene = 7;
    bubble_game game = 0;
    EXPECT_EQ(bubble_create(&s, &game), BUBBLE_ERR_BAD_ARGUMENT) << "an unknown start scene";
}

TEST_F(EmbedEditorTest, TheEditorsTestPlaysKeepARecordOfTheirOwn) {
    create(editorSettings(1));
    frames(3);
    EXPECT_TRUE(fs::exists(fs::path(writable_) / "editor-record")) << "the editor's record";
    EXPECT_FALSE(fs::exists(fs::path(writable_) / "UserDefault.sqlite")) << "the player's record stays untouched";
}

// Uses the plain fixture, so the game itself starts and not the editor, where the same button
// erases.
TEST_F(EmbedTest, ARightClickInTheGameIsNoTap) {
    create();
    ASSERT_TRUE(until([] { return findInScene<DailyRewardLayer>() != nullptr; }, 3));
    frames(30);
    const eng::Vec2 close = pixelOf(centreOf(findInScene<DailyRewardLayer>()->getCloseButton()));
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_DOWN | BUBBLE_TOUCH_SECONDARY, 3, close.x, close.y), BUBBLE_OK);
    frames(1);
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_UP, 3, close.x, close.y), BUBBLE_OK);
    // Thirty frames are 0.6 seconds of the host's clock, time for a closing panel to go away, so
    // one that is still there was not closed by the click.
    frames(30);
    EXPECT_NE(findInScene<DailyRewardLayer>(), nullptr) << "the right click closed the panel";
    // While the right button is held, the game sees no other pointer either; after it, a tap works.
    tapNode(findInScene<DailyRewardLayer>()->getCloseButton());
    EXPECT_TRUE(until([] { return findInScene<DailyRewardLayer>() == nullptr; }, 1)) << "a left click closes it";
}

} // namespace
