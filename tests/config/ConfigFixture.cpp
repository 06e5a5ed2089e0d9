/*
 * Runs the configuration manager against local HTTP servers inside a running game. A document is
 * served, its URL is handed to the manager, and frames are run until the HTTP client and the
 * manager are both idle, so later assertions see the settled state. The shortened timeouts and the
 * language override last for one test and are undone after it.
 */
#include "tests/config/ConfigFixture.h"

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"

#include <chrono>
#include <ctime>
#include <thread>

void ConfigFixture::SetUp() {
    eng::Device::setLanguageOverride("en");
    // Short enough that a silent server does not slow the suite down.
    KivConfigManager::setRequestTimeouts(2, 0.5);
}

void ConfigFixture::TearDown() {
    KivConfigManager::setRequestTimeouts(KivConfigManager::kConnectTimeoutSeconds,
                                         KivConfigManager::kTransferTimeoutSeconds);
    eng::Device::resetForTests();
}

void ConfigFixture::load(const std::string& doc) {
    server.serve(kDocPath, doc);
    fetch();
}

void ConfigFixture::fetch() {
    config()->initWithConfigUrl(docUrl());
    // A failed ASSERT returns only from this helper, so the calling test carries on after a
    // timeout, already marked as failed.
    ASSERT_TRUE(settle());
}

bool ConfigFixture::settle(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A downloaded picture can still be under check when no request is outstanding, hence both
    // conditions.
    while (eng::HttpClient::getInstance()->outstanding() > 0 || config()->isBusy()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ConfigFixture::runFrame() {
    auto threadMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    const double before = threadMs();
    game.runFrames(1);
    if (frameTimes) frameTimes->push_back(float(threadMs() - before));
}

std::string ConfigFixture::pngBytes() {
    return eng::FileUtils::getInstance()->getStringFromFile("paticles/bubble.png");
}

std::string ConfigFixture::servePicture(const std::string& path) {
    pictures.serve(path, pngBytes());
    return pictures.url(path);
}
