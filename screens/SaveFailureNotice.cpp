/*
 * Shows a banner on the running scene when the store reports a failed save, and takes it away
 * after kSeconds.
 */
#include "screens/SaveFailureNotice.h"

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/platform/UserDefault.h"
#include "ui/NoticeBanner.h"

using namespace eng;

void SaveFailureNotice::install() {
    UserDefault::setSaveFailureListener([](const std::string&) { show(); });
}

void SaveFailureNotice::show(Scene* scene) {
    if (!scene) scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The old band goes first, so another failure starts the six seconds again instead of stacking
    // a second band.
    if (Node* old = scene->getChildByTag(kTag)) old->removeFromParent();
    const Size visible = Director::getInstance()->getVisibleSize();
    auto notice = NoticeBanner::createIfProgressCannotBeSaved(0.93f * visible.width);
    if (!notice) return;
    notice->setPosition(0.5f * visible.width, 0.9f * visible.height);
    notice->runAction(Sequence::create({DelayTime::create(kSeconds), RemoveSelf::create()}));
    scene->addChild(notice, kZOrder, kTag);
}
