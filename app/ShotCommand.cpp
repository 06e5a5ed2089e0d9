#include "app/Commands.h"

#include "app/CommonOptions.h"
#include "app/EditorSettings.h"
#include "app/FlatPicture.h"
#include "embed/ThrowawayRecord.h"
#include "app/TestScene.h"
#include "config/KivConfigManager.h"
#include "editor/EditorScene.h"
#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThread.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "panels/GameOverLayer.h"
#include "guide/GuideManager.h"
#include "screens/GameSingletons.h"
#include "kit/KivTools.h"
#include "platform/DesktopHost.h"
#include "progress/GameData.h"
#include "screens/BubbleApp.h"
#include "screens/ChooseLevelScene.h"
#include "screens/DailyRewardLayer.h"
#include "screens/ExitConfirm.h"
#include "screens/GameScene.h"
#include "screens/HeartLayer.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/LoadingScene.h"
#include "screens/MenuLayer.h"
#include "screens/MenuScene.h"
#include "screens/SettingLayer.h"
#include "screens/StarBoxLayer.h"
#include "screens/WXSharePanel.h"
#include "screens/PetLayer.h"
#include "screens/StoreLayer.h"
#include "screens/ValuePackLayer.h"
#include "ui/PanelTags.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace {

using eng::Director;

// Runs frames until `done` holds, for at most `seconds`.
bool advanceUntil(eng::HeadlessLoop& loop, const std::function<bool()>& done, double seconds) {
    // Time is counted in frame intervals, not by a clock, so the limit is a fixed number of
    // frames. `done` is asked before each frame, so a condition that already holds costs none.
    for (double t = 0; t < seconds && !done(); t += Director::kDefaultAnimationInterval) loop.runFrames(1);
    // Asked once more because the loop can also end on the time limit, and the last frame may have
    // met the condition.
    return done();
}

// The one frame lets the director carry out the switch; callers ask for the running scene right
// afterwards and expect the new one.
void showScene(eng::HeadlessLoop& loop, eng::Ptr<eng::Scene> scene) {
    Director::getInstance()->replaceScene(std::move(scene));
    loop.runFrames(1);
}

// An empty slot and a slot holding another kind of panel both give false, since the cast of either
// yields null. A scene must be running.
template <class Panel>
bool panelOnTop() {
    return dynamic_cast<Panel*>(Director::getInstance()->getRunningScene()->getChildByTag(TAG_PANEL)) != nullptr;
}

// Looks at direct children only and returns the first menu found, or null. The scene keeps
// ownership, so the pointer is good only while that scene lives.
MenuLayer* runningMenu() {
    auto* scene = Director::getInstance()->getRunningScene();
    for (const auto& child : scene->getChildren())
        if (auto* menu = dynamic_cast<MenuLayer*>(child.get())) return menu;
    return nullptr;
}

// The menu as a player sees it who has already been here today: no daily reward over it.
bool showReturningPlayersMenu(eng::HeadlessLoop& loop) {
    // Must be stored before the menu is created, or the menu would treat this as the day's first
    // visit and open the reward.
    GameData::getInstance()->setLastLogonDaysFrom1970(KivTools::kivGetMillisecond() / MenuLayer::kMillisecondsPerDay);
    showScene(loop, MenuScene::create());
    return runningMenu() != nullptr;
}

// The returning player's menu with `panel` opened over it in its slot.
bool showOverMenu(eng::HeadlessLoop& loop, eng::Ptr<eng::Node> panel, int zOrder, int tag) {
    // The caller's create() has already run by now, so the panel is built while the previous scene
    // is still showing. A panel that could not be created counts as a failed preparation.
    if (!showReturningPlayersMenu(loop) || !panel) return false;
    Director::getInstance()->getRunningScene()->addChild(std::move(panel), zOrder, tag);
    return true;
}

bool showPlay(eng::HeadlessLoop& loop, int level) {
    LevelData::getInstance()->setLevel(level);
    showScene(loop, LoadingScene::create());
    return advanceUntil(loop, [] { return dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene()) != nullptr; }, 3);
}

// Brings the game from its launch to the moment a shot of `scene` starts counting its seconds;
// false when it did not get there. The splash always runs first, as it loads the sheet every
// later panel draws from.
using Preparation = std::function<bool(eng::HeadlessLoop&, int level)>;

