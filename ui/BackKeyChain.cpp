#include "ui/BackKeyChain.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "kit/KeyBackListener.h"
#include "ui/PanelTags.h"

namespace {

// Two panels can share a slot (the hearts panel opens over the briefing): the one drawn last,
// which is also the one the player sees and touches, comes first.
KeyBackListener* frontMostListener(const eng::Scene* scene, int tag) {
    KeyBackListener* found = nullptr;
    int foundZ = 0;
    for (const auto& child : scene->getChildren()) { // insertion order: later wins a tie
        if (child->getTag() != tag) continue;
        auto* listener = dynamic_cast<KeyBackListener*>(child.get());
        if (!listener) continue;
        if (!found || child->getLocalZOrder() >= foundZ) {
            found = listener;
            foundZ = child->getLocalZOrder();
        }
    }
    return found;
}

} // namespace

bool dispatchBackKeyToPanels(eng::Scene* scene) {
    if (!scene) return false;
    if (scene->getChildByTag(TAG_GUIDE)) return true;
    for (int tag : {TAG_TOP_PANEL, TAG_STORE_PANEL, TAG_PANEL}) {
        if (KeyBackListener* listener = frontMostListener(scene, tag)) {
            listener->keyBackHandler();
            return true;
        }
    }
    return false;
}

void listenToKeys(eng::Node* owner, std::function<void(eng::EventKeyboard::KeyCode, eng::Event*)> handler) {
    auto listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(handler);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
}
