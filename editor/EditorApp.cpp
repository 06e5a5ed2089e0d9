/*
 * Starts the editor on a fixed design area and lends time between frames to a check's games.
 */
#include "editor/EditorApp.h"

#include "editor/EditorScene.h"
#include "engine/platform/Director.h"

#include <chrono>

EditorApp::~EditorApp() = default;

bool EditorApp::onLaunch() {
    auto* director = eng::Director::getInstance();
    director->setDesignResolutionSize(eng::Director::kDesignWidth, eng::Director::kDesignHeight);
    director->setAnimationInterval(eng::Director::kDefaultAnimationInterval);
    session_ = std::make_unique<EditorSession>(settings_);
    // The scene gets a plain pointer, so the session is made first and stays with the app.
    auto scene = EditorScene::create(session_.get());
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

namespace {
// Of every frame's 20 ms; the editor's own frame and the copy to the host take a few more.
constexpr auto kCheckSlice = std::chrono::milliseconds(8);
} // namespace

void EditorApp::betweenFrames() {
    // Does nothing before launch or without a check. The deadline is counted from now, so a late
    // frame does not shorten the slice.
    if (session_ && session_->check()) session_->check()->work(std::chrono::steady_clock::now() + kCheckSlice);
}

void EditorApp::onEnterBackground() { eng::Director::getInstance()->stopAnimation(); }
void EditorApp::onEnterForeground() { eng::Director::getInstance()->startAnimation(); }
