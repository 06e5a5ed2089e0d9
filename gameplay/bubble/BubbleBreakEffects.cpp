/*
 * Marks the spot where a bubble breaks. The entry points build self-removing nodes, and a shared
 * helper gives them the bubble's position and adds them to the bubble's parent. The bubble must
 * therefore still be attached when they run; without a parent the effect is dropped, though a
 * plain break still scores.
 */
#include "gameplay/bubble/BubbleBreakEffects.h"

#include "engine/scene/ParticleSystem.h"
#include "gameplay/bubble/Bubble.h"
#include "gameplay/bubble/BubbleEffectNode.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/board/FlyInfoEffect.h"
#include "kit/KivAnimationManager.h"

namespace BubbleBreakEffects {

namespace {
void addAtBubble(Bubble& bubble, eng::Ptr<eng::Node> effect) {
    eng::Node* parent = bubble.getParent();
    if (!parent) return;
    effect->setPosition(bubble.getPosition());
    parent->addChild(effect);
}

void playOnce(Bubble& bubble, const char* animation, int frames, float delay) {
    eng::Ptr<BubbleEffectNode> effect = BubbleEffectNode::create();
    effect->setAnimatioin(KivAnimationManager::getAnimationByName(animation, frames, delay));
    addAtBubble(bubble, effect);
}
} // namespace

void frozen(Bubble& bubble) { playOnce(bubble, "frozen_effect", 7, 0.03f); }

void universal(Bubble& bubble) {
    eng::Ptr<BubbleEffectNode> effect = BubbleEffectNode::create();
    effect->setFadeTime(1.0f);
    addAtBubble(bubble, effect);
}

void bomb(Bubble& bubble) { playOnce(bubble, "bomb_effect", 6, 0.1f); }

void scored(Bubble& bubble) {
    // Both calls take the undoubled 10: with the double-score prop on, the label and addScore each
    // double it themselves, so passing 20 would count 40.
    addAtBubble(bubble, FlyInfoEffect::create(FLY_INFO_SCORE, 10));
    LevelData::getInstance()->addScore(10);
    eng::Ptr<eng::ParticleSystem> burst = eng::ParticleSystem::create("paticles/bubble_explode_effect.plist");
    if (burst) {
        burst->setAutoRemoveOnFinish(true);
        addAtBubble(bubble, burst);
    }
}

} // namespace BubbleBreakEffects
