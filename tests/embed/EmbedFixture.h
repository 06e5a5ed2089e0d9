#pragma once
// What the interface's tests share: a game made through the C interface on fresh folders, a
// host clock stepped in frames, touches at design points turned into target pixels, a host
// whose callbacks record what the game asked, and look-ups into the running scene.

#include "embed/bubble_embed.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// What the game asked of the host, by callback.
struct RecordedHost {
    std::vector<std::string> calls;
    std::vector<int> purchases;
    std::vector<std::string> toasts;
    std::vector<std::string> urls; // what open_web_url was asked to open
    std::vector<std::thread::id> threads; // the thread of each call
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name;
        return n;
    }
    bubble_host_callbacks table();
};

template <class T>
T* findInScene() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    T* found = nullptr;
    if (scene)
        scene->visitInDrawOrder([&](eng::Node* node) {
            if (!found) found = dynamic_cast<T*>(node);
        }, true);
    return found;
}

class EmbedTest : public ::testing::Test {
protected:
    // 2024-01-01 00:00:00 UTC.
    static constexpr int64_t kEpochMs = 1704067200000LL;

    EmbedTest();
    ~EmbedTest() override;

    // The settings of a phone at the design size, on this test's folders.
    bubble_settings settings();
    // Creates the game (asserting it starts) and draws its first frame.
    void create(const bubble_settings& s);
    void create() { create(settings()); }
    // Runs the host clock forward by whole frames, one bubble_frame per frame; the frames run.
    int frames(int count);
    int seconds(double s) { return frames(int(s * 50 + 0.5)); }
    // Runs frames until `done` or `limit` seconds; whether it held.
    template <class Done>
    bool until(Done done, double limit) {
        for (int i = 0; i < int(limit * 50); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Design point -> target pixel of the live game, and a tap there (down, a frame, up, a frame).
    eng::Vec2 pixelOf(const eng::Vec2& design) const;
    void tapDesign(const eng::Vec2& design);
    void tapNode(const eng::Node* node);
    static eng::Vec2 centreOf(const eng::Node* node);
    // From the launch to the menu with the day's reward panel (a new player's) closed.
    void quietMenu();

    std::filesystem::path root_;
    std::string assets_, writable_;
    RecordedHost host_;
    bubble_host_callbacks table_{};
    bubble_game game_ = 0;
    int width_ = 750, height_ = 1334;
    std::vector<uint8_t> pixels_;
    bubble_frame_info last_{};
    double nowMs_ = 1000;
};
