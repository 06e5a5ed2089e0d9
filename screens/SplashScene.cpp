/*
 * Registers the pictures first and only then builds the splash layer, so that the loading screen
 * finds its frames ready. If the layer cannot be made, init() fails as well.
 */
#include "screens/SplashScene.h"

#include "kit/KivTextureManager.h"
#include "screens/SplashLayer.h"

eng::Ptr<SplashScene> SplashScene::create() { return eng::createWith<SplashScene>(); }

bool SplashScene::init() {
    if (!Scene::init()) return false;
    resources_.addAtlas("loading/loading.plist", "loading/loading.png");
    // Never given back: the prompt sheet outlives the splash on purpose.
    KivTextureManager::getInstance()->addTextureByPlistFile("common/prompt.plist", "common/prompt.png");
    resources_.addPicture("loading/bg_loading.png");
    auto layer = SplashLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
