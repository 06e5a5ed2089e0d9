/*
 * Catches the bubbles that fall from the board. buildBuckets() sets up five buckets whose tags
 * carry their colour, and setGamePhysicsBody() puts walls around the play area. Falling bubbles
 * join the layer and fallingBubbles_ through addPhysicsBubble(); onContactBegin() then decides
 * whether each touch is a landing or a bounce off the rim. Only a landing takes the bubble off the
 * list and lights the bucket.
 */
#include "play/GameLayer.h"

#include "engine/action/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"
#include "gameplay/level/LevelData.h"
#include "play/PlayPanels.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivSoundEngine.h"
#include "progress/GameData.h"

#include <algorithm>

namespace {
const eng::PhysicsMaterial kMaterial{0.1f, 0.5f, 0.5f};
constexpr int kBucketCategory = 1;
constexpr int kLightTag = 0;
constexpr float kLandingShare = 0.35f;
constexpr float kFruitExperience = 100;

struct BucketPlace {
    int colour;
    float x, y; // fractions of the screen
};
// In building order.
constexpr BucketPlace kBuckets[] = {
    {1, 0.10f, 0.04f}, {3, 0.90f, 0.038f}, {5, 0.30f, 0.02f}, {4, 0.71f, 0.02f}, {2, 0.50f, 0.03f},
};
} // namespace

void GameLayer::buildBuckets() {
    const eng::Size s = eng::Director::getInstance()->getVisibleSize();
    const float halfW = kBucketWidth / 2.0f, halfH = kBucketHeight / 2.0f;
    const eng::Vec2 outline[] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    for (const BucketPlace& place : kBuckets) {
        eng::Ptr<eng::Node> bucket = eng::Node::create();
        bucket->setContentSize(eng::Size(kBucketWidth, kBucketHeight));
        // The anchor is the middle of the top edge, so the place's y sets the height of the rim:
        // 0.04 of a 960 screen puts it at 38.4.
        bucket->setAnchorPoint(eng::Vec2(0.5f, 1));
        bucket->setPosition(place.x * s.width, place.y * s.height);
        bucket->setTag(place.colour);
        eng::Ptr<eng::Sprite> light = eng::Sprite::create();
        light->setAnchorPoint(eng::Vec2(0.5f, 0.02f));
        light->setPosition(halfW, 0);
        bucket->addChild(light, 0, kLightTag);
        eng::Ptr<eng::PhysicsBody> body = eng::PhysicsBody::createEdgePolygon(outline, 4, kMaterial, 1);
        body->setCategoryBitmask(kBucketCategory);
        body->setContactTestBitmask(PhysicsBubble::kCategoryBitmask);
        bucket->setPhysicsBody(body);
        addChild(bucket, kBucketZOrder);
        buckets_.push_back(bucket);
    }
}

void GameLayer::setGamePhysicsBody() {
    const eng::Size s = eng::Director::getInstance()->getVisibleSize();
    float height = s.height;
    const int highest = board_->calculateMaxPositionY();
    // A board reaching above the screen needs a taller box, or its upper bubbles would start
    // falling outside the walls. With a screen of 960 and a highest point of 1200, the box is 1240
    // high.
    if (static_cast<float>(highest) > s.height) height = static_cast<float>(highest) + 40;
    eng::Ptr<eng::PhysicsBody> walls = eng::PhysicsBody::createEdgeBox(eng::Size(s.width, height), kMaterial, 1);
    // -1 sets every bit, so the walls belong to all categories and collide with all; the zero
    // contact mask asks for no contact reports.
    walls->setCategoryBitmask(-1);
    walls->setCollisionBitmask(-1);
    walls->setContactTestBitmask(0);
    setPhysicsBody(nullptr);
    setPhysicsBody(walls);
    physicsBoxHeight_ = height;
}

void GameLayer::addPhysicsBubbleCallback(eng::Ref* sender) {
    if (auto* bubble = dynamic_cast<PhysicsBubble*>(sender)) addPhysicsBubble(bubble);
}

void GameLayer::addPhysicsBubble(PhysicsBubble* bubble) {
    if (!bubble) return;
    addChild(bubble, kFallingZOrder);
    fallingBubbles_.emplace_back(bubble);
}

bool GameLayer::onContactBegin(eng::PhysicsContact& contact) {
    eng::PhysicsShape* a = contact.getShapeA();
    eng::PhysicsShape* b = contact.getShapeB();
    // The two shapes can come in either order, so the bubble is found by its circle.
    eng::PhysicsShape* circle = a->getType() == eng::PhysicsShape::Type::CIRCLE ? a
                                : b->getType() == eng::PhysicsShape::Type::CIRCLE ? b
                                                                                   : nullptr;
    if (!circle) return true;
    eng::PhysicsShape* other = circle == a ? b : a;
    auto* bubble = dynamic_cast<PhysicsBubble*>(circle->getBody()->getNode());
    eng::Node* bucket = other->getBody()->getNode();
    // A bubble that has landed may still touch something; going on would run the landing and its
    // fruit reward again.
    if (!bubble || !bucket || bubble->hasLanded()) return true;

    eng::Ptr<PhysicsBubble> keep(bubble);
    const float bx = bubble->getPositionX(), cx = bucket->getPositionX();
    // Only the middle 70 percent of the width counts. For a bucket 170 wide at x = 320 the reach
    // is 59.5, so landings lie between 260.5 and 379.5. Beyond that the bubble bounces and stays
    // listed, free to land later.
    const float reach = kLandingShare * bucket->getContentSize().width;
    if (bx < cx - reach || bx > cx + reach) {
        KivSoundEngine::playGameEffect("sound/sound_panch.wav");
        bubble->bubbleBounce();
        return true;
    }
    KivSoundEngine::playGameEffect("sound/sound_clearbubble.wav");
    bubble->dropIntoBucket(bucket->getTag());
    if (bubble->getBubbleType() == BUBBLE_KIND_FRUIT && pet_) {
        pet_->showPetAddExpEffect();
        // The panel opens only when petAddExp() answers true for this fruit's 100 points.
        if (GameData::getInstance()->petAddExp(pet_->getPetIndex(), kFruitExperience))
            PlayPanels::openPetUpgradePanel(pet_->getPetIndex());
    }
    std::erase(fallingBubbles_, keep);
    playBucketEffect(bucket);
    return true;
}

void GameLayer::playBucketEffect(eng::Node* bucket) {
    auto* light = bucket->getChildByTag<eng::Sprite>(kLightTag);
    if (!light) return;
    // Stops a flash still running from an earlier landing, so two animations do not drive the same
    // sprite.
    light->stopAllActions();
    light->runAction(eng::Animate::create(KivAnimationManager::getAnimationByName("bucket_light", 7, 0.02f)));
}
