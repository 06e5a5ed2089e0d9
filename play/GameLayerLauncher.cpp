/*
 * Keeps the launcher supplied: entry 0 of launcherQueue_ is the bubble to shoot and entry 1 waits
 * at the pass point. After a shot the waiting bubble has become entry 0; passBubbleIfNeeded()
 * makes it hop to the launcher, and passBubbleEndCallback() then allows shooting and appends a new
 * one. Exchange and lightning change the queue only while readyToShoot_ is true.
 */
#include "play/GameLayer.h"

#include "engine/action/Actions.h"
#include "gameplay/level/LevelData.h"
#include "play/PlayPanels.h"
#include "kit/KivSoundEngine.h"
#include "progress/GameData.h"

namespace {
constexpr float kSwapSeconds = 0.1f;
constexpr float kSettleHopSeconds = 0.2f;
constexpr float kSettleHopHeight = 10;
constexpr int kLightningProp = 0;
} // namespace

void GameLayer::initBubbleLauncher() {
    int first = board_->getARandomBubble();
    int second = board_->getARandomBubble();
    if (PlayPanels::isFirstPlayLessonPending()) {
        first = BUBBLE_KIND_PINK;
        second = BUBBLE_KIND_YELLOW;
    }
    appendBubble(first, launcherPoint_);
    appendBubble(second, passPoint_);
    readyToShoot_ = true;
}

void GameLayer::passBubbleIfNeeded() {
    // needPass_ stays set while the girl cheers or the board is still busy with the last shot, so
    // an early call loses nothing and a later one makes the pass.
    if (!needPass_ || girl_->getIsCheering() || !board_->getHasHandledShootBubble()) return;
    if (pet_) pet_->playPassBallAnimation();
    needPass_ = false;
    if (launcherQueue_.empty()) return;
    launcherQueue_[0]->jumpFollowTrackList({passPoint_, launcherPoint_}, kPassHopHeight,
                                           [this](eng::Ref* sender) { passBubbleEndCallback(sender); });
}

void GameLayer::passBubbleEndCallback(eng::Ref*) {
    // Set before the early return, so the last bubble can be fired with none behind it.
    readyToShoot_ = true;
    LevelData* level = LevelData::getInstance();
    // The bubble now in the launcher is the last one.
    if (level->getLevelType() == 2 && level->getBulletLeftCount() < 2) return;
    int index;
    if (PlayPanels::needBubbleFromGuide()) index = PlayPanels::bubbleFromGuide();
    else if (pet_ && pet_->canSupplySpecialBubble()) index = pet_->getSpecialBubbleIndex();
    else index = board_->getARandomBubble();
    PlayPanels::showBaseOperationGuideIfNeeded();
    MovingBubble* next = appendBubble(index, passPoint_);
    next->runAction(eng::JumpTo::create(kSettleHopSeconds, passPoint_, kSettleHopHeight, 1));
}

void GameLayer::onExchangeBubble(eng::Ref*) {
    KivSoundEngine::playGameEffect("sound/sound_changebubble.wav");
    if (launcherQueue_.size() < 2 || !readyToShoot_) return;
    MovingBubble* current = launcherQueue_[0];
    MovingBubble* next = launcherQueue_[1];
    // A settling hop still running would pull the bubble back where it came from.
    current->stopAllActions();
    next->stopAllActions();
    current->runAction(eng::MoveTo::create(kSwapSeconds, passPoint_));
    next->runAction(eng::MoveTo::create(kSwapSeconds, launcherPoint_));
    // The order changes at once, while the bubbles are still moving, so a shot in that time fires
    // the new front bubble.
    std::swap(launcherQueue_[0], launcherQueue_[1]);
}

void GameLayer::onClickLightningProp(eng::Ref*) {
    if (state_ != GAME_STATE_PLAYING || !readyToShoot_ || launcherQueue_.size() != 2) return;
    // A second tap would use up another prop and change nothing.
    if (launcherQueue_[0]->getBubbleIndex() == BUBBLE_KIND_THUNDER) return;
    launcherQueue_[0]->resetBubbleIndex(BUBBLE_KIND_THUNDER);
    GameData::getInstance()->reduceOnePropCountByPropIndex(kLightningProp);
}
