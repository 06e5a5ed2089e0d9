/*
 * Takes a shot from landing to the end of its turn. addShootOutBubbleToMap puts the bubble in a
 * cell and schedules handleShootedBubble, which picks a resolver by kind; each resolver breaks
 * what it must and reports whether it made a combo. finishShot then settles score, unheld bubbles,
 * row count and board motion, and raises hasHandledShootBubble_. shotBubble_ links these steps and
 * may become null while a shot is resolved, so resolvers hold their own reference.
 */
#include "gameplay/board/BubbleMapPanel.h"

#include "gameplay/board/BubbleNeighbours.h"
#include "gameplay/bubble/BubbleEffectNode.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/board/FlyInfoEffect.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivSoundEngine.h"

#include <algorithm>

namespace {
constexpr const char* kResolveKey = "handleShootedBubble";
} // namespace

// Tries the cell under p, then the one below and to the right, then the other neighbours. With
// 60-point rows, p.y = -130 gives row 2. When it returns false, row and column still name the
// occupied landing cell and must not be used.
bool BubbleMapPanel::findLandingCell(const eng::Vec2& p, int& row, int& column) const {
    const int px = static_cast<int>(p.x);
    // A point above the board still lands in row 0, and the column stays on the board, so no
    // key can alias a cell of another row.
    row = std::max(0, -static_cast<int>(p.y) / gridHeight_);
    column = std::clamp((row % 2 != 0 ? px - gridWidth_ / 2 : px) / gridWidth_, 0, std::max(0, mapWidth_ - 1));
    if (!getBubbleAt(row, column)) return true;

    // Taken: the cell below and to the right.
    const int landingRow = row, landingColumn = column;
    const int u = column * gridWidth_;
    // An odd row already sits half a cell to the right, so going down into one keeps the column,
    // while going down into an even row needs the next. With 60-point cells, column 2 of an odd
    // row spans 150 to 210 and leads to column 3 below, 180 to 240.
    int r = row + 1, c = column;
    if (r % 2 != 0) {
        if (p.x < static_cast<float>(u)) ++c;
    } else if (p.x >= static_cast<float>(u)) {
        ++c;
    }
    if (isCellOnBoard(r, c) && !getBubbleAt(r, c)) {
        row = r;
        column = c;
        return true;
    }
    // Taken too: the first free neighbour of the landing cell, if any.
    const BubbleNeighbourOffset* offsets = neighbourOffsetsForRow(landingRow);
    for (int i = 0; i < 6; ++i) {
        r = landingRow + offsets[i].dr;
        c = landingColumn + offsets[i].dc;
        if (isCellOnBoard(r, c) && !getBubbleAt(r, c)) {
            row = r;
            column = c;
            return true;
        }
    }
    return false;
}

