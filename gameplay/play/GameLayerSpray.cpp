/*
 * Turns what is left at the end of a level into an extra award and a burst of bubbles shot one by
 * one. sprayBubble works out both numbers from the level type, then runs the shots as one action
 * sequence. The sequence ends in finishedSprayBubbleCallback, which sets the sprayed state; with
 * no shots to fire, that state is set at once.
 */
#include "gameplay/play/GameLayer.h"

#include "engine/action/Actions.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivSoundEngine.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr float kSprayInterval = 0.1f;
constexpr int kAwardPerBubbleLeft = 150;
constexpr int kAwardPerSecondLeft = 200;
constexpr int kAwardPerPointAboveLine = 8;
} // namespace

void GameLayer::sprayBubble() {
    clearLauncherQueue();
    LevelData* level = LevelData::getInstance();
    int award = 0;
    int count = 0;
    switch (level->getLevelType()) {
    case 2:
        // One shot per bubble left, so 4 left give 4 shots and an award of 600.
        count = std::max(level->getBulletLeftCount(), 0);
        award = count * kAwardPerBubbleLeft;
        break;
    case 1:
        award = std::max(level->getRemainSeconds() * kAwardPerSecondLeft, 0);
        // Integer division: a remainder smaller than kSprayScore gets no shot of its own.
        count = award / kSprayScore;
        break;
    case 3:
        award = std::max(board_->bottomRowDistanceFromEndLine() * kAwardPerPointAboveLine, 0);
        count = award / kSprayScore;
        break;
    default: break;
    }
    if (level->getLevelType() >= 1 && level->getLevelType() <= 3) level->setExtraAward(award);
    // An award below kSprayScore also gives no shots, but it has already been stored above.
    if (count == 0) {
        finishedSprayBubbleCallback();
        return;
    }
    runAction(eng::Sequence::create(
        {eng::Repeat::create(eng::Sequence::create({eng::CallFunc::create([this] { sprayARandomBubble(); }),
                                                    eng::DelayTime::create(kSprayInterval)}),
                             static_cast<unsigned>(count)),
         eng::CallFunc::create([this] { finishedSprayBubbleCallback(); })}));
}

void GameLayer::sprayARandomBubble() {
    KivSoundEngine::playGameEffect("sound/sound_shoot.wav");
    // Scales the random number to 0 to 100 and folds it onto colours 1 to 5: a fraction of 0.125
    // gives 12, then 12 % 5 + 1 = 3.
    const int colour = static_cast<int>(static_cast<float>(std::rand()) / 2147483648.0f * 100) % 5 + 1;
    eng::Ptr<PhysicsBubble> bubble = PhysicsBubble::createWithIndex(colour);
    if (!bubble) return;
    bubble->setPosition(launcherPoint_);
    bubble->shootUp();
    addPhysicsBubble(bubble);
    LevelData::getInstance()->addScore(kSprayScore);
}

void GameLayer::finishedSprayBubbleCallback() { setGameState(GAME_STATE_SPRAYED); }
