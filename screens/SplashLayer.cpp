#include "screens/SplashLayer.h"

#include "engine/platform/Director.h"
#include "screens/ChooseLevelScene.h"
#include "screens/LoadingAnimationLayer.h"

eng::Ptr<SplashLayer> SplashLayer::create() { return eng::createWith<SplashLayer>(); }

bool SplashLayer::init() {
    if (!Layer::init()) return false;
    LoadingAnimationLayer::addLoadingScreen(this, [this] { onFinishLoading(); });
    return true;
}

void SplashLayer::onFinishLoading() {
    // The main menu's layer is not built yet, so the splash leads straight to the level map;
    // this becomes MenuScene once the menu exists.
    eng::Director::getInstance()->replaceScene(ChooseLevelScene::create());
}
