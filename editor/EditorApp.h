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

private:
    EditorSession::Settings settings_;
    std::unique_ptr<EditorSession> session_;
};
