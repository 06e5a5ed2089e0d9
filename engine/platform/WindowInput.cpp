/*
 * Translates SDL events into touches, back-key presses, frame-size changes and background or
 * foreground calls. Mouse and key events are dispatched and return from inside the switch in
 * handle(), while events about leaving or returning break out of it to shared code at the end.
 * mouseDown_ ties a press to its moves and its release, and inBackground_ filters out repeated
 * reports of the same change.
 */
#include "engine/platform/WindowInput.h"

#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"

#include <SDL.h>

namespace eng {

namespace {

constexpr int kMouseTouchId = 0;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

} // namespace

void WindowInput::setWindowSize(int width, int height) {
    // Empty sizes are dropped, so the Director keeps its last usable frame size.
    if (width > 0 && height > 0) Director::getInstance()->setFrameSize(float(width), float(height));
}

Vec2 WindowInput::toDesign(int x, int y) const {
    // The pixel's centre, so a click in the middle pixel maps to the middle of the design area.
    return Director::getInstance()->convertToDesign(Vec2(float(x) + 0.5f, float(y) + 0.5f));
}

WindowInput::Outcome WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return Outcome::QUIT;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return Outcome::IGNORED;
        mouseDown_ = true;
        // Remembered on press and on every drag, because a cancel comes from an event that carries
        // no position.
        lastPoint_ = toDesign(event.button.x, event.button.y);
        dispatcher().dispatchTouchBegan(kMouseTouchId, lastPoint_);
        return Outcome::HANDLED;
    case SDL_MOUSEMOTION:
        if (!mouseDown_) return Outcome::IGNORED;
        lastPoint_ = toDesign(event.motion.x, event.motion.y);
        dispatcher().dispatchTouchMoved(kMouseTouchId, lastPoint_);
        return Outcome::HANDLED;
    case SDL_MOUSEBUTTONUP:
        // A release without a press is ignored, such as one that arrives after the touch was
        // cancelled below.
        if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return Outcome::IGNORED;
        mouseDown_ = false;
        dispatcher().dispatchTouchEnded(kMouseTouchId, toDesign(event.button.x, event.button.y));
        return Outcome::HANDLED;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key gives one press and one release.
        if (!isBackKey(event.key.keysym.sym) || event.key.repeat) return Outcome::IGNORED;
        dispatcher().dispatchKey(EventKeyboard::KeyCode::KEY_BACK, event.type == SDL_KEYDOWN);
        return Outcome::HANDLED;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            setWindowSize(event.window.data1, event.window.data2);
            return Outcome::HANDLED;
        case SDL_WINDOWEVENT_MINIMIZED:
            break;
        case SDL_WINDOWEVENT_RESTORED:
            break;
        case SDL_WINDOWEVENT_CLOSE:
            return Outcome::QUIT;
        default:
            return Outcome::IGNORED;
        }
        break;
    default:
        return Outcome::IGNORED;
    }
    // Going away and coming back: each handler runs once per change, whichever event said so.
    bool away = event.type == SDL_APP_WILLENTERBACKGROUND ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED);
    // If a background event is followed by a minimise, the second finds inBackground_ already true
    // and is ignored; so is a restore when the app never left.
    if (away == inBackground_) return Outcome::IGNORED;
    inBackground_ = away;
    if (away && mouseDown_) {
        // A finger held while the app leaves never comes up: cancel it.
        mouseDown_ = false;
        dispatcher().dispatchTouchCancelled(kMouseTouchId, lastPoint_);
    }
    const std::function<void()>& handler = away ? onBackground : onForeground;
    // The handler may be unset; the touch is cancelled and the state updated all the same.
    if (handler) handler();
    return Outcome::HANDLED;
}

} // namespace eng
