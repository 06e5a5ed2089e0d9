/*
 * Drives a level through its phases with one scheduled loop. gameLoop() adds up stateTimer_ and
 * acts on state_: it waits for the board, checks for a win or loss during play, and lets the
 * sprayed bubbles settle before the result. setGameState() does the work of entering a phase and
 * resets the timer, but never starts the loop, so whoever resumes after an offer or a pause must
 * call scheduleLoop() too.
 */
#include "play/GameLayer.h"

#include "engine/platform/UserDefault.h"
#include "gameplay/level/LevelData.h"
#include "play/PlayPanels.h"
#include "kit/KivSoundEngine.h"
#include "progress/GameData.h"

namespace {
const char* const kLoopKey = "gameLoop";
} // namespace

void GameLayer::scheduleLoop() {
    // The check makes repeated calls harmless: there is one loop under this key at most.
    if (!isScheduled(kLoopKey)) schedule([this](float dt) { gameLoop(dt); }, kTickInterval, kLoopKey);
}

void GameLayer::unscheduleLoop() { unschedule(kLoopKey); }

bool GameLayer::isLoopScheduled() const { return isScheduled(kLoopKey); }

void GameLayer::gameLoop(float dt) {
    stateTimer_ += dt;
    LevelData* level = LevelData::getInstance();
    switch (state_) {
    case GAME_STATE_PREPARE:
        if (board_->getIsRejustingPosition()) break;
        initBubbleLauncher();
        // Set before the guide is shown. If the guide completed at once, a later assignment would
        // overwrite GAME_STATE_PLAYING and leave the level stuck.
        state_ = GAME_STATE_GUIDE;
        stateTimer_ = 0;
        PlayPanels::showGameGuide(board_.get(), [this] { onGuideCompleted(); });
        break;
    case GAME_STATE_PLAYING:
        // Winning is tested before losing, so a level whose goal is met on the last bubble or in
        // the last second counts as won.
        if (isGameSuccessed()) {
            level->setIsLevelCleared(true);
            setGameState(GAME_STATE_OVER);
        } else if (isGameFailed()) {
            handleGameFail();
        } else {
            if (level->getLevelType() == 1) {
                // Whole seconds come off; the fraction carries over to the next tick.
                const int seconds = static_cast<int>(stateTimer_);
                // At 1.25 s on the timer, one second is taken and 0.25 s stays.
                level->reduceTime(seconds);
                stateTimer_ -= static_cast<float>(seconds);
            } else if (level->getLevelType() == 3) {
                board_->pressDown(dt);
            }
            passBubbleIfNeeded();
        }
        break;
    case GAME_STATE_SPRAYED:
        if (stateTimer_ <= kSettleSeconds) break;
        if (fallingBubbles_.empty()) {
            state_ = GAME_STATE_RESULT;
            stateTimer_ = 0;
            showGameOverResult();
            unscheduleLoop();
        } else if (stateTimer_ > kForcedEndSeconds) {
            // Moved into a local list, so the loop is unaffected if breaking a bubble changes
            // fallingBubbles_. The timer is not reset, so the next tick can find the list empty
            // and show the result.
            const std::vector<eng::Ptr<PhysicsBubble>> stuck = std::move(fallingBubbles_);
            fallingBubbles_.clear();
            for (const eng::Ptr<PhysicsBubble>& bubble : stuck) {
                bubble->forceBreak();
                bubble->removeFromParent();
            }
        }
        break;
    case GAME_STATE_GUIDE:
    case GAME_STATE_OVER:
    case GAME_STATE_RESULT: break;
    }
}

void GameLayer::setGameState(GAME_STATE state) {
    // Set before the switch because some branches move on to a further state, which must not be
    // overwritten.
    state_ = state;
    stateTimer_ = 0;
    switch (state) {
    case GAME_STATE_PREPARE: board_->moveToTop(); break;
    case GAME_STATE_GUIDE: PlayPanels::showGameGuide(board_.get(), [this] { onGuideCompleted(); }); break;
    case GAME_STATE_OVER:
        if (LevelData::getInstance()->getIsLevelCleared()) {
            sprayBubble();
            girl_->playSuccessAnimation();
        } else {
            // A lost level has nothing to spray and goes straight on to the result.
            state_ = GAME_STATE_RESULT;
            stateTimer_ = 0;
            showGameOverResult();
            unscheduleLoop();
            girl_->playFailAnimation();
        }
        break;
    case GAME_STATE_RESULT:
        showGameOverResult();
        unscheduleLoop();
        break;
    case GAME_STATE_PLAYING:
    case GAME_STATE_SPRAYED: break;
    }
}

