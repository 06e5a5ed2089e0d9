/*
 * Puts a dark layer with three blinking dots and a message over the running scene while something
 * is pending. One shared instance serves everyone: showing creates it or refreshes its text and
 * callback, and the hiding calls end in hide, which may run the callback, then detaches the layer
 * and drops the shared reference.
 */
#include "kit/KivWaitingLayer.h"

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

eng::Ptr<KivWaitingLayer> g_shared;

constexpr const char* kFont = "Arial";
constexpr float kDotStep = 0.1f;
constexpr float kFade = 0.5f;

// Dot k waits k steps, fades in and out, then waits out the rest of the 1.2 s cycle.
eng::Ptr<eng::Action> dotCycle(int k) {
    using namespace eng;
    // The two delays add up to 0.2 s for every k, so the dots have equal periods and keep their
    // 0.1 s offsets on each repeat.
    return RepeatForever::create(Sequence::create({DelayTime::create(k * kDotStep), FadeIn::create(kFade),
                                                   FadeOut::create(kFade), DelayTime::create((2 - k) * kDotStep)}));
}

} // namespace

bool KivWaitingLayer::init() {
    if (!eng::LayerColor::init(eng::Color4B(20, 20, 20, 160))) return false;
    eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    eng::Vec2 centre(screen.width * 0.5f, screen.height * 0.6f);

    auto dots = eng::Node::create();
    dots->setPosition(centre);
    for (int k = 0; k < 3; ++k) {
        auto dot = eng::Label::createWithSystemFont(".", kFont, 200);
        if (!dot) return false;
        dot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        dot->setPosition(eng::Vec2((k - 1) * 30.0f, 0));
        dot->setOpacity(0);
        dot->runAction(dotCycle(k));
        dots->addChild(dot);
    }
    addChild(dots);

    auto message = eng::Label::createWithSystemFont("", kFont, 24);
    if (!message) return false;
    message->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    message->setPosition(eng::Vec2(centre.x, centre.y - 100));
    message_ = message.get();
    addChild(message);

    auto swallow = eng::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further to listeners
    // behind the layer.
    swallow->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);

    setTag(kTag);
    return true;
}

void KivWaitingLayer::showWaitLayerWithStrAndTarget(const std::string& text, Callback callback) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // Without a running scene a new layer would have nothing to hang on, so none is created; an
    // existing one still gets the new text.
    if (!g_shared) {
        if (!scene) return;
        g_shared = eng::createWith<KivWaitingLayer>();
        if (!g_shared) return;
    }
    g_shared->message_->setString(text);
    g_shared->setCallback(std::move(callback));
    if (!g_shared->getParent() && scene) scene->addChild(g_shared, kZOrder);
}

KivWaitingLayer* KivWaitingLayer::getShared() { return g_shared.get(); }

void KivWaitingLayer::doCallback() {
    if (callback_) callback_(this);
}

std::string KivWaitingLayer::getMessage() const { return message_ ? message_->getString() : ""; }

void KivWaitingLayer::hide(bool runCallback) {
    // Holds the layer through the callback, which may itself take the layer down and reset
    // g_shared.
    eng::Ptr<KivWaitingLayer> layer = g_shared;
    if (!layer) return;
    if (runCallback) layer->doCallback();
    layer->removeFromParentAndCleanup(true);
    // A callback that calls purchaseDisFail and then shows a new layer leaves g_shared pointing at
    // that one, which must stay.
    if (g_shared == layer) g_shared = nullptr;
}

void KivWaitingLayer::hindWaitLayer() { hide(true); }
void KivWaitingLayer::purchaseDidSuccess() { hide(true); }
void KivWaitingLayer::restoreFinished() { hide(true); }
// Failure takes the layer down without running the callback.
void KivWaitingLayer::purchaseDisFail() { hide(false); }
