#pragma once
// Bubble kind indices: one integer describes a bubble — the grid value, the shot's value and
// the board's vocabulary. From it derive the behaviour type and the colour ("normal index").
// No engine dependency: the level packer checks its grids with these.

enum BubbleKind {
    BUBBLE_KIND_PINK = 1,
    BUBBLE_KIND_RED = 2,
    BUBBLE_KIND_GREEN = 3,
    BUBBLE_KIND_YELLOW = 4,
    BUBBLE_KIND_PURPLE = 5,
    BUBBLE_KIND_BOMB = 11,
    BUBBLE_KIND_THUNDER = 12,
    BUBBLE_KIND_MAGNET = 13,
    BUBBLE_KIND_COLOURLESS = 14,
    BUBBLE_KIND_UNIVERSAL = 15,
    BUBBLE_KIND_TIME_ADD = 16,
    BUBBLE_KIND_TIME_MINUS = 17,
    BUBBLE_KIND_BALLOON = 18,
    BUBBLE_KIND_COUNT_MINUS = 19,
    BUBBLE_KIND_MACHINE = 20,
    BUBBLE_KIND_FROZEN = 30, // 31-35: frozen bubble of colour index - 30
    BUBBLE_KIND_PAINT = 40,  // 41-45
    BUBBLE_KIND_SPLIT = 50,  // 51-55
    BUBBLE_KIND_BOX = 60,
    BUBBLE_KIND_FRUIT = 61,
};

// Behaviour type a freshly built bubble of this kind has (0 = plain).
constexpr int bubbleTypeOfKind(int index) {
    if (index >= 31 && index <= 35) return BUBBLE_KIND_FROZEN;
    if (index >= 41 && index <= 45) return BUBBLE_KIND_PAINT;
    if (index >= 51 && index <= 55) return BUBBLE_KIND_SPLIT;
    if ((index >= 11 && index <= 20) || index == BUBBLE_KIND_BOX || index == BUBBLE_KIND_FRUIT) return index;
    return 0;
}

// Colour 1-5 of coloured kinds; other kinds are their own normal index.
constexpr int normalIndexOfKind(int index) {
    int type = bubbleTypeOfKind(index);
    return type == BUBBLE_KIND_FROZEN || type == BUBBLE_KIND_PAINT || type == BUBBLE_KIND_SPLIT ? index - type : index;
}

// Kinds a level grid may hold.
constexpr bool isKnownBubbleKind(int index) {
    return (index >= 1 && index <= 5) || bubbleTypeOfKind(index) != 0;
}

// Types that a plain shot sets off when it touches them.
constexpr bool isSpecialBubbleType(int type) {
    return type == BUBBLE_KIND_THUNDER || type == BUBBLE_KIND_TIME_ADD || type == BUBBLE_KIND_TIME_MINUS ||
           type == BUBBLE_KIND_COUNT_MINUS || type == BUBBLE_KIND_MACHINE || type == BUBBLE_KIND_PAINT ||
           type == BUBBLE_KIND_SPLIT;
}

// A short English name for tools and messages ("green", "frozen green", "bomb").
const char* bubbleKindName(int index);
