#pragma once
// What the front-end panel tests share: the game launched (the splash loads the sheet every
// panel draws from), then a plain screen that routes the back key the way the main menu does,
// with the menu's sheet loaded. Panels are opened in their slots and driven by taps, time and
// the back key; the record's stored entries can be read back as the store holds them.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "progress/GameData.h"
#include "ui/BackKeyChain.h"
#include "ui/PanelTags.h"
#include "ui/SceneResources.h"

#include <gtest/gtest.h>

#include <string>

class FrontEndFixture : public ::testing::Test {
protected:
    void SetUp() override { start("en"); }
    void TearDown() override { eng::Device::resetForTests(); }

    // Launches in `language` and shows the plain screen.
    void start(const std::string& language) {
        eng::Device::setLanguageOverride(language);
        game.launch();
        auto scene = eng::Scene::create();
        auto screen = eng::Layer::create();
        auto keys = eng::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event*) {
            if (key != eng::EventKeyboard::KeyCode::KEY_BACK) return;
            if (!dispatchBackKeyToPanels(game.scene())) ++screenBackActions;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen.get());
        scene->addChild(screen);
        game.runScene(scene);
        menuSheet_.addAtlas("menu/menu.plist", "menu/menu.png");
    }

    template <class T>
    T* open(eng::Ptr<T> panel, int z, int tag) {
        EXPECT_TRUE(panel) << "the panel was not built";
        if (panel) game.scene()->addChild(panel, z, tag);
        return panel.get();
    }
    template <class T = eng::Node>
    T* panel(int tag) const { return game.panel<T>(tag); }

    GameData* record() const { return GameData::getInstance(); }
    int coins() const { return static_cast<int>(record()->getPlayerMoney().getValue()); }
    void setCoins(int coins) { record()->addMoney(coins - this->coins()); }
    static std::string textOf(const std::string& key) { return KivTextManager::getStringByName(key); }
    // The decoded text the store holds under `key` (spelled out in the tests: saved records are
    // found by these names).
    static std::string stored(const std::string& key) {
        return KivTools::kivDecodeData(eng::UserDefault::getInstance()->getStringForKey(key));
    }
    // The next advertisement is allowed by the pacing and the host shows it (or not).
    void adAnswers(bool shown) {
        game.clock().advance(30);
        game.host().setInterstitialResult(shown);
    }

    ScreenHarness game;
    int screenBackActions = 0;

private:
    SceneResources menuSheet_;
};
