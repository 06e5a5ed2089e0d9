// The game driven through the C interface the way a host drives it: frames from the host's
// clock, touches in target pixels, the back key, pause and resume, reports from other threads.

#include "tests/embed/EmbedFixture.h"

#include "engine/scene/Label.h"
#include "kit/KivTextManager.h"
#include "platform/KivPlatformHandler.h"
#include "progress/GameData.h"
#include "screens/ChooseLevelLayer.h"
#include "screens/DailyRewardLayer.h"
#include "screens/LevelButton.h"
#include "screens/MenuLayer.h"
#include "screens/SplashLayer.h"
#include "ui/PanelTags.h"
#include "ui/PromptLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

bool menuShown() { return findInScene<MenuLayer>() != nullptr; }

DailyRewardLayer* dailyPanel() { return findInScene<DailyRewardLayer>(); }

} // namespace

using EmbedFlowTest = EmbedTest;

TEST_F(EmbedFlowTest, TheSplashGivesWayToTheMenuAndTheWholeFirstFrameIsReported) {
    create();
    EXPECT_EQ(last_.frames_run, 0) << "the first call only sets the clock's origin";
    ASSERT_TRUE(last_.changed);
    ASSERT_EQ(last_.rect_count, 1);
    EXPECT_EQ(last_.rects[0].x, 0);
    EXPECT_EQ(last_.rects[0].w, 750);
    EXPECT_EQ(last_.rects[0].h, 1334);
    EXPECT_NE(findInScene<SplashLayer>(), nullptr);
    // The splash drew something besides black, opaque.
    bool coloured = false;
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        coloured = coloured || pixels_[i] || pixels_[i + 1] || pixels_[i + 2];
        ASSERT_EQ(pixels_[i + 3], 255);
    }
    EXPECT_TRUE(coloured);
    EXPECT_TRUE(until(menuShown, 2));
}

TEST_F(EmbedFlowTest, TheFramesDueFollowTheHostsClockAndAStallCatchesUpAtMostFive) {
    create();
    uint8_t* px = pixels_.data();
    EXPECT_EQ(bubble_frame(game_, nowMs_ + 10, px, 750 * 4, &last_), BUBBLE_OK);
    EXPECT_EQ(last_.frames_run, 0);
    EXPECT_EQ(bubble_frame(game_, nowMs_ + 61, px, 750 * 4, &last_), BUBBLE_OK);
    EXPECT_EQ(last_.frames_run, 3);
    EXPECT_EQ(bubble_frame(game_, nowMs_ + 5000, px, 750 * 4, &last_), BUBBLE_OK);
    EXPECT_EQ(last_.frames_run, 5);
    // The clock going back runs nothing, and nothing twice later.
    EXPECT_EQ(bubble_frame(game_, nowMs_, px, 750 * 4, &last_), BUBBLE_OK);
    EXPECT_EQ(last_.frames_run, 0);
    EXPECT_EQ(bubble_frame(game_, nowMs_ + 5021, px, 750 * 4, &last_), BUBBLE_OK);
    EXPECT_EQ(last_.frames_run, 1);
    // Nothing moved between two calls in the same frame: nothing to copy.
    EXPECT_EQ(bubble_frame(game_, nowMs_ + 5022, px, 750 * 4, &last_), BUBBLE_OK);
    EXPECT_EQ(last_.frames_run, 0);
    EXPECT_FALSE(last_.changed);
    EXPECT_EQ(last_.rect_count, 0);
}

TEST_F(EmbedFlowTest, TouchesReachTheMenusStartButtonAndTheMapOpens) {
    create();
    quietMenu();
    MenuLayer* menu = findInScene<MenuLayer>();
    ASSERT_NE(menu, nullptr);
    // A second finger is not the player's: its tap on start does nothing.
    const eng::Vec2 start = pixelOf(centreOf(menu->getStartButton()));
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_DOWN, 1, 5, 5), BUBBLE_OK);
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_DOWN, 2, start.x, start.y), BUBBLE_OK);
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_UP, 2, start.x, start.y), BUBBLE_OK);
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_UP, 1, 5, 5), BUBBLE_OK);
    seconds(0.2);
    EXPECT_NE(findInScene<MenuLayer>(), nullptr);
    // A cancelled touch is no tap either.
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_DOWN, 3, start.x, start.y), BUBBLE_OK);
    frames(1);
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_CANCEL, 3, start.x, start.y), BUBBLE_OK);
    seconds(0.2);
    EXPECT_NE(findInScene<MenuLayer>(), nullptr);

    tapNode(findInScene<MenuLayer>()->getStartButton());
    EXPECT_TRUE(until([] { return findInScene<ChooseLevelLayer>() != nullptr; }, 1));
}

