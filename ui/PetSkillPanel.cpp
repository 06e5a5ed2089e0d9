/*
 * Lays out a card centred on the node's origin and closes it on a touch that ends outside it. init
 * measures both labels first, derives the card's height from them and then places them by
 * fractions of that height. The resulting rectangle is kept in backgroundRect_, which the touch
 * handler tests later.
 */
#include "ui/PetSkillPanel.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "kit/KivTextManager.h"
#include "ui/PanelParts.h"

#include <algorithm>

using namespace eng;
using namespace PanelParts;

namespace {
constexpr int kPetCount = 4;
constexpr Color3B kTextColour{253, 252, 17};
constexpr Color3B kCardTint{120, 70, 32};
// Fractions of the card's height at which the name and the description are centred.
constexpr float kNameY = 0.8f;
constexpr float kInfoY = 0.38f;
constexpr float kLineGap = 10;
} // namespace

Ptr<PetSkillPanel> PetSkillPanel::create(int petIndex) { return createWith<PetSkillPanel>(petIndex); }

bool PetSkillPanel::init(int petIndex) {
    if (petIndex < 0 || petIndex >= kPetCount || !Node::init()) return false;
    petIndex_ = petIndex;

    // Yellow lettering needs a dark card; the tint is the panel's wood brown.
    auto background = frame("info_bg.png");
    background->setColor(kCardTint);
    addChild(background);
    const Size frameSize = background->getContentSize();

    const std::string number = std::to_string(petIndex);
    auto name = text(KivTextManager::getStringByName("pet_skill_name_" + number), 35, kTextColour);
    auto info = text(KivTextManager::getStringByName("pet_skill_info" + number), 30, kTextColour);
    // The wrap width has to be set before the height is read below, since wrapping decides it.
    info->setWidth(0.7f * frameSize.width);
    info->setHorizontalAlignment(TextHAlignment::CENTER);

    // A long description makes the card taller rather than running over the name or the edge.
    const float nameHalf = name->getContentSize().height / 2, infoHalf = info->getContentSize().height / 2;
    // The label centres lie 0.42 of the height apart, which must hold both halves and the gap; the
    // description's centre lies 0.38 above the bottom edge, which must hold its half and the gap.
    // With a frame 200 high and halves of 20 and 60, these ask for 90 / 0.42 = 214.3 and 70 / 0.38
    // = 184.2, so the card becomes 214.3 high.
    const float height = std::max({frameSize.height, (infoHalf + nameHalf + kLineGap) / (kNameY - kInfoY),
                                   (infoHalf + kLineGap) / kInfoY});
    // Only the background is stretched; the labels are its siblings, so their letters keep their
    // shape.
    background->setScaleY(height / frameSize.height);
    backgroundRect_ = Rect(-frameSize.width / 2, -height / 2, frameSize.width, height);

    name->setPosition(0, (kNameY - 0.5f) * height);
    nameLabel_ = name.get();
    addChild(name);
    info->setPosition(0, (kInfoY - 0.5f) * height);
    infoLabel_ = info.get();
    addChild(info);

    listenToTouches();
    return true;
}

void PetSkillPanel::listenToTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // Only the end point counts: a touch that began on the card but is lifted outside closes
        // it too. Removal may destroy the panel, so no member may be used after it.
        if (!backgroundRect_.containsPoint(convertTouchToNodeSpace(touch))) removeFromParent();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PetSkillPanel::keyBackHandler() { removeFromParent(); }
