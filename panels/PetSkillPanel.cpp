/*
 * Shows one pet's skill name and description on a picture centred on the node's own origin. init
 * rejects a bad index, adds the two labels, records the picture's rectangle and then starts
 * listening, since the touch handler tests against that rectangle. A release outside it, or the
 * back key, removes the panel.
 */
#include "panels/PetSkillPanel.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "kit/KivTextManager.h"
#include "screens/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {
constexpr int kPetCount = 4;
constexpr Color3B kTextColour{253, 252, 17};
} // namespace

Ptr<PetSkillPanel> PetSkillPanel::create(int petIndex) { return createWith<PetSkillPanel>(petIndex); }

bool PetSkillPanel::init(int petIndex) {
    if (petIndex < 0 || petIndex >= kPetCount || !Node::init()) return false;
    petIndex_ = petIndex;

    auto background = frame("info_bg.png");
    background->setPosition(Vec2::ZERO);
    addChild(background);
    const Size size = background->getContentSize();

    const std::string number = std::to_string(petIndex);
    // Pet 2 reads the keys pet_skill_name_2 and pet_skill_info2: the info key has no underscore
    // before the number.
    auto name = text(KivTextManager::getStringByName("pet_skill_name_" + number), 35, kTextColour);
    name->setPosition(at(background.get(), 0.5f, 0.8f));
    nameLabel_ = name.get();
    background->addChild(name);

    auto info = text(KivTextManager::getStringByName("pet_skill_info" + number), 30, kTextColour);
    info->setWidth(0.7f * size.width);
    info->setHorizontalAlignment(TextHAlignment::CENTER);
    info->setPosition(at(background.get(), 0.5f, 0.38f));
    infoLabel_ = info.get();
    background->addChild(info);

    // In the panel's own coordinates: a 600 by 400 picture spans x from -300 to 300 and y from
    // -200 to 200.
    backgroundRect_ = Rect(-size.width / 2, -size.height / 2, size.width, size.height);
    listenToTouches();
    return true;
}

void PetSkillPanel::listenToTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch keeps it from nodes below and is what lets onTouchEnded arrive.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // The touch is converted to the panel's space, so the test holds wherever the parent
        // places the panel.
        if (!backgroundRect_.containsPoint(convertTouchToNodeSpace(touch))) removeFromParent();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PetSkillPanel::keyBackHandler() { removeFromParent(); }
