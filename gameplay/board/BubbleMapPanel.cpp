/*
 * Builds the board from the level's grid and turns cells into positions. init() measures the cell
 * size first, because initMap() and addBubble() place bubbles through getCellCentre(). bubbles_
 * maps a row and column key to the bubble there, and addBubble() keeps that map and the child
 * nodes in agreement.
 */
#include "gameplay/board/BubbleMapPanel.h"

#include "engine/platform/Device.h"
#include "engine/platform/Director.h"
#include "gameplay/level/LevelData.h"

#include <algorithm>

bool BubbleMapPanel::init() {
    if (!eng::Node::init()) return false;
    visibleHeightFactor_ = eng::Device::isIpad() ? kIpadVisibleHeightFactor : kVisibleHeightFactor;
    // The same picture sizes every bubble's collision distance; a missing one must not leave
    // a zero cell size to divide by.
    const eng::Size bottom = eng::Sprite::createWithSpriteFrameName("bubble_bottom.png")->getContentSize();
    gridWidth_ = std::max(1, static_cast<int>(bottom.width));
    // Rows sit closer together than the picture is tall: a height of 80 gives a row step of 69.
    gridHeight_ = std::max(1, static_cast<int>(static_cast<float>(static_cast<int>(bottom.height)) * 0.866f));
    initMap();
    return true;
}

void BubbleMapPanel::initMap() {
    const MapData& grid = LevelData::getInstance()->getMapData();
    const bool ipad = eng::Device::isIpad();
    // Set before any bubble is added, since map keys are built from it. On iPad the board is two
    // columns wider and the level shifts right by one, leaving a spare column on each side.
    mapWidth_ = ipad ? grid.columns + 2 : grid.columns;
    rowCount_ = grid.rows;
    const int shift = ipad ? 1 : 0;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            // Zero and negative values are empty cells.
            const int v = grid.at(r, c);
            if (v > 0) addBubble(Bubble::createWithMapData(v, r, c + shift));
        }
    // Runs once all bubbles are mapped.
    updateFixBubbleList();
    if (LevelData::getInstance()->getLevelType() == 3) {
        pressBoard_ = eng::Sprite::createWithSpriteFrameName("press_board.png");
        pressBoard_->setAnchorPoint(eng::Vec2(0.5f, 0.3f));
        pressBoard_->setPosition(static_cast<float>(gridWidth_ * mapWidth_) / 2, 0);
        addChild(pressBoard_);
    }
}

void BubbleMapPanel::setCallbacks(Callback comboCallback, Callback dropCallback) {
    comboCallback_ = std::move(comboCallback);
    dropCallback_ = std::move(dropCallback);
}

// Odd rows sit half a cell further right, and y goes down from 0. With cells of 80 by 69, row 1,
// column 2 is at (240, -103); the halves use integer division.
eng::Vec2 BubbleMapPanel::getCellCentre(int row, int column) const {
    const int x = column * gridWidth_ + (row % 2 != 0 ? gridWidth_ : gridWidth_ / 2);
    const int y = -(row * gridHeight_ + gridHeight_ / 2);
    return eng::Vec2(static_cast<float>(x), static_cast<float>(y));
}

void BubbleMapPanel::addBubble(eng::Ptr<Bubble> bubble) {
    const int row = bubble->getRowNumberInMap(), column = bubble->getColumnNumberInMap();
    bubble->setPosition(getCellCentre(row, column));
    addChild(bubble);
    rowCount_ = std::max(rowCount_, row + 1);
    // A bubble already in that cell would otherwise stay drawn with no map entry.
    auto it = bubbles_.find(convertToMapKey(row, column));
    if (it != bubbles_.end() && it->second != bubble) removeBubble(it->second);
    // Written after the old bubble is removed, so that removal cannot take out the new entry.
    bubbles_[convertToMapKey(row, column)] = bubble;
}

float BubbleMapPanel::getScreenHeight() const { return eng::Director::getInstance()->getVisibleSize().height; }

// Compares the bubble itself, not just its cell, because another bubble may have taken that cell
// since.
bool BubbleMapPanel::isOnBoard(Bubble* bubble) const {
    if (!bubble) return false;
    auto it = bubbles_.find(convertToMapKey(bubble->getRowNumberInMap(), bubble->getColumnNumberInMap()));
    return it != bubbles_.end() && it->second == bubble;
}

// The effect becomes a sibling of the board, so it does not move with it. With no parent it is
// dropped.
void BubbleMapPanel::addEffectToParent(eng::Ptr<eng::Node> effect, const eng::Vec2& positionInParent) {
    if (!getParent()) return;
    effect->setPosition(positionInParent);
    getParent()->addChild(effect);
}
