/*
 * Runs a phase machine that steers the whole game by touches, one frame at a time. beforeFrame()
 * lets act() move through phases until one has to wait for the next frame; the briefing and play
 * screens are looked up in the running scene, and a PlayBot takes over during the level.
 * framesLeft_ is the single countdown, set again as a timed phase is entered. A briefing or play
 * screen that fails to appear ends in stop(), which tells the listener and leaves the machine in
 * STOPPED.
 */
#include "bot/BotDemo.h"

#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "guide/GuideManager.h"
#include "engine/scene/Scene.h"
#include "play/GameLayer.h"
#include "progress/GameData.h"
#include "screens/ChooseLevelScene.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "ui/PanelTags.h"

#include <cstdlib>

namespace {

constexpr int kLevelCount = 70;
// A screen that does not come within this long never will.
constexpr double kScreenWaitSeconds = 5;

// Rounds down to whole frames; zero or negative seconds give no wait at all.
long framesOf(double seconds) { return seconds > 0 ? static_cast<long>(seconds / eng::testing::Harness::kFrame) : 0; }

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

LevelConfirmLayer* openBriefing() {
    eng::Scene* scene = runningScene();
    return scene ? dynamic_cast<LevelConfirmLayer*>(scene->getChildByTag(TAG_PANEL)) : nullptr;
}

// Null unless a GameScene is running and already holds a GameLayer as a direct child, so WAIT_PLAY
// keeps waiting through the loading screen.
GameLayer* playLayer() {
    auto* scene = dynamic_cast<GameScene*>(runningScene());
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child.get())) return layer;
    return nullptr;
}

eng::EventDispatcher& events() { return *eng::Director::getInstance()->getEventDispatcher(); }

} // namespace

BotDemo::BotDemo(int levelIndex, unsigned seed, const Timing& timing)
    : timing_(timing), level_(levelIndex), seed_(seed), framesLeft_(framesOf(kScreenWaitSeconds)) {
    // The bot plays alone; the tutorial would wait for its own taps.
    GuideManager::getInstance()->setIsGuideOpened(false);
}

BotDemo::~BotDemo() = default;

void BotDemo::beforeFrame() {
    while (act()) {
    }
}

// Counts the call as a frame waited: with 2 left it returns false twice, then true on the third
// call.
bool BotDemo::waitedTooLong() { return framesLeft_-- <= 0; }

bool BotDemo::act() {
    switch (phase_) {
    case Phase::WAIT_BRIEFING:
        if (!openBriefing()) {
            if (waitedTooLong()) stop("the level's briefing did not open");
            return false;
        }
        phase_ = Phase::READ_BRIEFING;
        framesLeft_ = framesOf(timing_.briefingSeconds);
        return true;
    case Phase::READ_BRIEFING: {
        if (framesLeft_-- > 0) return false;
        LevelConfirmLayer* briefing = openBriefing();
        if (!briefing) {
            stop("the level's briefing closed by itself");
            return false;
        }
        eng::MenuItem* start = briefing->getStartButton();
        const eng::Size size = start->getContentSize();
        startPoint_ = start->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        // The level's own chance starts here, so a seed gives the same level each time.
        std::srand(seed_);
        events().dispatchTouchBegan(0, startPoint_);
        phase_ = Phase::RELEASE_START;
        // Returning false ends this frame's input, so press and release fall in different frames.
        return false;
    }
    case Phase::RELEASE_START:
        events().dispatchTouchEnded(0, startPoint_);
        phase_ = Phase::WAIT_PLAY;
        framesLeft_ = framesOf(kScreenWaitSeconds);
        return true;
    case Phase::WAIT_PLAY:
        if (!(layer_ = playLayer())) {
            if (waitedTooLong()) stop("the play screen did not come up");
            return false;
        }
        bot_ = std::make_unique<PlayBot>();
        phase_ = Phase::PLAY;
        return true;
    case Phase::PLAY: {
        // layer_ is a plain pointer into the running scene, so it is compared with the current
        // play screen before the bot may use it.
        if (playLayer() != layer_) {
            stop("the play screen went away before its result");
            return false;
        }
        // step() returns false at the result or at the time limit; the result's finished flag
        // tells which.
        if (bot_->step(layer_, framesOf(timing_.playLimitSeconds))) return false;
        Event ended;
        ended.result = bot_->result(layer_);
        // PlayBot does not fill in the seed, so it is added here.
        ended.result.seed = seed_;
        ++levelsPlayed_;
        if (listener_) listener_(ended);
        phase_ = Phase::SHOW_RESULT;
        framesLeft_ = framesOf(timing_.resultSeconds);
        return true;
    }
    case Phase::SHOW_RESULT:
        if (framesLeft_-- > 0) return false;
        nextLevel();
        return true;
    case Phase::STOPPED: return false;
    }
    return false;
}

void BotDemo::nextLevel() {
    // Index 69 wraps round to 0.
    level_ = (level_ + 1) % kLevelCount;
    ++seed_;
    bot_.reset();
    layer_ = nullptr;
    // On to the next level's briefing on the map, hearts refilled.
    GameData* record = GameData::getInstance();
    record->fillHeart();
    record->setCurrentLevel(level_);
    record->setEnterLevelDirectly(true);
    eng::Director::getInstance()->replaceScene(ChooseLevelScene::create());
    phase_ = Phase::WAIT_BRIEFING;
    framesLeft_ = framesOf(kScreenWaitSeconds);
}

void BotDemo::stop(const std::string& reason) {
    phase_ = Phase::STOPPED;
    bot_.reset();
    layer_ = nullptr;
    Event stopped;
    stopped.stopped = true;
    stopped.reason = reason;
    if (listener_) listener_(stopped);
}
