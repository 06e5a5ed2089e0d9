/*
 * Drives the game frame by frame and owns the running scene along with the scheduler, action
 * manager and event dispatcher. A scene change asked for while another scene runs is parked in
 * nextScene_ and carried out at the start of a later mainLoop(). Each animated frame then delivers
 * HTTP responses, updates the scheduler and actions, steps physics and calls the render hook, in
 * that order.
 */
#include "engine/platform/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Scheduler.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their managers.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(std::move(scene));
        return;
    }
    runningScene_ = std::move(scene);
    runningScene_->onEnter();
}

// The running scene stays on stage until the next animated frame. A second call before then
// replaces the waiting scene, which never gets onEnter(). With nothing running, the scene enters
// at once.
void Director::replaceScene(Ptr<Scene> scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(std::move(scene));
        return;
    }
    nextScene_ = std::move(scene);
}

// Swaps the pointers only: neither scene gets onEnter(), onExit() or cleanup(), and the caller
// receives the previous one.
Ptr<Scene> Director::exchangeRunningScene(Ptr<Scene> scene) {
    runningScene_.swap(scene);
    return scene;
}

void Director::switchToNextScene() {
    if (!nextScene_) return;
    Ptr<Scene> old = std::move(runningScene_);
    runningScene_ = std::move(nextScene_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    runningScene_->onEnter();
    // `old` is released here, after the new scene is on stage.
}

void Director::setDesignResolutionSize(float width, float height) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(width > 0) || !(height > 0)) return;
    designSize_ = Size(width, height);
}

void Director::setFrameSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) return;
    frameSize_ = Size(width, height);
}

// Worked out afresh on each call, so a changed frame or design size counts from the next
// conversion.
Viewport Director::getViewport() const { return Viewport::fit(frameSize_, designSize_); }

Vec2 Director::convertToDesign(const Vec2& pixel) const { return getViewport().toDesign(pixel, designSize_); }

Vec2 Director::convertToPixel(const Vec2& design) const { return getViewport().toPixel(design, designSize_); }

void Director::setAnimationInterval(float seconds) {
    // Below 1 ms or non-finite would make the loops spin.
    if (!(seconds >= 0.001f) || !std::isfinite(seconds)) return;
    animationInterval_ = seconds;
}

void Director::mainLoop() { mainLoop(animationInterval_); }

void Director::mainLoop(float dt) {
    // Calls a host made from its own threads run here, even while nothing animates.
    MainThread::claim();
    MainThread::drain();
    // Once ended, the first pass takes the scene down and later ones find nothing left to do. This
    // comes before the animation check, so a stopped Director still cleans up.
    if (ended_) {
        if (runningScene_) {
            runningScene_->onExit();
            runningScene_->cleanup();
            runningScene_ = nullptr;
        }
        nextScene_ = nullptr;
        return;
    }
    // While stopped, a waiting scene change stays pending and the frame isn't counted.
    if (!animating_) return;
    ++totalFrames_;
    switchToNextScene();
    HttpClient::getInstance()->dispatchResponses();
    scheduler_->update(dt);
    actionManager_->update(dt);
    // The scene may have changed above; step the one that runs now.
    if (runningScene_) {
        // The local reference keeps the scene alive through the step, even if a callback changes
        // the running one.
        Ptr<Scene> scene = runningScene_;
        // Physics advances by the fixed interval, not by dt: with an interval of 0.02, a frame of
        // 0.05 moves actions by 0.05 but bodies by 0.02.
        if (PhysicsWorld* world = scene->getPhysicsWorld()) world->step(animationInterval_);
    }
    if (renderHook_ && runningScene_) {
        Ptr<Scene> scene = runningScene_;
        renderHook_(scene.get());
    }
}

void Director::reset() {
    Ptr<Scene> old = std::move(runningScene_);
    nextScene_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    // Let go of the scene before the managers are emptied, so that anything its teardown registers
    // with them is wiped too.
    old = nullptr;
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    renderHook_ = nullptr;
    designSize_ = Size(kDesignWidth, kDesignHeight);
    frameSize_ = designSize_;
    animationInterval_ = kDefaultAnimationInterval;
    animating_ = true;
    ended_ = false;
    totalFrames_ = 0;
}

} // namespace eng
