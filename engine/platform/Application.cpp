/*
 * Keeps a pointer to the application constructed last and passes hide and show events to the given
 * application, or straight to the Director when that is null.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Director.h"

namespace eng {

namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application() {
    // An application constructed later may have taken the slot, and its registration must survive.
    if (g_current == this) g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

void Application::sendToBackground(Application* app) {
    if (app) app->onEnterBackground();
    else Director::getInstance()->stopAnimation();
}

void Application::bringToForeground(Application* app) {
    if (app) app->onEnterForeground();
    else Director::getInstance()->startAnimation();
}

} // namespace eng
