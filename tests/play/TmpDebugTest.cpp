/*
 * Lets PlayBot play the levels at indices 1 to 3 and prints the outcome, the score and the board
 * that is left, with 0 for an empty cell; it asserts nothing.
 */
#include "PlayFixture.h"
#include "gameplay/play/bot/PlayBot.h"
#include "gameplay/play/bot/PlaySession.h"
#include <cstdio>
TEST(TmpDebug, Remaining) {
    for (int lv : {1, 2, 3}) {
        GameHarness harness;
        GameLayer* layer = PlaySession::open(harness, lv, -1, 1);
        PlayBot bot(harness);
        auto r = bot.play(layer, 300);
        // The index counts from zero, so index 1 prints as level 2.
        std::printf("level %d won %d score %d\n", lv + 1, r.won, r.score);
        BubbleMapPanel* b = layer->getBoard();
        for (int row = 0; row < b->getRowCount(); ++row) {
            for (int c = 0; c < b->getColumnCount(); ++c) {
                Bubble* x = b->getBubbleAt(row, c);
                std::printf("%3d", x ? x->getBubbleIndex() : 0);
            }
            std::printf("\n");
        }
    }
}
