#pragma once
// Every action in one include.

#include "engine/action/Action.h"
#include "engine/action/ActionComposition.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Animation.h"
#include "engine/action/ProgressTo.h"
