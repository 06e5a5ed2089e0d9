/*
 * Plays a loading bar that fills by the clock alone. init() gives the bar and the runner actions
 * of the same length, so they keep pace without any link between them, and the bar's sequence ends
 * in finish(), which hands control to the stored callback. addLoadingScreen() joins the pieces for
 * a host screen: the background first, then a new layer carrying the host's callback.
 */
#include "screens/LoadingAnimationLayer.h"

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivTextManager.h"

using namespace eng;

Ptr<LoadingAnimationLayer> LoadingAnimationLayer::create() { return createWith<LoadingAnimationLayer>(); }

bool LoadingAnimationLayer::init() {
    if (!Layer::init()) return false;
    const Size size = Director::getInstance()->getVisibleSize();
    const Vec2 barPosition(0.5f * size.width, 0.2f * size.height);

    auto frame = Sprite::createWithSpriteFrameName("loading_progress_frame.png");
    frame->setPosition(barPosition);
    addChild(frame);

    auto bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("loading_progress.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // Midpoint x 0 with change rate (1, 0) pins the left edge and grows the bar in width alone: at
    // 50 percent its left half shows.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPosition(barPosition);
    bar->setPercentage(0);
    addChild(bar);
    bar->runAction(Sequence::create({ProgressTo::create(kDuration, 100),
                                     CallFunc::create([this] { finish(); })}));

    // The runner is mirrored, so its lead foot is 0.2 of its width behind the centre.
    auto runner = Sprite::createWithSpriteFrameName("loading_0.png");
    const float frameWidth = frame->getContentSize().width;
    const float lead = 0.2f * runner->getContentSize().width;
    const float y = 0.3f * size.height;
    // Start and end both subtract the lead, so the distance covered is exactly the frame's width:
    // with a frame 400 wide and a runner 100 wide, lead is 20 and the centre goes from 220 left of
    // the middle to 180 right of it.
    runner->setPosition(0.5f * size.width - frameWidth / 2 - lead, y);
    runner->setScaleX(-1);
    addChild(runner);
    runner->runAction(Animate::create(KivAnimationManager::getAnimationByName("loading", 9, 0.1f)));
    runner->runAction(MoveTo::create(kDuration, Vec2(0.5f * size.width + frameWidth / 2 - lead, y)));

    // Lettered, so it follows the device language like every other lettered picture.
    auto caption = Sprite::createWithSpriteFrameName(KivTextManager::getLocalImg("str_loading.png"));
    caption->setPosition(0.5f * size.width, 0.15f * size.height);
    addChild(caption);
    return true;
}

void LoadingAnimationLayer::finish() {
    if (onFinish_) onFinish_();
}

void LoadingAnimationLayer::addLoadingScreen(Node* screen, std::function<void()> onFinish) {
    const Size size = Director::getInstance()->getVisibleSize();
    auto background = Sprite::create("loading/bg_loading.png");
    background->setPosition(size.width / 2, size.height / 2);
    screen->addChild(background);

    auto animation = create();
    // finish() reads onFinish_ only when the bar's sequence ends, so a callback set after create()
    // is still in time.
    animation->setOnFinishCallback(std::move(onFinish));
    screen->addChild(animation);
}