void BubbleMapPanel::addShootOutBubbleToMap(int x, int y, int kindIndex, float angle) {
    const eng::Vec2 p = convertToNodeSpace(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
    int row = 0, column = 0;
    if (findLandingCell(p, row, column)) {
        shotBubble_ = Bubble::createWithMapData(kindIndex, row, column);
        addBubble(shotBubble_);
        for (eng::Ptr<Bubble>& neighbour : getBubblesAround(shotBubble_)) neighbour->shake(angle);
        scheduleOnce([this](float dt) { handleShootedBubble(dt); }, kResolveDelay, kResolveKey);
        return;
    }
    // Nowhere to go: the bubble is discarded, but the shot still ends so the next one can come.
    shotBubble_ = nullptr;
    // The zero point is never shown, because finishShot uses the position only for a combo.
    scheduleOnce([this](float) { finishShot(false, eng::Vec2::ZERO); }, kResolveDelay, kResolveKey);
}

void BubbleMapPanel::handleShootedBubble(float) {
    // A shot already finished has left shotBubble_ null, and there is nothing to resolve.
    if (!shotBubble_) return;
    // Read before resolving, which can take the bubble off the board and clear shotBubble_, while
    // the combo effect still needs the place.
    const eng::Vec2 shotPosition = shotBubble_->getPosition();
    bool combo = false;
    switch (shotBubble_->getBubbleType()) {
    case 0: resolvePlainShot(combo); break;
    case BUBBLE_KIND_BOMB: resolveBombShot(combo); break;
    case BUBBLE_KIND_THUNDER: resolveThunderShot(combo); break;
    case BUBBLE_KIND_UNIVERSAL: resolveUniversalShot(combo); break;
    default: break;
    }
    finishShot(combo, shotPosition);
}

void BubbleMapPanel::breakAndRemoveShotBubble() {
    if (isOnBoard(shotBubble_)) {
        shotBubble_->bubbleBreak();
        removeBubble(shotBubble_);
    }
}

// Special neighbours come first, and touching even one rules out a colour match for this shot.
// Without any, the shot needs a linked group of three, itself included, so two matching bubbles
// are enough.
void BubbleMapPanel::resolvePlainShot(bool& combo) {
    KivSoundEngine::playGameEffect("sound/sound_noclearbubble.wav");
    eng::Ptr<Bubble> shot = shotBubble_;
    // A list of its own, so the effects below can remove or add bubbles on the board without
    // disturbing the loop.
    const BubbleList around = getBubblesAround(shot);
    bool touchedSpecial = false;
    for (const eng::Ptr<Bubble>& b : around) {
        if (!b->isSpecialBubble()) continue;
        touchedSpecial = true;
        handleShootSpecialBubble(b);
        const int type = b->getBubbleType();
        if (type == BUBBLE_KIND_TIME_ADD || type == BUBBLE_KIND_TIME_MINUS || type == BUBBLE_KIND_COUNT_MINUS) {
            // These three kinds use up the shot. If it touches two of them, the second finds
            // shotBubble_ already null and has nothing left to break.
            if (shotBubble_) breakAndRemoveShotBubble();
            shotBubble_ = nullptr;
        } else if (type == BUBBLE_KIND_THUNDER) {
            combo = true;
        }
    }
    // A thunder row may have taken the shot along, and a bubble off the board must not start a
    // search.
    if (touchedSpecial || !isOnBoard(shot)) return;
    const BubbleList group = getLinkedBubblesWithSameColor(shot);
    if (group.size() >= 3) {
        breakBubbles(group, true);
        combo = true;
    }
}

void BubbleMapPanel::resolveBombShot(bool& combo) {
    KivSoundEngine::playGameEffect("sound/sound_fireball.mp3");
    eng::Ptr<Bubble> bomb = shotBubble_;
    const BubbleList around = getBubblesAround(bomb);
    for (const eng::Ptr<Bubble>& b : around) breakWithSound(b);
    bomb->bubbleBreak();
    removeBubble(bomb);
    // Counts the neighbours without the bomb, and includes frozen ones that only lost their ice.
    combo = around.size() >= 3;
}

void BubbleMapPanel::resolveThunderShot(bool& combo) {
    KivSoundEngine::playGameEffect("sound/sound_lighting.wav");
    eng::Ptr<Bubble> thunder = shotBubble_;
    eng::Ptr<BubbleEffectNode> flash = BubbleEffectNode::create();
    flash->setAnimatioin(KivAnimationManager::getAnimationByName("thunder_effect", 6, 0.1f));
    flash->setPosition(thunder->getPosition());
    addChild(flash);
    // The thunder bubble lies on this row too, so the loop below also removes it, and it counts
    // towards the three needed for a combo.
    const BubbleList line = getBubblesOnTheSameRow(thunder->getRowNumberInMap());
    for (const eng::Ptr<Bubble>& b : line) breakWithSound(b);
    combo = line.size() >= 3;
}

// Searches from each neighbour in turn and breaks the largest group found; on a tie the earlier
// neighbour wins. The universal bubble matches any colour, so it is part of each group and goes
// with it. With no group of three it breaks alone.
void BubbleMapPanel::resolveUniversalShot(bool& combo) {
    KivSoundEngine::playGameEffect("sound/sound_button.wav");
    eng::Ptr<Bubble> universal = shotBubble_;
    BubbleList best;
    for (const eng::Ptr<Bubble>& n : getBubblesAround(universal)) {
        BubbleList group = getLinkedBubblesWithSameColor(n);
        if (group.size() > best.size()) best = std::move(group);
    }
    if (best.size() >= 3) {
        breakBubbles(best, true);
        combo = true;
        return;
    }
    universal->bubbleBreak();
    removeBubble(universal);
}

// The order matters. The combo count is settled before the effect and the bounce read it, the
// fixed list is rebuilt before the drop that relies on it, and rows are counted after the drop so
// that the motion measures the board as it now stands. The handled flag is raised after all of
// this.
void BubbleMapPanel::finishShot(bool combo, const eng::Vec2& shotPosition) {
    LevelData* level = LevelData::getInstance();
    if (combo) {
        level->gotCombo();
        if (comboCallback_) comboCallback_(this);
        showComboBubbleEffect(shotPosition);
    } else {
        level->setComboCount(0);
    }
    updateFixBubbleList();
    dropBubblesHasntLinkedToFixdedBubble();
    updateRowCount();
    if (level->getLevelType() == 3) bounceUpWhenGotCombo(level->getComboCount());
    else rejustMapPositionAfterShootABubble();
    hasHandledShootBubble_ = true;
    shotBubble_ = nullptr;
}

void BubbleMapPanel::resetAllBubblesSearchTag() {
    for (auto& [key, bubble] : bubbles_) bubble->setSearchTag(0);
}

// Collects the neighbours not yet tagged in the current search, so the tags must be reset before a
// new search starts. With sameColor false each untagged neighbour is taken, whatever its colour.
BubbleMapPanel::BubbleList BubbleMapPanel::getBubblesAroundUnsearched(Bubble* bubble, bool sameColor) {
    BubbleList found;
    const int t = bubble->getBubbleType();
    // A frozen bubble is matched by its normal index, the colour under the ice, both here and as a
    // neighbour below.
    const int i = t == BUBBLE_KIND_FROZEN ? bubble->getNormalBubbleIndex() : bubble->getBubbleIndex();
    for (const eng::Ptr<Bubble>& n : getBubblesAround(bubble)) {
        if (n->getSearchTag() != 0) continue;
        // Marked whether taken or not: a neighbour rejected once is not looked at again.
        n->setSearchTag(1);
        const bool frozenMatch = n->getNormalBubbleIndex() == i && n->getBubbleType() == BUBBLE_KIND_FROZEN;
        if (!sameColor || n->getBubbleIndex() == i || frozenMatch || t == BUBBLE_KIND_UNIVERSAL ||
            n->getBubbleType() == BUBBLE_KIND_UNIVERSAL)
            found.push_back(n);
    }
    return found;
}

BubbleMapPanel::BubbleList BubbleMapPanel::searchLinkedBubbles(Bubble* start, bool sameColor) {
    // Depth-first pre-order, kept on an explicit stack so a large board cannot exhaust the
    // call stack: each bubble's unsearched neighbours are marked when it is reached and
    // searched one after the other.
    BubbleList result;
    // Tagged at once, so no neighbour can bring the start back; it appears in the result exactly
    // once, as the first entry.
    start->setSearchTag(1);
    BubbleList stack{eng::Ptr<Bubble>(start)};
    while (!stack.empty()) {
        eng::Ptr<Bubble> b = std::move(stack.back());
        stack.pop_back();
        BubbleList next = getBubblesAroundUnsearched(b, sameColor);
        result.push_back(std::move(b));
        // Pushed in reverse so that the first neighbour is on top of the stack and is searched
        // first.
        for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(*it);
    }
    return result;
}

BubbleMapPanel::BubbleList BubbleMapPanel::getLinkedBubblesWithSameColor(Bubble* bubble) {
    // Tags left by an earlier search would hide bubbles from this one.
    resetAllBubblesSearchTag();
    return searchLinkedBubbles(bubble, true);
}

// The list keeps its bubbles alive, so their neighbours and colour can still be asked for after
// they leave the board. Colourless neighbours recoloured here are not added to the list and do not
// break with it.
void BubbleMapPanel::breakBubbles(const BubbleList& bubbles, bool colorTheColorless) {
    for (const eng::Ptr<Bubble>& b : bubbles) {
        breakWithSound(b);
        if (!colorTheColorless) continue;
        for (const eng::Ptr<Bubble>& n : getBubblesAround(b))
            if (n->getBubbleType() == BUBBLE_KIND_COLOURLESS) n->changeType(b->getBubbleIndex());
    }
}

void BubbleMapPanel::breakWithSound(Bubble* bubble) {
    KivSoundEngine::playGameEffect("sound/sound_clearbubble.wav");
    // A frozen bubble only loses its ice and stays.
    const bool frozen = bubble->getBubbleType() == BUBBLE_KIND_FROZEN;
    // The kind is read before this call because breaking takes the ice off, and the removal below
    // depends on what the bubble was.
    bubble->bubbleBreak();
    if (!frozen) removeBubble(bubble);
}

// Drops the bubble from the fixed list, the scene and the map, but leaves rowCount_ alone;
// finishShot recounts once everything has gone.
void BubbleMapPanel::removeBubble(Bubble* bubble) {
    if (!isOnBoard(bubble)) return;
    // The lines below release the board's references while still reading the bubble's row and
    // column, so one is held here.
    eng::Ptr<Bubble> keep(bubble);
    if (bubble->getBubbleType() == BUBBLE_KIND_MAGNET || bubble->getRowNumberInMap() == 0)
        std::erase_if(fixedBubbles_, [bubble](const eng::Ptr<Bubble>& f) { return f == bubble; });
    bubble->removeFromParent();
    // The key comes from the bubble's own row and column, which must still be those it was mapped
    // under: row 2, column 3 on a board 10 wide is 23.
    bubbles_.erase(convertToMapKey(bubble->getRowNumberInMap(), bubble->getColumnNumberInMap()));
}

void BubbleMapPanel::removeBubbles(const BubbleList& bubbles) {
    for (const eng::Ptr<Bubble>& b : bubbles) removeBubble(b);
}

// The first combo only plays a sound. From the second on, points are shown and added: 50, then 25
// more each time up to 200 at the eighth, where the award stays. Pet 3 doubles it, so a fourth
// combo gives 200 instead of 100.
void BubbleMapPanel::showComboBubbleEffect(const eng::Vec2& point) {
    static constexpr int kAwards[9] = {0, 0, 50, 75, 100, 125, 150, 175, 200};
    LevelData* level = LevelData::getInstance();
    const int c = level->getComboCount();
    if (c <= 0) return;
    if (c == 1) {
        KivSoundEngine::playGameEffect("sound/sound_good.wav");
        return;
    }
    KivSoundEngine::playGameEffect(c == 2 ? "sound/sound_great.wav" : "sound/sound_excellent.wav");
    int award = kAwards[std::min(c, 8)];
    if (level->getCurrentPetIndex() == 3) award *= 2;
    eng::Ptr<FlyInfoEffect> effect = FlyInfoEffect::create(FLY_INFO_COMBO, award);
    effect->setPosition(point.x, point.y - 60);
    addChild(effect);
    level->addScore(award);
}
