#pragma once
// EditorApp: `bubble edit` as an application — it fixes the design area and the frame rate,
// makes the session and shows the editor scene. The session lives as long as the app.

#include "editor/EditorSession.h"
#include "engine/platform/Application.h"

#include <memory>

class EditorApp : public eng::Application {
public:
    explicit EditorApp(EditorSession::Settings settings) : settings_(std::move(settings)) {}
    ~EditorApp() override;

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // Null before launch.
    EditorSession* session() const { return session_.get(); }
    // Called by the host between frames: a check's games in this process play for a slice of
    // wall time, so the editor's frames go on (a progress bar, Cancel) while they run.
    void betweenFrames();

private:
    EditorSession::Settings settings_;
    std::unique_ptr<EditorSession> session_;
};
