#include "editor/EditorApp.h"

#include "editor/EditorScene.h"
#include "engine/platform/Director.h"

EditorApp::~EditorApp() = default;

bool EditorApp::onLaunch() {
    auto* director = eng::Director::getInstance();
    director->setDesignResolutionSize(eng::Director::kDesignWidth, eng::Director::kDesignHeight);
    director->setAnimationInterval(eng::Director::kDefaultAnimationInterval);
    session_ = std::make_unique<EditorSession>(settings_);
    auto scene = EditorScene::create(session_.get());
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void EditorApp::onEnterBackground() { eng::Director::getInstance()->stopAnimation(); }
void EditorApp::onEnterForeground() { eng::Director::getInstance()->startAnimation(); }
