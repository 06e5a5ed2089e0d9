#pragma once
// Every action in one include.

#include "engine/action/Action.h"
#include "engine/action/ActionComposition.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#if __has_include("engine/action/Animation.h")
#include "engine/action/Animation.h"
#endif
#if __has_include("engine/action/ProgressTo.h")
#include "engine/action/ProgressTo.h"
#endif
