/*
 * Turns a kind index into a fixed English name, using the type from bubbleTypeOfKind to choose a
 * table and the index to choose the entry.
 */
#include "gameplay/bubble/BubbleKind.h"

const char* bubbleKindName(int index) {
    static const char* const colours[] = {"pink", "red", "green", "yellow", "purple"};
    static const char* const frozen[] = {"frozen pink", "frozen red", "frozen green", "frozen yellow", "frozen purple"};
    static const char* const paint[] = {"paint pink", "paint red", "paint green", "paint yellow", "paint purple"};
    static const char* const split[] = {"split pink", "split red", "split green", "split yellow", "split purple"};
    static const char* const specials[] = {"bomb", "thunder", "magnet", "colourless", "universal",
                                           "time add", "time minus", "balloon", "count minus", "machine"};
    if (index >= 1 && index <= 5) return colours[index - 1];
    // Ranged kinds come back as their base, so 33 gives 30 and frozen[2], "frozen green".
    switch (bubbleTypeOfKind(index)) {
    case BUBBLE_KIND_FROZEN: return frozen[index - 31];
    case BUBBLE_KIND_PAINT: return paint[index - 41];
    case BUBBLE_KIND_SPLIT: return split[index - 51];
    case BUBBLE_KIND_BOX: return "box";
    case BUBBLE_KIND_FRUIT: return "fruit";
    // Catches gaps such as 7, which would otherwise read specials[-4].
    case 0: return "unknown";
    // Only 11-20 arrive here; 20 reads specials[9], "machine".
    default: return specials[index - 11];
    }
}
