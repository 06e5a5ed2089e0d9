#pragma once
// Application: the game's entry object. The loop drivers call onLaunch once before the first
// frame and the background/foreground pair when the app is hidden and shown again.

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds and runs the first scene; false aborts the start.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}

    // The application alive right now, or null.
    static Application* getInstance();

    // What the loop drivers do when the app is hidden / shown: tell `app` (which stops /
    // restarts the Director's animation); without one, stop / restart it directly.
    static void sendToBackground(Application* app);
    static void bringToForeground(Application* app);
};

} // namespace eng
