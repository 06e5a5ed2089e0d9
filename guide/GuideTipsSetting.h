#pragma once
// guideTipsSetting: the tutorial's tips switch as the shared setting switches use it.

#include "ui/SettingSwitches.h"

SettingSwitches::TipsSetting guideTipsSetting();
