#pragma once
// The panels' lettered button: a standard button of one frame that shrinks to 90 % while
// pressed, with a picture of its caption (in the device language) at its centre.

#include "engine/scene/MenuItem.h"

#include <string>

// `drawnScale` scales the whole button; `disabledFrame` (optional) is its disabled look.
eng::Ptr<eng::MenuItem> createCaptionButton(const std::string& frameName, const std::string& caption,
                                            eng::MenuCallback callback, float drawnScale = 1.0f,
                                            const std::string& disabledFrame = "");
