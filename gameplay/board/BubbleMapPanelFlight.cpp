#include "gameplay/board/BubbleMapPanel.h"

#include "gameplay/board/BubbleNeighbours.h"

bool BubbleMapPanel::hasCollidedWithBubblesInMap(const eng::Vec2& screenPoint) const {
    const eng::Vec2 p = convertToNodeSpace(screenPoint);
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    const int row = -py / gridHeight_;
    // Row 0's band and everything above it count as the top.
    if (row < 1) return true;
    const int shifted = row % 2 != 0 ? px - gridWidth_ / 2 : px;
    const int column = shifted / gridWidth_;
    const BubbleNeighbourOffset* offsets = neighbourOffsetsForRow(row);
    for (int i = 0; i < 6; ++i) {
        // No bounds check: a key that wraps into another row finds only far bubbles, which the
        // distance test rejects.
        const int key = (column + offsets[i].dc) + mapWidth_ * (row + offsets[i].dr);
        auto it = bubbles_.find(key);
        if (it != bubbles_.end() && it->second->hasCollidedWithOtherBubbleByPosition(px, py)) return true;
    }
    return false;
}
