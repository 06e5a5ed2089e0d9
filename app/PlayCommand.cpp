#include "app/Commands.h"

#include "app/CommonOptions.h"
#include "app/WindowHost.h"
#include "embed/DesktopExtras.h"
#include "embed/bubble_embed.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RecentPictures.h"
#include "engine/scene/Label.h"
#include "engine/testing/Harness.h"
#include "bot/BotDemo.h"
#include "screens/GameSingletons.h"
#include "platform/RecordingHost.h"
#include "screens/BubbleApp.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kLevelCount = 70;

eng::Ptr<eng::Label> statsCorner();
// Virtual seconds: the first level takes the bot well under this.
constexpr double kDemoPlayLimitSeconds = 600;
// Decoded pixels of released pictures the window keeps: the map's and a level's screens.
constexpr size_t kRecentPictureBytes = size_t(48) << 20;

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

    std::string reason;
    {
        BubbleApp app;
        app.setStartLevel(levelIndex);
        app.onLaunch();
        BotDemo demo(levelIndex, options.seed, BotDemo::Timing{0, 0, kDemoPlayLimitSeconds});
        bool over = false;
        demo.setListener([&](const BotDemo::Event& event) {
            over = true;
            if (event.stopped) reason = event.reason;
            else result = event.result;
        });
        for (demo.beforeFrame(); !over; demo.beforeFrame()) harness.runFrames(1);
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

// The game's settings for a window of the desktop: the command line's folders, language and
// device, the window's size, pixels and sound, the desktop's own stand-ins for the host's services.
bubble_settings windowSettings(const Options& options, const WindowHost& window, const std::string& assets,
                               const std::string& writable, const bubble_host_callbacks* callbacks) {
    bubble_settings s;
    bubble_settings_init(&s);
    s.assets_dir = assets.c_str();
    s.writable_dir = writable.c_str();
    s.language = options.lang.empty() ? nullptr : options.lang.c_str();
    s.device_kind = options.ipad ? BUBBLE_DEVICE_TABLET : BUBBLE_DEVICE_PHONE;
    s.config_url = options.configUrl.empty() ? nullptr : options.configUrl.c_str();
    s.sandbox_store = options.sandboxStore;
    s.builtin_services = 1;
    s.start_level = options.level > 0 ? options.level : 0;
    s.callbacks = callbacks;
    window.describe(s);
    return s;
}

std::string assetsFolder(const Options& options) { return options.assetsDir.empty() ? BUBBLE_RESOURCES_DIR : options.assetsDir; }

// A game of the embedding interface in the window, with the frame-time corner when asked.
class WindowGame {
public:
    WindowGame(WindowHost& window, eng::FrameStats* stats) : window_(window), stats_(stats) {
        callbacks_.user = this;
        callbacks_.quit = [](void* self) { static_cast<WindowGame*>(self)->quit_ = true; };
    }
    ~WindowGame() {
        if (!game_) return;
        window_.attach(0);
        window_.setStats(stats_, nullptr);
        desktopextras::setOverlay(game_, nullptr);
        corner_ = nullptr;
        bubble_destroy(game_);
    }
    const bubble_host_callbacks* callbacks() const { return &callbacks_; }
    bool start(const bubble_settings& settings) {
        if (bubble_create(&settings, &game_) != BUBBLE_OK) {
            std::fprintf(stderr, "bubble: the game did not start: %s\n", bubble_last_error());
            return false;
        }
        window_.attach(game_);
        if (stats_) {
            corner_ = statsCorner();
            desktopextras::setOverlay(game_, corner_);
        }
        window_.setStats(stats_, corner_.get());
        return true;
    }
    bool quitAsked() const { return quit_; }
    bubble_game handle() const { return game_; }

private:
    WindowHost& window_;
    eng::FrameStats* stats_;
    bubble_host_callbacks callbacks_{};
    bubble_game game_ = 0;
    eng::Ptr<eng::Label> corner_;
    bool quit_ = false;
};

std::string playerFolder(const Options& options) {
    return options.dataDir.empty() ? eng::FileUtils::getInstance()->getWritablePath() : options.dataDir;
}

int runWindowGame(WindowHost& window, const Options& options, eng::FrameStats* stats) {
    const std::string assets = assetsFolder(options);
    WindowGame game(window, stats);
    if (!game.start(windowSettings(options, window, assets, playerFolder(options), game.callbacks()))) return 1;
    window.run([&] { return game.quitAsked(); });
    return 0;
}

// The bot plays in the window, level after level, through the same touches a player gives, on a
// throwaway record (the player's hearts and progress stay as they are), until the window closes:
// the interface's demo, shown by the same window host as a game.
int runWindowDemo(WindowHost& window, const Options& options, eng::FrameStats* stats) {
    const std::string assets = assetsFolder(options);
    WindowGame game(window, stats);
    bubble_settings settings = windowSettings(options, window, assets, playerFolder(options), game.callbacks());
    settings.start_scene = BUBBLE_START_DEMO;
    if (!game.start(settings)) return 1;
    int status = 0;
    desktopextras::followDemo(game.handle(), options.seed, [&status](const BotDemo::Event& event) {
        if (!event.stopped) {
            printResult(event.result);
            return;
        }
        std::fprintf(stderr, "bubble: demo stopped: %s\n", event.reason.c_str());
        status = 1;
    });
    window.run([&] { return status != 0 || game.quitAsked(); });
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
    std::string error;
    auto window = WindowHost::open(BubbleApp::kViewName, WindowHost::kDefaultWidth, WindowHost::kDefaultHeight, error);
    if (!window) {
        std::fprintf(stderr, "bubble: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    // Pictures decode ahead of their first draw, so a new screen comes up without a long frame.
    eng::PictureDecoder::start();
    // A screen that comes back (the map after each level) keeps its pictures decoded.
    eng::RecentPictures::setBudget(kRecentPictureBytes);
    std::unique_ptr<eng::FrameStats> stats;
    if (options.stats) {
        stats = std::make_unique<eng::FrameStats>();
        std::printf("bubble: drawing on the %s path\n", eng::renderPathName(window->path()));
        std::fflush(stdout);
    }
    const int status = options.demo ? runWindowDemo(*window, options, stats.get()) : runWindowGame(*window, options, stats.get());
    eng::PictureDecoder::stop();
    if (stats) {
        std::printf("%s", stats->summary().c_str());
        std::fflush(stdout);
    }
    return status;
}
