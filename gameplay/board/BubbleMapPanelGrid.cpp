/*
 * Answers questions about the grid: which bubble sits in a cell, what surrounds it, how far down
 * the rows go and where the board may rest. Lookups go through the bubble map by cell key. The
 * position limits and the colour samples depend on the row count, so it must be refreshed after
 * bubbles come or go. The samples in turn feed the random colour draw.
 */
#include "gameplay/board/BubbleMapPanel.h"

#include "gameplay/board/BubbleNeighbours.h"

#include <algorithm>
#include <cstdlib>

BubbleMapPanel::BubbleList BubbleMapPanel::getBubblesAroundCell(int row, int column) const {
    BubbleList around;
    const BubbleNeighbourOffset* offsets = neighbourOffsetsForRow(row);
    for (int i = 0; i < 6; ++i) {
        const int r = row + offsets[i].dr, c = column + offsets[i].dc;
        if (!isCellOnBoard(r, c)) continue;
        if (Bubble* b = getBubbleAt(r, c)) around.emplace_back(b);
    }
    return around;
}

BubbleMapPanel::BubbleList BubbleMapPanel::getBubblesAround(Bubble* bubble) const {
    return getBubblesAroundCell(bubble->getRowNumberInMap(), bubble->getColumnNumberInMap());
}

BubbleMapPanel::BubbleList BubbleMapPanel::getBubblesOnTheSameRow(int row) const {
    BubbleList line;
    for (int c = 0; c < mapWidth_; ++c)
        if (Bubble* b = getBubbleAt(row, c)) line.emplace_back(b);
    return line;
}

Bubble* BubbleMapPanel::getBubbleAt(int row, int column) const {
    // Without this check a column outside the row could form the key of a cell in another row.
    if (!isCellOnBoard(row, column)) return nullptr;
    auto it = bubbles_.find(convertToMapKey(row, column));
    return it == bubbles_.end() ? nullptr : it->second.get();
}

bool BubbleMapPanel::isBubbleVisibleOnScreen(Bubble* bubble) const {
    const eng::Vec2 centre = convertToWorldSpace(bubble->getPosition());
    return centre.y < getScreenHeight() * visibleHeightFactor_;
}

bool BubbleMapPanel::isExistBubbleInMap(int type) const {
    return std::any_of(bubbles_.begin(), bubbles_.end(),
                       [type](const auto& entry) { return entry.second->getBubbleType() == type; });
}

void BubbleMapPanel::updateRowCount() {
    int lowest = -1;
    for (const auto& [key, bubble] : bubbles_) lowest = std::max(lowest, bubble->getRowNumberInMap());
    // An empty board gives -1 + 1 = 0 rows.
    rowCount_ = lowest + 1;
}

// Rows hang down from the board's origin. With 20 rows the origin rests 14 rows above the visible
// line, leaving six below it; with six rows or fewer it rests on the line.
int BubbleMapPanel::calculateMaxPositionY() const {
    return static_cast<int>(getScreenHeight() * visibleHeightFactor_ +
                            static_cast<float>(gridHeight_ * (rowCount_ - std::min(rowCount_, 6))));
}

// The lowest resting place leaves eleven rows below the visible line: 20 rows put the origin 9
// rows above it, 8 rows put it 3 below.
int BubbleMapPanel::calculateMinPositionY() const {
    return static_cast<int>(getScreenHeight() * visibleHeightFactor_ + static_cast<float>(gridHeight_ * (rowCount_ - 11)));
}

// Walks up from the lowest row and stops at the first bubble above the visible line or at the
// third distinct colour. Frozen bubbles count by the colour under the ice.
void BubbleMapPanel::updateVisibleBubblesSamplesList() {
    samples_.clear();
    for (int r = rowCount_ - 1; r >= 0; --r)
        for (int c = 0; c < mapWidth_; ++c) {
            Bubble* b = getBubbleAt(r, c);
            if (!b) continue;
            if (!isBubbleVisibleOnScreen(b)) return;
            const int type = b->getBubbleType(), colour = b->getNormalBubbleIndex();
            if ((type == 0 || type == BUBBLE_KIND_FROZEN) &&
                std::find(samples_.begin(), samples_.end(), colour) == samples_.end()) {
                samples_.push_back(colour);
                if (samples_.size() == 3) return;
            }
        }
}

int BubbleMapPanel::getARandomBubble() const {
    if (samples_.empty()) return 1;
    const int draw = static_cast<int>(static_cast<double>(std::rand()) / 2147483648.0 * 1000.0);
    // With three samples, a draw of 500 picks index 500 % 3 = 2.
    return samples_[draw % static_cast<int>(samples_.size())];
}