void GameLayer::onGuideCompleted() { setGameState(GAME_STATE_PLAYING); }

bool GameLayer::isGameSuccessed() const {
    LevelData* level = LevelData::getInstance();
    // The minimum score is needed whatever the requirement; clearing the map alone does not win.
    if (level->getScore() < level->getMinimunScore()) return false;
    switch (level->getLevelRequirement()) {
    case 1: return board_->isMapCleared();
    case 2: return !board_->isExistBubbleInMap(BUBBLE_KIND_BALLOON);
    case 3: return !board_->isExistBubbleInMap(BUBBLE_KIND_MACHINE);
    default: return false;
    }
}

bool GameLayer::isGameFailed() const {
    LevelData* level = LevelData::getInstance();
    switch (level->getLevelType()) {
    case 3: return board_->isLowestBubbleBelowTerminalLine();
    // With no bubbles left, the level is lost only once the last shot has been handled, since that
    // shot may still win it.
    case 2: return level->getBulletLeftCount() < 1 && board_->getHasHandledShootBubble() && !isGameSuccessed();
    case 1: return level->getRemainSeconds() < 1;
    default: return false;
    }
}

void GameLayer::handleGameFail() {
    // Only types 1 and 2 offer a way to go on; type 3 ends at once.
    switch (LevelData::getInstance()->getLevelType()) {
    case 3: setGameState(GAME_STATE_OVER); break;
    case 2:
        // Stopped first: the offer may answer before it returns.
        unscheduleLoop();
        clearLauncherQueue();
        PlayPanels::openBubbleUpOffer([this](eng::Ref* sender) { onEarnBubbleWhenUseUpBubble(sender); },
                                      [this](eng::Ref* sender) { onQuitGameWhenUseUpBubble(sender); });
        break;
    case 1:
        unscheduleLoop();
        PlayPanels::openTimeUpOffer([this](eng::Ref* sender) { onBuyTimeWhenTimeUp(sender); },
                                    [this](eng::Ref* sender) { onQuitGameWhenTimeUp(sender); });
        break;
    default: break;
    }
}

// The extra seconds must be in the level data by the time the loop runs, or the next tick finds
// less than one second and opens the offer again.
void GameLayer::onBuyTimeWhenTimeUp(eng::Ref*) {
    setGameState(GAME_STATE_PLAYING);
    scheduleLoop();
}

void GameLayer::onQuitGameWhenTimeUp(eng::Ref*) { setGameState(GAME_STATE_OVER); }

void GameLayer::onEarnBubbleWhenUseUpBubble(eng::Ref*) {
    setGameState(GAME_STATE_PLAYING);
    // The queue is rebuilt from empty to exactly two bubbles, the first in the launcher and the
    // second at the pass point. The flags below match that: nothing to pass, ready to shoot.
    clearLauncherQueue();
    appendBubble(board_->getARandomBubble(), launcherPoint_);
    appendBubble(board_->getARandomBubble(), passPoint_);
    needPass_ = false;
    readyToShoot_ = true;
    scheduleLoop();
}

void GameLayer::onQuitGameWhenUseUpBubble(eng::Ref*) { setGameState(GAME_STATE_OVER); }

void GameLayer::showGameOverResult() {
    LevelData* level = LevelData::getInstance();
    // The result and the pet experience the result panel credits commit as one.
    eng::UserDefault::Transaction change;
    if (level->getIsLevelCleared())
        GameData::getInstance()->levelCleared(level->getLevel(), level->getScore(), level->getEarnedStarsCount());
    PlayPanels::openResultPanel();
}

void GameLayer::onPause(eng::Ref*) {
    KivSoundEngine::playGameEffect("sound/sound_button.wav");
    // Only the loop stops. state_ and stateTimer_ keep their values, so resuming goes on in the
    // same phase.
    unscheduleLoop();
    PlayPanels::openPausePanel([this](eng::Ref* sender) { resumeGame(sender); });
}

void GameLayer::resumeGame(eng::Ref*) { scheduleLoop(); }

void GameLayer::gotComboCallback(eng::Ref*) { girl_->comboHandler(LevelData::getInstance()->getComboCount()); }
