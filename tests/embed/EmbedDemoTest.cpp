// The bot's demo through the C interface: a host that only runs frames by its clock sees the
// bot play level after level, and the player's record in the host's folder stays as it was.

#include "tests/embed/EmbedFixture.h"

#include "embed/DesktopExtras.h"
#include "gameplay/level/LevelData.h"
#include "play/GameLayer.h"
#include "progress/GameData.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"

#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// Every file under `folder` with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

GameLayer* playLayer() { return findInScene<GameLayer>(); }

int levelShown() { return LevelData::getInstance()->getLevel() + 1; }

} // namespace

using EmbedDemoTest = EmbedTest;

TEST_F(EmbedDemoTest, TheBotPlaysLevelAfterLevelByTheHostsClockAndLeavesThePlayersRecordAlone) {
    // A player's record: the menu reached once, its day's reward taken.
    create();
    quietMenu();
    ASSERT_EQ(bubble_destroy(game_), BUBBLE_OK);
    game_ = 0;
    const auto record = contentsOf(writable_);
    ASSERT_FALSE(record.empty());

    bubble_settings s = settings();
    s.start_scene = BUBBLE_START_DEMO;
    create(s);
    std::vector<BotDemo::Event> events;
    ASSERT_EQ(desktopextras::followDemo(game_, 3, [&](const BotDemo::Event& e) { events.push_back(e); }), BUBBLE_OK);

    // Level 1's briefing on the map, then the play screen, with no touch of the host's.
    ASSERT_TRUE(until([] { return findInScene<LevelConfirmLayer>() != nullptr; }, 5));
    EXPECT_EQ(levelShown(), 1);
    ASSERT_TRUE(until([] { return playLayer() != nullptr; }, 10));
    EXPECT_EQ(desktopextras::screenName(game_), "play");
    // A touch of the host's is not the player's here: the bot has the fingers.
    EXPECT_EQ(bubble_touch(game_, BUBBLE_TOUCH_DOWN, 1, 375, 1200), BUBBLE_OK);
    EXPECT_EQ(bubble_back(game_), BUBBLE_OK);
    ASSERT_TRUE(until([] { return LevelData::getInstance()->getScore() > 0; }, 60)) << "no shot of the bot's scored";
    ASSERT_TRUE(until([] { return playLayer() && playLayer()->getGameState() == GAME_STATE_RESULT; }, 300))
        << "level 1 never ended";
    // The bot sees the result panel before the frame after it.
    ASSERT_TRUE(until([&] { return !events.empty(); }, 0.1));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].stopped) << events[0].reason;
    EXPECT_EQ(events[0].result.level, 1);
    EXPECT_EQ(events[0].result.seed, 3u);
    EXPECT_TRUE(events[0].result.finished);
    EXPECT_GT(events[0].result.shots, 0);
    EXPECT_EQ(events[0].result.score, LevelData::getInstance()->getScore());

    // After a moment on the result, level 2's briefing, the hearts full again, and its play.
    ASSERT_TRUE(until([] { return findInScene<LevelConfirmLayer>() != nullptr; }, 10));
    EXPECT_EQ(levelShown(), 2);
    EXPECT_EQ(int(GameData::getInstance()->getPlayerHeart().getValue()), GameData::kMaxHearts);
    ASSERT_TRUE(until([] { return playLayer() != nullptr && LevelData::getInstance()->getScore() > 0; }, 60));
    EXPECT_EQ(levelShown(), 2);

    ASSERT_EQ(bubble_destroy(game_), BUBBLE_OK);
    game_ = 0;
    EXPECT_EQ(contentsOf(writable_), record) << "the demo wrote into the player's folder";
}

TEST_F(EmbedDemoTest, BadDemoSettingsAreRefusedWithTheirStatus) {
    struct Case {
        const char* name;
        int startScene, startLevel, status;
    };
    const Case cases[] = {
        {"a demo from level 71", BUBBLE_START_DEMO, 71, BUBBLE_ERR_BAD_ARGUMENT},
        {"a demo from level -1", BUBBLE_START_DEMO, -1, BUBBLE_ERR_BAD_ARGUMENT},
        {"a negative start scene", -1, 0, BUBBLE_ERR_BAD_ARGUMENT},
    };
    for (const Case& c : cases) {
        bubble_settings s = settings();
        s.start_scene = c.startScene;
        s.start_level = c.startLevel;
        bubble_game game = 77;
        EXPECT_EQ(bubble_create(&s, &game), c.status) << c.name;
        EXPECT_EQ(game, 0) << c.name;
        EXPECT_STRNE(bubble_last_error(), "") << c.name;
    }
    EXPECT_FALSE(fs::exists(writable_)) << "a refused demo made the player's folder";

    // Only a demo has levels to follow.
    create();
    EXPECT_EQ(desktopextras::followDemo(game_, 1, nullptr), BUBBLE_ERR_BAD_ARGUMENT);
}

TEST_F(EmbedDemoTest, ADemoFromALaterLevelStartsThere) {
    bubble_settings s = settings();
    s.start_scene = BUBBLE_START_DEMO;
    s.start_level = 5;
    create(s);
    ASSERT_TRUE(until([] { return playLayer() != nullptr; }, 10));
    EXPECT_EQ(levelShown(), 5);
    EXPECT_FALSE(fs::exists(writable_)) << "the demo made the player's folder";
}