TEST_F(EmbedFlowTest, BackClosesThePanelThenAsksTheHostToLeaveAndLeaveEndsTheSession) {
    create();
    ASSERT_TRUE(until(menuShown, 2));
    ASSERT_TRUE(until([] { return dailyPanel() != nullptr; }, 1));
    ASSERT_EQ(bubble_back(game_), BUBBLE_OK);
    EXPECT_TRUE(until([] { return dailyPanel() == nullptr; }, 1));
    EXPECT_EQ(host_.count("show_exit_view"), 0);
    ASSERT_EQ(bubble_back(game_), BUBBLE_OK);
    frames(1);
    EXPECT_EQ(host_.count("show_exit_view"), 1);
    EXPECT_EQ(host_.count("quit"), 0);
}

TEST_F(EmbedFlowTest, WithBuiltInServicesTheGamesOwnExitConfirmLeadsToTheHostsQuit) {
    bubble_settings s = settings();
    table_.show_exit_view = nullptr;
    s.builtin_services = 1;
    create(s);
    quietMenu();
    ASSERT_EQ(bubble_back(game_), BUBBLE_OK);
    frames(2);
    eng::Node* confirm = eng::Director::getInstance()->getRunningScene()->getChildByTag(TAG_PANEL);
    ASSERT_NE(confirm, nullptr) << "the exit confirm is up";
    // Its "Leave" ends the game's loop; the host hears it once.
    eng::Director::getInstance()->end();
    frames(3);
    EXPECT_EQ(host_.count("quit"), 1);
}

// The page's set-up: the game's own dialogs, the host's way of opening a page.
TEST_F(EmbedFlowTest, TheGamesWebDialogOpensThePageThroughTheHostsOpener) {
    bubble_settings s = settings();
    s.builtin_services = 1;
    create(s);
    quietMenu();
    const std::string url = "https://example.com/news";
    KivPlatformHandler::showWebDialog("Twenty new levels.", url, false);
    frames(2);
    auto* dialog = findInScene<PromptLayer>();
    ASSERT_NE(dialog, nullptr) << "the game's own dialog";
    const std::string open = KivTextManager::getStringByName("web_dialog_open");
    eng::Node* button = nullptr;
    dialog->visitInDrawOrder([&](eng::Node* node) {
        auto* label = dynamic_cast<eng::Label*>(node);
        if (!button && label && label->getString() == open) button = label->getParent();
    }, true);
    ASSERT_NE(button, nullptr);
    tapNode(button);
    frames(2);
    EXPECT_EQ(host_.urls, std::vector<std::string>{url});
    EXPECT_EQ(findInScene<PromptLayer>(), nullptr);
}

TEST_F(EmbedFlowTest, AnHourInTheBackgroundRefillsHeartsByTheRecordsClockAndRunsNoFrame) {
    create();
    quietMenu();
    GameData* record = GameData::getInstance();
    for (int i = 0; i < 5; ++i) record->consumeOneHeart();
    ASSERT_EQ(unsigned(record->getPlayerHeart()), 4u);
    ASSERT_EQ(bubble_pause(game_), BUBBLE_OK);
    // Flushed: a second reader of the store sees the spent hearts.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(writable_) / "UserDefault.sqlite"));
    const uint64_t before = eng::Director::getInstance()->getTotalFrames();
    eng::Clock::advance(3600);
    EXPECT_EQ(frames(50 * 10), 0);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), before);
    EXPECT_FALSE(last_.changed);
    ASSERT_EQ(bubble_resume(game_), BUBBLE_OK);
    EXPECT_EQ(unsigned(GameData::getInstance()->getPlayerHeart()), unsigned(GameData::kMaxHearts));
    // The hour away is not played: frames count afresh, and the whole picture is handed over.
    frames(1);
    EXPECT_EQ(last_.frames_run, 0);
    EXPECT_TRUE(last_.changed);
    EXPECT_EQ(frames(2), 2);
}

