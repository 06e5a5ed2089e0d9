/*
 * Writes the level's counters and the board as one line of text, then folds that text into a
 * 64-bit number. Equal texts give equal hashes.
 */
#include "bot/PlayStateHash.h"

#include "gameplay/level/LevelData.h"
#include "play/GameLayer.h"

#include <sstream>

std::string describePlayState(GameLayer* layer) {
    LevelData* level = LevelData::getInstance();
    std::ostringstream text;
    text << "score " << level->getScore() << " bullets " << level->getBulletLeftCount() << " seconds "
         << level->getRemainSeconds() << " shots " << level->getShootOutBubbleCount() << " max_combo "
         << level->getMaxCombo() << " cleared " << level->getIsLevelCleared() << " state "
         << static_cast<int>(layer->getGameState()) << " board";
    BubbleMapPanel* board = layer->getBoard();
    for (int r = 0; r < board->getRowCount(); ++r) {
        // A bar opens each row and a dot marks an empty cell, so positions stay readable: kinds 3,
        // none, 5 give "| 3 . 5".
        text << " |";
        for (int c = 0; c < board->getColumnCount(); ++c) {
            Bubble* b = board->getBubbleAt(r, c);
            if (b) text << ' ' << b->getBubbleIndex();
            else text << " .";
        }
    }
    return text.str();
}

uint64_t hashPlayState(const std::string& description) {
    uint64_t hash = 14695981039346656037ull;
    // Unsigned bytes keep values above 127 from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : description) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
