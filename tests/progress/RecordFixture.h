/*
 * Base class and listener shared by the tests of the saved record. record() and store() fetch the
 * current instances at each call, so a test can go on using them after a restart. stored() and
 * storeEncoded() reach the entries directly, past the record, with the KivTools coding in between.
 */
#pragma once
// A fresh game on an empty store, English texts from the small support fixture.

#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "kit/KivDataChangeListener.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "progress/GameData.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Device::setLanguageOverride("en");
        game.addAssetDir(std::string(BUBBLE_TEST_DIR) + "/../support/fixtures");
    }
    // The device settings are static and would otherwise carry over into the next test.
    void TearDown() override { eng::Device::resetForTests(); }

    GameData* record() { return GameData::getInstance(); }
    eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    // The decoded text of a stored entry.
    std::string stored(const std::string& key) {
        return KivTools::kivDecodeData(store()->getStringForKey(key));
    }
    // Writes to the store alone; a record that is already loaded does not see the entry.
    void storeEncoded(const std::string& key, const std::string& text) {
        store()->setStringForKey(key, KivTools::kivEncodeData(reinterpret_cast<const unsigned char*>(text.data()),
                                                              static_cast<int>(text.size())));
    }
    static std::string text(const char* key) { return KivTextManager::getStringByName(key); }

    // Built anew for each test, before SetUp runs.
    GameHarness game;
};

// Counts notifications.
struct CountingListener : KivDataChangeListener {
    // Registering already counts as one call, so tests expect one more than the changes they make.
    int calls = 0;
    void datachangeHandler() override { ++calls; }
};
