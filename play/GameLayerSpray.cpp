/*
 * Turns what is left over at the end of a won level into an award and a stream of bonus bubbles.
 * setGameState() calls sprayBubble() on a win; it works out the award and bubble count by level
 * type, then runs a timed sequence that shoots and scores one bubble per step. The last step moves
 * the level on to GAME_STATE_SPRAYED.
 */
#include "play/GameLayer.h"

#include "engine/action/Actions.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivSoundEngine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
constexpr float kSprayInterval = 0.1f;
constexpr int kAwardPerBubbleLeft = 150;
constexpr int kAwardPerSecondLeft = 200;
constexpr int kAwardPerPointAboveLine = 8;
// Twenty seconds of bonus bubbles at most, however much is left.
constexpr long long kMaxSprayBubbles = 200;
} // namespace

void GameLayer::sprayBubble() {
    clearLauncherQueue();
    LevelData* level = LevelData::getInstance();
    long long award = 0;
    long long count = 0;
    switch (level->getLevelType()) {
    case 2:
        // Each unused bubble is flown as one bonus bubble; 7 left give an award of 1050.
        count = std::max(level->getBulletLeftCount(), 0);
        award = count * kAwardPerBubbleLeft;
        break;
    case 1:
        // Widened before multiplying, so a huge remainder cannot overflow; a negative one counts
        // as 0.
        award = std::max(static_cast<long long>(level->getRemainSeconds()) * kAwardPerSecondLeft, 0LL);
        count = award / kSprayScore;
        break;
    case 3:
        award = std::max(static_cast<long long>(board_->bottomRowDistanceFromEndLine()) * kAwardPerPointAboveLine, 0LL);
        count = award / kSprayScore;
        break;
    default: break;
    }
    award = std::min<long long>(award, INT_MAX);
    if (level->getLevelType() >= 1 && level->getLevelType() <= 3) level->setExtraAward(static_cast<int>(award));
    if (count == 0) {
        // Runs inside setGameState(GAME_STATE_OVER), which leaves state_ alone after a win, so the
        // new state holds.
        finishedSprayBubbleCallback();
        return;
    }
    // Past the cap the bubbles are not flown, but their score is still given.
    if (count > kMaxSprayBubbles) {
        // With 250 bubbles due, the score for 50 is added here and 200 are flown.
        level->addScore(static_cast<int>(std::min<long long>((count - kMaxSprayBubbles) * kSprayScore, INT_MAX)));
        count = kMaxSprayBubbles;
    }
    runAction(eng::Sequence::create(
        {eng::Repeat::create(eng::Sequence::create({eng::CallFunc::create([this] { sprayARandomBubble(); }),
                                                    eng::DelayTime::create(kSprayInterval)}),
                             static_cast<unsigned>(count)),
         eng::CallFunc::create([this] { finishedSprayBubbleCallback(); })}));
}

void GameLayer::sprayARandomBubble() {
    KivSoundEngine::playGameEffect("sound/sound_shoot.wav");
    // Gives 1 to 5: a ratio of 0.47 becomes 47, then 47 % 5 + 1 = 3. A ratio that rounds up to 1
    // gives 100 and so colour 1, still in range.
    const int colour = static_cast<int>(static_cast<float>(std::rand()) / 2147483648.0f * 100) % 5 + 1;
    eng::Ptr<PhysicsBubble> bubble = PhysicsBubble::createWithIndex(colour);
    // No bubble, no points: the score is added only for one that was launched.
    if (!bubble) return;
    bubble->setPosition(launcherPoint_);
    bubble->shootUp();
    addPhysicsBubble(bubble);
    LevelData::getInstance()->addScore(kSprayScore);
}

void GameLayer::finishedSprayBubbleCallback() { setGameState(GAME_STATE_SPRAYED); }
