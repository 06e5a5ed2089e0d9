/*
 * Starts the loading screen on this layer and, once that reports it has finished, replaces the
 * running scene with a newly made menu scene.
 */
#include "screens/SplashLayer.h"

#include "engine/platform/Director.h"
#include "screens/LoadingAnimationLayer.h"
#include "screens/MenuScene.h"

eng::Ptr<SplashLayer> SplashLayer::create() { return eng::createWith<SplashLayer>(); }

bool SplashLayer::init() {
    if (!Layer::init()) return false;
    LoadingAnimationLayer::addLoadingScreen(this, [this] { onFinishLoading(); });
    return true;
}

void SplashLayer::onFinishLoading() {
    eng::Director::getInstance()->replaceScene(MenuScene::create());
}
