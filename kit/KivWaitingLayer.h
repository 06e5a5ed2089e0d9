#pragma once
// KivWaitingLayer: the modal overlay shown while a purchase is under way — a dimmed screen,
// three dots lighting up in turn and a message. One shared overlay at a time: showing it
// again while it is up replaces its text and callback; once hidden, the next show builds a
// new one. While it is up nothing below it can be touched.

#include "engine/scene/Layer.h"

#include <functional>
#include <string>

namespace eng {
class Label;
}

class KivWaitingLayer : public eng::LayerColor {
public:
    using Callback = std::function<void(KivWaitingLayer*)>;
    static constexpr int kTag = 65433;
    static constexpr int kZOrder = 21;

    // Shows the overlay on the running scene with `text`; `callback` runs when it is hidden
    // after a success.
    static void showWaitLayerWithStrAndTarget(const std::string& text, Callback callback);
    template <class T>
    static void showWaitLayerWithStrAndTarget(const std::string& text, T* target, void (T::*method)(KivWaitingLayer*)) {
        showWaitLayerWithStrAndTarget(text, bind(target, method));
    }
    // Runs the callback, then removes the overlay.
    static void hindWaitLayer();
    static void purchaseDidSuccess();
    static void restoreFinished();
    // Removes the overlay without running the callback.
    static void purchaseDisFail();
    // The overlay on screen, or null.
    static KivWaitingLayer* getShared();

    bool init() override;
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    template <class T>
    void setCallback(T* target, void (T::*method)(KivWaitingLayer*)) { setCallback(bind(target, method)); }
    // Runs the stored callback, if any.
    void doCallback();
    std::string getMessage() const;

private:
    template <class T>
    static Callback bind(T* target, void (T::*method)(KivWaitingLayer*)) {
        if (!target || !method) return {};
        return [target, method](KivWaitingLayer* layer) { (target->*method)(layer); };
    }
    static void hide(bool runCallback);

    eng::Label* message_ = nullptr;
    Callback callback_;
};
