/*
 * Gives an ordinary bubble a circular physics body, throws it about with random velocities and
 * turns its end into points. One helper sets the velocity at creation, for the spray and for the
 * bounce, replacing the old velocity each time. Scoring shows a burst and a number on the running
 * scene and adds the same points to LevelData; landing also detaches the bubble from its parent.
 */
#include "play/PhysicsBubble.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/board/FlyInfoEffect.h"

#include <cstdlib>

namespace {
const eng::PhysicsMaterial kMaterial{0.1f, 0.5f, 0.5f};

// Uniform in [0, 1), the way the game has always drawn its randomness.
float random01() { return static_cast<float>(std::rand()) / 2147483648.0f; }
} // namespace

eng::Ptr<PhysicsBubble> PhysicsBubble::createWithIndex(int bubbleIndex) {
    return eng::createWith<PhysicsBubble>(bubbleIndex);
}

bool PhysicsBubble::initWithIndex(int bubbleIndex) {
    if (!Bubble::initWithMapData(bubbleIndex, 0, 0)) return false;
    eng::Ptr<eng::PhysicsBody> body = eng::PhysicsBody::createCircle(getBubbleWidth() / 2, kMaterial);
    if (!body) return false;
    body->setMass(kMass);
    body->setVelocityLimit(kVelocityLimit);
    // A turned picture costs the software renderer several times a straight one.
    body->setRotationEnable(false);
    body->setCategoryBitmask(kCategoryBitmask);
    body->setCollisionBitmask(kCollisionBitmask);
    body->setContactTestBitmask(kContactTestBitmask);
    setPhysicsBody(body);
    // Must follow setPhysicsBody, because the helper does nothing without a body. Sideways speed
    // falls between -150 and 150, vertical speed between -200 and 200.
    setRandomVelocity(300, -0.5f, 400);
    return true;
}

// Velocity ((r1 − 0.5) × spreadX, (r2 + baseY) × spreadY).
void PhysicsBubble::setRandomVelocity(float spreadX, float baseY, float spreadY) {
    if (!getPhysicsBody()) return;
    const float r1 = random01();
    const float r2 = random01();
    getPhysicsBody()->setVelocity(eng::Vec2((r1 - 0.5f) * spreadX, (r2 + baseY) * spreadY));
}

// Vertical speed runs from 700 up to 1400, the top being the body's velocity limit.
void PhysicsBubble::shootUp() { setRandomVelocity(300, 1.0f, 700); }

void PhysicsBubble::bubbleBounce() { setRandomVelocity(300, 0.5f, 500); }

void PhysicsBubble::showBreakAt(int score) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The effects hang on the scene, not on the bubble, so they outlive it; hence the conversion
    // from the parent's coordinates.
    const eng::Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (eng::Ptr<eng::ParticleSystem> burst = eng::ParticleSystem::create("paticles/bubble_drop_into_crock_effect.plist")) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(at);
        scene->addChild(burst);
    }
    if (eng::Ptr<FlyInfoEffect> number = FlyInfoEffect::create(FLY_INFO_SCORE, score)) {
        number->setPosition(at);
        scene->addChild(number);
    }
}

void PhysicsBubble::dropIntoBucket(int bucketTag) {
    if (landed_) return;
    landed_ = true;
    // Removal from the parent may drop the last other reference, so this one keeps the object
    // alive until the method returns.
    eng::Ptr<PhysicsBubble> self(this);
    setPhysicsBody(nullptr);
    // Only type 0 scores: 100 when its colour index equals the bucket's tag, otherwise 50. This
    // comes before removeFromParent because the effect's position needs the parent.
    if (getBubbleType() == 0) {
        const int score = bucketTag == getNormalBubbleIndex() ? kMatchingBucketScore : kOtherBucketScore;
        showBreakAt(score);
        LevelData::getInstance()->addScore(score);
    }
    removeFromParent();
}

void PhysicsBubble::forceBreak() {
    showBreakAt(kForcedBreakScore);
    LevelData::getInstance()->addScore(kForcedBreakScore);
}
