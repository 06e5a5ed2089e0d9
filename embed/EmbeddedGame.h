#pragma once
// EmbeddedGame: one running game inside a host. It drives the real application on the
// Director's fixed frame as the host's clock makes frames due, draws offscreen into the host's
// buffer (only what changed, through the window path's change tracking), turns the host's
// pointers and keys into the game's touches and back key, and runs the host's reports on the
// game's thread. As a demo, the bot gives the touches, frame by frame, on a throwaway record,
// and the host's touches and back key are ignored. Arguments reach it already checked
// (BubbleEmbed.cpp); it owns the engine's process-wide state while it lives.

#include "embed/DesktopExtras.h"
#include "embed/EmbedHost.h"
#include "embed/FramePacer.h"
#include "embed/ReportQueue.h"
#include "embed/bubble_embed.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/HeadlessLoop.h"

#include <functional>
#include <memory>
#include <string>

class BotDemo;
class BubbleApp;
class EditorApp;
class EditorSession;
class ThrowawayRecord;
namespace eng {
class AudioMixEngine;
class Node;
class Renderer;
}

class EmbeddedGame {
public:
    // Starts the game (the splash, then the menu) or the editor, as the settings ask. Null with a
    // status and a reason on failure.
    static std::unique_ptr<EmbeddedGame> start(const bubble_settings& settings, int& status, std::string& error);
    // Flushes the record and puts the engine back as a fresh process has it.
    ~EmbeddedGame();
    EmbeddedGame(const EmbeddedGame&) = delete;
    EmbeddedGame& operator=(const EmbeddedGame&) = delete;

    void frame(double nowMs, uint8_t* pixels, int stride, bubble_frame_info& info);
    void resize(int width, int height, float density);
    // `secondary`: a mouse's other button; only the editor takes such a touch.
    void touch(int phase, int pointer, float x, float y, bool secondary = false);
    void back();
    void pause();
    void resume();
    // Any thread.
    void pullAudio(int16_t* out, int frames);
    void postReport(std::function<void()> report) { reports_.post(std::move(report)); }

    void setOverlay(eng::Ptr<eng::Node> overlay);
    // A fresh whole drawing of the moment, as the offscreen shot makes it; false without a scene.
    bool snapshot(uint8_t* pixels, int stride) const;
    desktopextras::FrameTimes lastFrameTimes() const { return times_; }

    // The editor's session when the editor was asked for (null before its launch, or for the game).
    EditorSession* editorSession() const;
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasSound() const { return mixer_ != nullptr; }
    // The bot's demo; null unless the game was made with BUBBLE_START_DEMO.
    BotDemo* demo() const { return demo_.get(); }

private:
    EmbeddedGame();
    static constexpr float kFrameSeconds = 0.02f;
    // Without decoder threads, a frame decodes coming pictures until it has taken this long.
    static constexpr double kDecodeUntilMs = 5.0;
    int launch(const bubble_settings& settings, std::string& error);
    // The record's folder: the host's, or a throwaway one for a demo (empty when none could
    // be made).
    std::string recordFolder(const bubble_settings& settings);
    int runFrames(int due);
    // Draws what changed and copies it into the host's buffer.
    void draw(uint8_t* pixels, int stride, bubble_frame_info& info);
    eng::Vec2 toDesign(float x, float y) const;
    void endTouch(bool cancelled, const eng::Vec2& point);

    std::unique_ptr<ThrowawayRecord> demoRecord_; // outlives the engine's use of it
    std::unique_ptr<EmbedHost> host_;
    std::unique_ptr<BubbleApp> app_;
    std::unique_ptr<EditorApp> editor_; // instead of app_ when the editor was asked for
    std::unique_ptr<eng::HeadlessLoop> loop_;
    std::unique_ptr<eng::Renderer> canvas_;
    std::unique_ptr<BotDemo> demo_;
    eng::AudioMixEngine* mixer_ = nullptr; // owned by the engine's audio slot; null: no sound pulled
    FramePacer pacer_;
    ReportQueue reports_;
    eng::Ptr<eng::Node> overlay_;
    desktopextras::FrameTimes times_;
    int width_ = 0, height_ = 0;
    float density_ = 1;
    bool bgra_ = false;
    bool paused_ = false;
    bool copyWhole_ = true; // the host's buffer has not had a whole frame at this size yet
    bool quitTold_ = false;
    bool ownsDecoder_ = false; // started the picture decoder
    bool touchDown_ = false;
    bool takesSecondary_ = false; // the editor erases with it; the game ignores it
    bool ignoringSecondary_ = false; // a secondary touch the game does not see is down
    int pointer_ = 0;
    eng::Vec2 lastTouch_;
    void (*quit_)(void*) = nullptr; // the host's quit entry
    void* quitUser_ = nullptr;
};
