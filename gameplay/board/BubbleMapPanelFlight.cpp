#include "gameplay/board/BubbleMapPanel.h"

#include "gameplay/board/BubbleNeighbours.h"

bool BubbleMapPanel::hasCollidedWithBubblesInMap(const eng::Vec2& screenPoint) const {
    return FlightProbe(*this).hasCollided(convertToNodeSpace(screenPoint));
}

bool BubbleMapPanel::FlightProbe::hasCollided(const eng::Vec2& p) {
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    const int row = -py / board_.gridHeight_;
    // Row 0's band and everything above it count as the top.
    if (row < 1) return true;
    const int shifted = row % 2 != 0 ? px - board_.gridWidth_ / 2 : px;
    const int column = shifted / board_.gridWidth_;
    if (row != row_ || column != column_) {
        row_ = row;
        column_ = column;
        const BubbleNeighbourOffset* offsets = neighbourOffsetsForRow(row);
        for (int i = 0; i < 6; ++i) {
            // No bounds check: a key that wraps into another row finds only far bubbles, which
            // the distance test rejects.
            const int key = (column + offsets[i].dc) + board_.mapWidth_ * (row + offsets[i].dr);
            auto it = board_.bubbles_.find(key);
            near_[i] = it == board_.bubbles_.end() ? nullptr : it->second.get();
        }
    }
    for (Bubble* bubble : near_)
        if (bubble && bubble->hasCollidedWithOtherBubbleByPosition(px, py)) return true;
    return false;
}
