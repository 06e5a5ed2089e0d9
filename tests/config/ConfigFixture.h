#pragma once
// ConfigFixture: a game on the harness, a configuration server on 127.0.0.1 and a second one
// for the house-ad pictures, with helpers to serve a document and let its answers (and the
// picture downloads it starts) arrive on the main thread.

#include "config/KivConfigManager.h"
#include "tests/support/ConfigTestServer.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class ConfigFixture : public ::testing::Test {
protected:
    static constexpr const char* kDocPath = "/app/bubble/bubble.json";

    void SetUp() override;
    void TearDown() override;

    KivConfigManager* config() { return KivConfigManager::getInstance(); }
    std::string docUrl() const { return server.url(kDocPath); }
    // Serves `doc` as the document, asks for it and waits for everything it started.
    void load(const std::string& doc);
    // Asks for the document (as served) and waits.
    void fetch();
    // Runs frames until the HTTP client has nothing outstanding and every picture is checked;
    // false after `seconds` of real time.
    bool settle(double seconds = 5);
    // Runs one frame; with `frameTimes` set, records what it cost the main thread (its CPU
    // time, so a loaded machine does not count).
    void runFrame();
    // A small PNG the engine decodes.
    static std::string pngBytes();
    // Serves a picture at `path` of the picture server and returns its URL.
    std::string servePicture(const std::string& path);

    std::vector<float>* frameTimes = nullptr; // milliseconds
    GameHarness game;
    ConfigTestServer server;
    ConfigTestServer pictures;
};
