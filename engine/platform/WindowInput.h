#pragma once
// WindowInput: turns SDL events into what the engine understands. The left mouse button is
// the finger (touch id 0) in design points, for a window of any size (bars included); Escape,
// Backspace and the phone's back key are KEY_BACK; resizes reach the Director; minimise and
// restore (or the phone's background/foreground) call the given handlers.

#include "engine/base/Geometry.h"

#include <functional>

union SDL_Event;

namespace eng {

class WindowInput {
public:
    enum class Outcome { HANDLED, IGNORED, QUIT };

    std::function<void()> onBackground;
    std::function<void()> onForeground;

    // Applies one event; QUIT when the window was closed or the app asked to quit.
    Outcome handle(const SDL_Event& event);
    // Window size in the mouse's coordinates; the Director's frame size follows it.
    void setWindowSize(int width, int height);
    bool isMouseDown() const { return mouseDown_; }

private:
    Vec2 toDesign(int x, int y) const;

    bool mouseDown_ = false;
    Vec2 lastPoint_;
    bool inBackground_ = false;
};

} // namespace eng
