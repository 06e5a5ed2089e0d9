#include "engine/platform/Application.h"

namespace eng {

namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application() {
    if (g_current == this) g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

} // namespace eng