const std::map<std::string, Preparation>& gamePreparations() {
    static const std::map<std::string, Preparation> preparations{
        {"splash", [](eng::HeadlessLoop&, int) { return true; }},
        {"menu", [](eng::HeadlessLoop& loop, int) { return showReturningPlayersMenu(loop); }},
        {"daily", [](eng::HeadlessLoop& loop, int) {
             showScene(loop, MenuScene::create()); // a new player's first visit opens it by itself
             return advanceUntil(loop, [] { return panelOnTop<DailyRewardLayer>(); }, 1);
         }},
        {"settings", [](eng::HeadlessLoop& loop, int) {
             if (!showReturningPlayersMenu(loop)) return false;
             runningMenu()->onSetting(nullptr);
             return panelOnTop<SettingLayer>();
         }},
        {"share", [](eng::HeadlessLoop& loop, int) {
             if (!showReturningPlayersMenu(loop)) return false;
             WXSharePanel::showSharePanel();
             return panelOnTop<WXSharePanel>();
         }},
        {"map", [](eng::HeadlessLoop& loop, int) { showScene(loop, ChooseLevelScene::create()); return true; }},
        {"briefing", [](eng::HeadlessLoop& loop, int level) {
             GameData::getInstance()->setCurrentLevel(level);
             GameData::getInstance()->setEnterLevelDirectly(true);
             showScene(loop, ChooseLevelScene::create());
             return advanceUntil(loop, [] {
                 auto* scene = Director::getInstance()->getRunningScene();
                 return dynamic_cast<LevelConfirmLayer*>(scene->getChildByTag(TAG_PANEL)) != nullptr;
             }, 5);
         }},
        {"hearts", [](eng::HeadlessLoop& loop, int) {
             // Four hearts spent, so the panel shows its countdown and both offers.
             for (int i = 0; i < 4; ++i) GameData::getInstance()->consumeOneHeart();
             GuideManager::getInstance()->setIsGuideOpened(false); // nothing over the panel
             showScene(loop, ChooseLevelScene::create());
             Director::getInstance()->getRunningScene()->addChild(HeartLayer::create(), Z_PANEL, TAG_PANEL);
             return true;
         }},
        {"loading", [](eng::HeadlessLoop& loop, int level) {
             LevelData::getInstance()->setLevel(level);
             showScene(loop, LoadingScene::create());
             return true;
         }},
        {"pethouse", [](eng::HeadlessLoop& loop, int) { return showOverMenu(loop, PetLayer::create(), Z_PANEL, TAG_PANEL); }},
        {"store", [](eng::HeadlessLoop& loop, int) {
             return showOverMenu(loop, StoreLayer::create(), Z_STORE_PANEL, TAG_STORE_PANEL);
         }},
        {"valuepack", [](eng::HeadlessLoop& loop, int) {
             return showOverMenu(loop, ValuePackLayer::create(), Z_PANEL, TAG_PANEL);
         }},
        {"play", [](eng::HeadlessLoop& loop, int level) { return showPlay(loop, level); }},
        {"result", [](eng::HeadlessLoop& loop, int level) {
             GuideManager::getInstance()->setIsGuideOpened(false); // no tip over the panel
             if (!showPlay(loop, level)) return false;
             // A two-star win with a combo, so every row of the panel has its number.
             LevelData* played = LevelData::getInstance();
             const int score = (2 * played->getScoreToEarnThreeStars() + 2) / 3;
             played->setScore(score);
             played->setExtraAward(450);
             played->setComboCount(3);
             played->gotCombo();
             played->setIsLevelCleared(true);
             GameData::getInstance()->levelCleared(level, score, played->getEarnedStarsCount());
             Director::getInstance()->getRunningScene()->addChild(GameOverLayer::create(), Z_PANEL, TAG_PANEL);
             return true;
         }},
        {"starbox", [](eng::HeadlessLoop& loop, int) {
             auto chest = StarBoxLayer::create();
             if (chest) chest->setBoxIndex(0);
             return showOverMenu(loop, chest, Z_PANEL, TAG_PANEL);
         }},
        {"exit", [](eng::HeadlessLoop& loop, int) {
             if (!showReturningPlayersMenu(loop)) return false;
             showExitConfirm();
             return Director::getInstance()->getRunningScene()->getChildByTag(TAG_PANEL) != nullptr;
         }},
    };
    return preparations;
}

// The editor's session for the shot of its scene; it goes when the shot is done.
std::unique_ptr<EditorSession>& shotEditorSession() {
    static std::unique_ptr<EditorSession> session;
    return session;
}

// "editor": the level as it is; "editor-check": with the check's numbers over it, once the
// personas have played (--runs K games each, --jobs J workers).
bool showEditor(eng::HeadlessLoop& loop, const Options& options, bool withCheck) {
    EditorSession::Settings settings;
    std::string problem;
    if (!editorSettings(options, settings, problem)) {
        std::fprintf(stderr, "bubble: %s\n", problem.c_str());
        return false;
    }
    shotEditorSession() = std::make_unique<EditorSession>(settings);
    if (withCheck) {
        if (!shotEditorSession()->startCheck()) {
            std::fprintf(stderr, "bubble: %s\n", shotEditorSession()->message().c_str());
            return false;
        }
        shotEditorSession()->check()->wait();
    }
    showScene(loop, EditorScene::create(shotEditorSession().get()));
    return true;
}

