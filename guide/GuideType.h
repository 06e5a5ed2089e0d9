#pragma once
// GUIDE_TYPE: which tutorial guide to show. The values are fixed: the overlay maps them to
// its first step, and the manager's conditions name them.

enum GUIDE_TYPE {
    GUIDE_CHOOSE_LEVEL = 0,
    GUIDE_SHOOT = 1,
    GUIDE_CHANGE_BUBBLE = 2,
    GUIDE_USE_DOUBLE = 3,
    GUIDE_USE_AIM = 4,
    GUIDE_USE_BOMB = 5,
    GUIDE_CHECK_PET = 6,
    GUIDE_OPEN_PET_HOUSE = 7,
    GUIDE_CHECK_PET_SKILL = 8,
    GUIDE_CHOOSE_PET = 9,
    GUIDE_FRUIT_BUBBLE = 10,
    GUIDE_BALLOON_BUBBLE = 11,
    GUIDE_THUNDER_BUBBLE = 12,
    GUIDE_RAINBOW_BUBBLE = 13,
    GUIDE_STONE_BUBBLE = 14,
    GUIDE_MACHINE_BUBBLE = 15,
    GUIDE_FROZEN_BUBBLE = 16,
    GUIDE_PAINT_BUBBLE = 17,
    GUIDE_SPLIT_BUBBLE = 18,
    GUIDE_COUNT_BUBBLE = 19,
    GUIDE_TIME_BUBBLE = 20,
    GUIDE_TIME_MODE = 21,
    GUIDE_STRESS_MODE = 22,
};
