#include "app/Commands.h"

#include "app/CommonOptions.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSdlEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureDecoder.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "gameplay/level/LevelData.h"
#include "play/GameLayer.h"
#include "bot/PlayBot.h"
#include "guide/GuideManager.h"
#include "screens/GameSingletons.h"
#include "platform/DesktopHost.h"
#include "platform/RecordingHost.h"
#include "progress/GameData.h"
#include "screens/BubbleApp.h"
#include "screens/ChooseLevelScene.h"
#include "screens/ExitConfirm.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/WebDialog.h"
#include "ui/PanelTags.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kLevelCount = 70;
// Virtual seconds: the first level takes the bot well under this.
constexpr double kDemoPlayLimitSeconds = 600;
// In the window, people watch: the briefing and the result stay up a moment.
constexpr double kWindowBriefingSeconds = 1.5;
constexpr double kWindowResultSeconds = 3;

bool runUntil(eng::testing::Harness& harness, const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += eng::testing::Harness::kFrame) {
        if (done()) return true;
        harness.runFrames(1);
    }
    return done();
}

LevelConfirmLayer* openBriefing(eng::testing::Harness& harness) {
    eng::Scene* scene = harness.runningScene();
    return scene ? dynamic_cast<LevelConfirmLayer*>(scene->getChildByTag(TAG_PANEL)) : nullptr;
}

GameLayer* playLayer(eng::testing::Harness& harness) {
    auto* scene = dynamic_cast<GameScene*>(harness.runningScene());
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child.get())) return layer;
    return nullptr;
}

// From the open briefing: a moment to read it, start, the loading screen, play by the bot up to
// the result. Empty reason when the game ran, whether or not the bot finished the level.
std::string playFromBriefing(eng::testing::Harness& harness, double readSeconds, unsigned seed,
                             PlayBot::Result& result) {
    LevelConfirmLayer* briefing = nullptr;
    if (!runUntil(harness, [&] { return (briefing = openBriefing(harness)) != nullptr; }, 5))
        return "the level's briefing did not open";
    if (readSeconds > 0) harness.advance(readSeconds);
    if (!(briefing = openBriefing(harness))) return "the level's briefing closed by itself";
    eng::MenuItem* start = briefing->getStartButton();
    const eng::Size size = start->getContentSize();
    std::srand(seed);
    harness.tap(start->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    GameLayer* layer = nullptr;
    if (!runUntil(harness, [&] { return (layer = playLayer(harness)) != nullptr; }, 5))
        return "the play screen did not come up";
    PlayBot bot(harness);
    result = bot.play(layer, kDemoPlayLimitSeconds);
    result.seed = seed;
    return "";
}

// The game as a player meets it — the map opening the level's briefing, start, the loading
// screen, play by the bot and the result — on the virtual clock. Empty reason when the game ran,
// whether or not the bot finished the level.
std::string playDemo(const Options& options, int levelIndex, PlayBot::Result& result) {
    eng::testing::Harness harness;
    Options demoOptions = options;
    // A demo must not spend the player's hearts: it plays on the harness's throwaway record.
    demoOptions.dataDir.clear();
    applyCommonOptions(demoOptions);
    RecordingHost host;
    Host::setCurrent(&host);
    resetGameSingletons();
    // The bot plays alone; the tutorial would wait for its own taps.
    GuideManager::getInstance()->setIsGuideOpened(false);

    std::string reason;
    {
        BubbleApp app;
        app.setStartLevel(levelIndex);
        app.onLaunch();
        reason = playFromBriefing(harness, 0, options.seed, result);
        // The scenes go while the game's singletons and the host are still there.
        eng::Director::getInstance()->reset();
    }
    resetGameSingletons();
    Host::setCurrent(nullptr);
    return reason;
}

int runHeadlessDemo(const Options& options) {
    const int level = options.level > 0 ? options.level : 1;
    if (level > kLevelCount) {
        std::fprintf(stderr, "bubble: --level must be from 1 to %d\n", kLevelCount);
        return 2;
    }
    std::printf("bubble: no display to open a window on; running a headless demo instead (the bot plays level %d)\n",
                level);
    std::fflush(stdout);
    PlayBot::Result result;
    const std::string reason = playDemo(options, level - 1, result);
    if (!reason.empty()) {
        std::fprintf(stderr, "bubble: headless demo failed: %s\n", reason.c_str());
        return 1;
    }
    if (result.finished)
        std::printf("bubble: demo over: level %d %s with %d points and %d stars after %d shots in %.0f s of play\n",
                    result.level, result.won ? "won" : "lost", result.score, result.stars, result.shots, result.seconds);
    else
        std::printf("bubble: demo over: level %d still running after %.0f s of play (%d points, %d shots)\n",
                    result.level, result.seconds, result.score, result.shots);
    std::fflush(stdout);
    return 0;
}

void printResult(const PlayBot::Result& result) {
    if (result.finished)
        std::printf("bubble: demo: level %d %s with %d points and %d stars after %d shots\n", result.level,
                    result.won ? "won" : "lost", result.score, result.stars, result.shots);
    else
        std::printf("bubble: demo: level %d still running after %.0f s of play\n", result.level, result.seconds);
    std::fflush(stdout);
}

// The bot plays in the window, level after level, through the same touches a player gives, on a
// throwaway record (the player's hearts and progress stay as they are), until the window closes.
eng::Ptr<eng::Label> statsCorner();

int runWindowDemo(eng::Window& window, const Options& options, eng::FrameStats* stats) {
    eng::testing::Harness harness; // a fresh engine, the throwaway record, frames run one by one
    Options demoOptions = options;
    demoOptions.dataDir.clear();
    applyCommonOptions(demoOptions);
    eng::AudioEngine::setCurrent(std::make_unique<eng::AudioSdlEngine>());
    DesktopHost host{DesktopHost::Settings{}};
    Host::setCurrent(&host);
    resetGameSingletons();
    GuideManager::getInstance()->setIsGuideOpened(false);
    if (stats) window.setStats(stats, statsCorner());

    int status = 0;
    {
        BubbleApp app;
        int level = options.level > 0 ? options.level : 1;
        app.setStartLevel(level - 1);
        app.onLaunch();
        window.followFrames();
        try {
            for (unsigned seed = options.seed;; ++seed) {
                PlayBot::Result result;
                const std::string reason = playFromBriefing(harness, kWindowBriefingSeconds, seed, result);
                if (!reason.empty()) {
                    std::fprintf(stderr, "bubble: demo stopped: %s\n", reason.c_str());
                    status = 1;
                    break;
                }
                printResult(result);
                harness.advance(kWindowResultSeconds);
                // On to the next level's briefing on the map, hearts refilled.
                level = level % kLevelCount + 1;
                GameData* record = GameData::getInstance();
                record->fillHeart();
                record->setCurrentLevel(level - 1);
                record->setEnterLevelDirectly(true);
                eng::Director::getInstance()->replaceScene(ChooseLevelScene::create());
            }
        } catch (const eng::Window::Closed&) {
            // The player closed the window: the demo is over.
        }
        eng::Director::getInstance()->reset();
    }
    // The corner's text goes with the harness's fonts; the timing goes on to the summary.
    if (stats) window.setStats(stats, nullptr);
    resetGameSingletons();
    Host::setCurrent(nullptr);
    return status;
}

// Frame times in the top-left corner of the design area.
eng::Ptr<eng::Label> statsCorner() {
    auto label = eng::Label::createWithSystemFont("", "Arial", 20);
    if (!label) return nullptr;
    label->setAnchorPoint(eng::Vec2(0, 1));
    label->setPosition(eng::Vec2(8, eng::Director::kDesignHeight - 6));
    label->setTextColor(eng::Color4B(255, 255, 120, 255));
    return label;
}

} // namespace

