#pragma once
// Director: the one running scene and the frame. Each frame (mainLoop) does, in order:
// switch to the pending scene, deliver HTTP responses, run the scheduler, run the actions, step
// the running scene's physics world by the frame interval, call the render hook.
// Design area 750 x 1334 points by default, shown whole in the window at one scale, with bars
// where the window's shape differs (Viewport).

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Viewport.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
public:
    static constexpr float kDefaultAnimationInterval = 0.02f;
    static constexpr float kDesignWidth = 750, kDesignHeight = 1334;

    static Director* getInstance();

    // The first scene: it goes on stage at once. With a scene running this acts as replaceScene.
    void runWithScene(Ptr<Scene> scene);
    // The switch happens at the start of the next frame: the old scene leaves the stage and is
    // released after the new one is on stage. A second call before that frame wins.
    void replaceScene(Ptr<Scene> scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    Scene* getNextScene() const { return nextScene_.get(); }
    // Puts `scene` in the running place at once and hands back the one that was there, neither
    // entering nor leaving the stage: frames of a second scene run between the first one's
    // (the editor's check plays its games so), the caller pausing the one that waits.
    Ptr<Scene> exchangeRunningScene(Ptr<Scene> scene);

    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    // The whole design area is always visible.
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return designSize_; }
    // The window's size in pixels (defaults to the design size).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Where the design area lands in the window.
    Viewport getViewport() const;
    // A window pixel (origin top-left, y down) to design points (origin bottom-left, y up); pixels
    // in the bars lie outside the design area.
    Vec2 convertToDesign(const Vec2& pixel) const;
    // Design points to a window pixel (origin top-left, y down).
    Vec2 convertToPixel(const Vec2& design) const;

    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    // While stopped, mainLoop does nothing: no timers, actions, physics or drawing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimationRunning() const { return animating_; }

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();
    uint64_t getTotalFrames() const { return totalFrames_; }

    // Called at the end of each frame with the running scene (the window draws and presents).
    void setRenderHook(std::function<void(Scene*)> hook) { renderHook_ = std::move(hook); }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Asks the loop driver to stop; the running scene leaves the stage at the next frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // Back to a fresh director: no scene, no timers, actions or listeners, default sizes.
    void reset();

private:
    Director();
    ~Director();
    void switchToNextScene();

    Ptr<Scene> runningScene_;
    Ptr<Scene> nextScene_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::function<void(Scene*)> renderHook_;
    Size designSize_{kDesignWidth, kDesignHeight};
    Size frameSize_{kDesignWidth, kDesignHeight};
    float animationInterval_ = kDefaultAnimationInterval;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t totalFrames_ = 0;
};

} // namespace eng
