/*
 * Carries out what a special bubble does when a plain shot touches it, chosen by its kind, and
 * fills the free cells around a bubble. resolvePlainShot calls in here for each special neighbour,
 * before finishShot drops unheld bubbles and recounts the rows. The effects change the board at
 * once through removeBubble, changeType and addBubble, and change the time or bullets through
 * LevelData.
 */
#include "gameplay/board/BubbleMapPanel.h"

#include "gameplay/board/BubbleNeighbours.h"
#include "gameplay/bubble/BubbleEffectNode.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/board/FlyInfoEffect.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivSoundEngine.h"

#include <cstdlib>

namespace {
// Pet 2 shields the player from time and count penalties.
constexpr int kShieldPet = 2;
} // namespace

void BubbleMapPanel::handleShootSpecialBubble(Bubble* bubble) {
    // Keeps the bubble alive to the end of the call, since removeBubble gives up the board's own
    // references to it.
    eng::Ptr<Bubble> b(bubble);
    LevelData* level = LevelData::getInstance();
    const bool shielded = level->getCurrentPetIndex() == kShieldPet;
    switch (b->getBubbleType()) {
    case BUBBLE_KIND_THUNDER: {
        KivSoundEngine::playGameEffect("sound/sound_lighting.wav");
        eng::Ptr<BubbleEffectNode> flash = BubbleEffectNode::create();
        flash->setAnimatioin(KivAnimationManager::getAnimationByName("thunder_effect", 6, 0.1f));
        addEffectToParent(flash, convertToWorldSpace(b->getPosition()));
        // The row simply goes: no break effect, no sound, no score.
        removeBubbles(getBubblesOnTheSameRow(b->getRowNumberInMap()));
        break;
    }
    case BUBBLE_KIND_TIME_ADD:
        level->addTime(5);
        addEffectToParent(FlyInfoEffect::create(FLY_INFO_ADD_TIME, 10), getPosition());
        removeBubble(b);
        break;
    case BUBBLE_KIND_TIME_MINUS:
        addEffectToParent(FlyInfoEffect::create(FLY_INFO_SCORE, 10), getPosition());
        if (!shielded) level->reduceTime(5);
        removeBubble(b);
        break;
    case BUBBLE_KIND_COUNT_MINUS:
        if (!shielded) level->reduceBullet(5);
        addEffectToParent(FlyInfoEffect::create(FLY_INFO_BUBBLE_COUNT, 10), getPosition());
        removeBubble(b);
        break;
    // Each touch fills first and then spends a life: with life 2 the machine fills three times, at
    // 2, 1 and 0, and the third touch removes it.
    case BUBBLE_KIND_MACHINE:
        fillAroundWithBubble(b->getRowNumberInMap(), b->getColumnNumberInMap(), -1);
        if (b->getLife() < 1) {
            removeBubble(b);
        } else {
            b->setLife(b->getLife() - 1);
            b->updateMachineBubblesLifeBar();
        }
        break;
    case BUBBLE_KIND_PAINT: {
        const int colour = b->getNormalBubbleIndex();
        // Only neighbours of type 0 take the colour, which includes the plain shot that touched
        // this bubble.
        for (const eng::Ptr<Bubble>& n : getBubblesAround(b))
            if (n->getBubbleType() == 0) n->changeType(colour);
        b->changeType(colour);
        break;
    }
    case BUBBLE_KIND_SPLIT: {
        const int colour = b->getNormalBubbleIndex();
        fillAroundWithBubble(b->getRowNumberInMap(), b->getColumnNumberInMap(), colour);
        b->changeType(colour);
        break;
    }
    default: break;
    }
}

void BubbleMapPanel::fillAroundWithBubble(int row, int column, int kindIndex) {
    const BubbleNeighbourOffset* offsets = neighbourOffsetsForRow(row);
    for (int i = 0; i < 6; ++i) {
        const int r = row + offsets[i].dr, c = column + offsets[i].dc;
        // For row 0 the upper neighbours have r = -1 and are rejected here.
        if (!isCellOnBoard(r, c) || (r % 2 != 0 && c == mapWidth_ - 1)) continue;
        if (getBubbleAt(r, c)) continue;
        int kind = kindIndex;
        // Drawn anew for each cell, from 1 to 5: a rand() of 1073741824 gives 0.5, then 500, and
        // 500 % 5 + 1 is 1.
        if (kind < 0) kind = static_cast<int>(static_cast<double>(std::rand()) / 2147483648.0 * 1000.0) % 5 + 1;
        addBubble(Bubble::createWithMapData(kind, r, c));
    }
}