// The remote document and the pictures it names arrive in real time, for at most `seconds`,
// before the shot's own time starts: no frame runs meanwhile, so the virtual clock stands still.
bool awaitRemoteConfiguration(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    KivConfigManager* config = KivConfigManager::getInstance();
    while (config->isBusy()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        eng::HttpClient::getInstance()->dispatchResponses();
        eng::MainThread::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

constexpr double kRemoteConfigurationSeconds = 10;

// Wall clock time, used once as the starting value of the virtual clock.
int64_t realMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int runShotCommand(const Options& options) {
    if (options.out.empty()) {
        std::fprintf(stderr, "bubble: shot needs --out F.png\n");
        return 2;
    }
    const std::string sceneName = options.scene.empty() ? "splash" : options.scene;
    const auto& preparations = gamePreparations();
    const auto preparation = preparations.find(sceneName);
    const bool editor = sceneName == "editor" || sceneName == "editor-check";
    if (sceneName != "test" && !editor && preparation == preparations.end()) {
        std::string known;
        for (const auto& entry : preparations) known += entry.first + ", ";
        std::fprintf(stderr, "bubble: unknown scene '%s' (%seditor, editor-check or test)\n", sceneName.c_str(), known.c_str());
        return 2;
    }

    // Only scenes of a level need its file; a missing one would show an empty board.
    const bool showsLevel = sceneName == "briefing" || sceneName == "loading" || sceneName == "play" || sceneName == "result";
    if (options.level > 0 && showsLevel) {
        if (const std::string problem = unplayableLevelReason(options); !problem.empty()) {
            std::fprintf(stderr, "bubble: %s\n", problem.c_str());
            return 1;
        }
    }
    ThrowawayRecord freshPlayer;
    Options effective = options;
    if (effective.dataDir.empty()) {
        if (freshPlayer.path().empty()) {
            std::fprintf(stderr, "bubble: no temporary directory for a fresh player\n");
            return 1;
        }
        effective.dataDir = freshPlayer.path();
    }
    applyCommonOptions(effective);
    // The player of this shot, not whoever was loaded before in this process.
    resetGameSingletons();
    // Virtual time from now on, so the shot shows the same moment however fast the machine is.
    eng::Clock::setVirtual(realMilliseconds());
    eng::AudioSilentEngine::install();
    DesktopHost::Settings hostSettings;
    hostSettings.sandboxStore = options.sandboxStore;
    DesktopHost host(hostSettings);
    Host::setCurrent(&host);

    BubbleApp game;
    if (!options.configUrl.empty()) game.setConfigUrl(options.configUrl);
    TestSceneApp test;
    eng::Application* app = sceneName == "test" ? static_cast<eng::Application*>(&test) : &game;
    eng::HeadlessLoop loop(app);
    int status = 0;
    const int level = options.level > 0 ? options.level - 1 : GameData::getInstance()->getCurrentLevel();
    const bool launched = loop.launch();
    if (launched && app == &game && !options.configUrl.empty() && !awaitRemoteConfiguration(kRemoteConfigurationSeconds))
        std::fprintf(stderr, "bubble: the configuration at %s did not arrive within %.0f s; shot without the rest of it\n",
                     options.configUrl.c_str(), kRemoteConfigurationSeconds);
    if (!launched || (preparation != preparations.end() && !preparation->second(loop, level)) ||
        (editor && !showEditor(loop, options, sceneName == "editor-check"))) {
        std::fprintf(stderr, "bubble: the '%s' scene did not come up\n", sceneName.c_str());
        status = 1;
    } else {
        loop.advance(options.seconds);
        auto* director = Director::getInstance();
        const eng::Size design = director->getDesignResolutionSize();
        // Drawn as a window or an embedding host draws it, so the shot is the pixels they show.
        auto picture = eng::renderAsWindow(director->getRunningScene(), design, int(std::lround(design.width)),
                                           int(std::lround(design.height)));
        std::string why = "no picture was drawn";
        if (picture && isFlatPicture(*picture)) {
            std::fprintf(stderr, "bubble: the '%s' scene drew nothing (one flat colour); are its assets there?\n",
                         sceneName.c_str());
            status = 1;
        } else if (!picture || !picture->savePng(options.out, &why)) {
            std::fprintf(stderr, "bubble: could not write '%s': %s\n", options.out.c_str(), why.c_str());
            status = 1;
        } else {
            std::printf("wrote %s (%s after %.2f s)\n", options.out.c_str(), sceneName.c_str(), options.seconds);
        }
    }
    Director::getInstance()->reset();
    shotEditorSession().reset();
    resetGameSingletons();
    Host::setCurrent(nullptr);
    return status;
}
