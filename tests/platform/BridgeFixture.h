/*
 * Gives each bridge test a new game and a configuration object whose answers the test can change
 * at any time through plain fields. SetUp forces English, so expected texts can be written out,
 * then adds the test assets and makes that object the current link. TearDown withdraws the link
 * while the object still exists, and then resets the device. What the bridge reports is kept as a
 * list of strings in the order it came, so a test can compare a whole sequence at once.
 */
#pragma once
// A fresh game talking to a RecordingHost, with a configuration link the test scripts.

#include "engine/platform/Device.h"
#include "platform/ConfigLink.h"
#include "progress/GameData.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Configuration values the test chooses; records what the bridge reported.
struct ScriptedConfig : ConfigLink {
    int adShowType = 0;
    int shareReward = 0;
    // What shareGame answers. The call is recorded first, so it shows up in reports with either
    // answer.
    bool shareAction = false;
    std::string moreGameUrl = "https://games.example.com/more";
    std::vector<std::string> reports;

    int getAdShowType() override { return adShowType; }
    std::string getMoreGameUrl() override { return moreGameUrl; }
    bool getIsShowShareBtn() override { return true; }
    int getShareRewardCount() override { return shareReward; }
    void commentEnd() override { reports.push_back("commentEnd"); }
    bool shareGame() override { reports.push_back("shareGame"); return shareAction; }
    // The flag is folded into the recorded text, so a rewarded end and a plain one differ in the
    // list.
    void shareEnd(bool reward) override { reports.push_back(reward ? "shareEnd(reward)" : "shareEnd"); }
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Device::setLanguageOverride("en");
        game.addAssetDir(std::string(BUBBLE_TEST_DIR) + "/../support/fixtures");
        ConfigLink::setCurrent(&config);
    }
    void TearDown() override {
        ConfigLink::setCurrent(nullptr);
        eng::Device::resetForTests();
    }
    unsigned coins() { return GameData::getInstance()->getPlayerMoney(); }

    GameHarness game;
    ScriptedConfig config;
};