int runPlayCommand(const Options& options) {
    if (options.level > 0) {
        if (const std::string problem = unplayableLevelReason(options); !problem.empty()) {
            std::fprintf(stderr, "bubble: %s\n", problem.c_str());
            return 1;
        }
    }
    if (!eng::Window::isDisplayAvailable()) return runHeadlessDemo(options);
    applyCommonOptions(options);

    std::string error;
    auto window = eng::Window::open(BubbleApp::kViewName, eng::Window::kDefaultWidth, eng::Window::kDefaultHeight, error);
    if (!window) {
        std::fprintf(stderr, "bubble: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    // Pictures decode ahead of their first draw, so a new screen comes up without a long frame.
    eng::PictureDecoder::start();
    std::unique_ptr<eng::FrameStats> stats;
    if (options.stats) {
        stats = std::make_unique<eng::FrameStats>();
        std::printf("bubble: drawing on the %s path\n", eng::renderPathName(window->path()));
        std::fflush(stdout);
    }
    auto finish = [&](int status) {
        eng::PictureDecoder::stop();
        if (stats) {
            window->setStats(nullptr, nullptr);
            std::printf("%s", stats->summary().c_str());
            std::fflush(stdout);
        }
        return status;
    };
    if (options.demo) {
        const int status = runWindowDemo(*window, options, stats.get());
        return finish(status);
    }
    if (stats) window->setStats(stats.get(), statsCorner());
    eng::AudioEngine::setCurrent(std::make_unique<eng::AudioSdlEngine>());

    DesktopHost::Settings hostSettings;
    hostSettings.sandboxStore = options.sandboxStore;
    DesktopHost host(hostSettings);
    host.setExitConfirm(showExitConfirm);
    host.setWebDialog(showWebDialogPanel);
    host.setCommentDialog(showRatingDialogPanel);
    Host::setCurrent(&host);

    BubbleApp app;
    app.setConfigUrl(options.configUrl);
    if (options.level > 0) app.setStartLevel(options.level - 1);
    const int status = window->run(&app);

    // The scene goes first: its overlays belong to the host.
    eng::Director::getInstance()->reset();
    // Before the engine's own statics go: the configuration manager cancels its downloads
    // on the HTTP client, which must still be alive then (else leaving hangs at exit).
    resetGameSingletons();
    Host::setCurrent(nullptr);
    eng::AudioEngine::shutdown();
    return finish(status);
}