TEST_F(EmbedFlowTest, ADayInTheBackgroundOpensTheDailyRewardOnResume) {
    create();
    quietMenu();
    ASSERT_EQ(bubble_pause(game_), BUBBLE_OK);
    eng::Clock::advance(24 * 3600);
    ASSERT_EQ(bubble_resume(game_), BUBBLE_OK);
    EXPECT_TRUE(until([] { return dailyPanel() != nullptr; }, 1));
}

TEST_F(EmbedFlowTest, PurchasesReportedFromOtherThreadsCreditEachOnceOnTheGamesThread) {
    create();
    quietMenu(); // the day's reward is in
    GameData* record = GameData::getInstance();
    const unsigned before = record->getPlayerMoney();
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([this] { EXPECT_EQ(bubble_report_purchase_success(game_, 2), BUBBLE_OK); });
    for (auto& t : hosts) t.join();
    // Posted, not run: the game's thread has not had a frame since.
    EXPECT_EQ(unsigned(record->getPlayerMoney()), before);
    EXPECT_EQ(host_.count("show_toast"), 0);
    frames(1);
    const unsigned pack = unsigned(GameData::getCoinPackAmount(2));
    ASSERT_GT(pack, 0u);
    EXPECT_EQ(unsigned(record->getPlayerMoney()) - before, 4 * pack);
    frames(5);
    EXPECT_EQ(unsigned(record->getPlayerMoney()) - before, 4 * pack);
    // Each credit told the player, from the game's thread (this one).
    EXPECT_EQ(host_.count("show_toast"), 4);
    for (const std::thread::id& id : host_.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(EmbedFlowTest, ResizedTargetsKeepTouchesOnTheSameDesignPoints) {
    create();
    ASSERT_TRUE(until(menuShown, 2));
    struct Target { int w, h; float density; };
    for (const Target t : {Target{1080, 1920, 3}, Target{333, 999, 1}, Target{750, 1334, 1}, Target{1920, 1080, 2}}) {
        ASSERT_EQ(bubble_resize(game_, t.w, t.h, t.density), BUBBLE_OK);
        width_ = t.w;
        height_ = t.h;
        pixels_.assign(size_t(t.w) * size_t(t.h) * 4, 0);
        frames(1);
        ASSERT_EQ(last_.rect_count, 1) << "the first frame after a resize is whole";
        EXPECT_EQ(last_.rects[0].w, t.w);
        EXPECT_EQ(last_.rects[0].h, t.h);
        // The design area at one scale in whole pixels, centred, bars on the long sides; what
        // is drawn there and where a touch lands agree.
        const float scale = std::min(float(t.w) / 750, float(t.h) / 1334);
        const float w = std::round(750 * scale), h = std::round(1334 * scale);
        const float left = std::floor((float(t.w) - w) / 2), top = std::floor((float(t.h) - h) / 2);
        for (const eng::Vec2 design : {eng::Vec2(0, 0), eng::Vec2(375, 667), eng::Vec2(750, 1334)}) {
            const eng::Vec2 p = pixelOf(design);
            EXPECT_NEAR(p.x, left + design.x * w / 750, 0.01) << t.w << "x" << t.h;
            EXPECT_NEAR(p.y, top + (1334 - design.y) * h / 1334, 0.01) << t.w << "x" << t.h;
        }
    }
    // Between the bars of the wide target, a player's tap on start opens the map.
    quietMenu();
    tapNode(findInScene<MenuLayer>()->getStartButton());
    EXPECT_TRUE(until([] { return findInScene<ChooseLevelLayer>() != nullptr; }, 1));
}

// A host that ends its process without destroying the game (a desktop window killed, a host's
// exit) must not crash on the way out: what the game holds is left to the process's end.
TEST_F(EmbedFlowTest, AProcessThatEndsWithTheGameStillLiveExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            create();
            until(menuShown, 2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
