#pragma once
// What the main-menu tests share: the game launched as a player launches it, with channel
// switches the test chooses, and the day counted in whole UTC days as the menu counts it.

#include "tests/screens/ScreenTestSupport.h"

#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/ConfigLink.h"
#include "progress/GameData.h"
#include "screens/MenuLayer.h"
#include "ui/PanelTags.h"

#include <gtest/gtest.h>

#include <string>

// The channel's menu switches, as the remote configuration would set them.
struct ChannelSwitches : ConfigLink {
    bool comment = false;
    bool freeGold = false;
    bool moreGames = false;
    std::string moreGameUrl = "https://games.example.com/more";

    bool getIsShowCommentBtn() override { return comment; }
    bool getIsShowFreeGoldBtn() override { return freeGold; }
    bool getIsShowMoreGameBtn() override { return moreGames; }
    std::string getMoreGameUrl() override { return moreGameUrl; }
};

namespace menutest {

// The player has been on the menu today already, so no reward opens by itself.
inline void visitedToday() {
    GameData::getInstance()->setLastLogonDaysFrom1970(KivTools::kivGetMillisecond() / MenuLayer::kMillisecondsPerDay);
}
inline int coins() { return static_cast<int>(GameData::getInstance()->getPlayerMoney().getValue()); }
inline std::string textOf(const std::string& key) { return KivTextManager::getStringByName(key); }
// Where a player sees the middle of the node's lower edge.
inline eng::Vec2 bottomCentre(const eng::Node* node) {
    return node->convertToWorldSpace(eng::Vec2(node->getContentSize().width / 2, 0));
}
// The button under `root` whose caption reads `caption`, or null.
inline eng::Node* buttonReading(eng::Node* root, const std::string& caption) {
    auto* label = findNode<eng::Label>(root, [&](eng::Label* l) { return l->getString() == caption; });
    return label ? label->getParent() : nullptr;
}

// The button under `root` whose lettered caption picture is `captionFrame` (in the device
// language), or null.
inline eng::Node* buttonShowingCaption(eng::Node* root, const std::string& captionFrame) {
    eng::SpriteFrame* wanted =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(KivTextManager::getLocalImg(captionFrame));
    auto* caption = findNode<eng::Sprite>(root, [&](eng::Sprite* s) { return wanted && s->isFrameDisplayed(wanted); });
    return caption ? caption->getParent() : nullptr;
}

} // namespace menutest

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigLink::setCurrent(&channel);
        ScreenHarness::tutorialOff();
    }
    void TearDown() override { ConfigLink::setCurrent(nullptr); }

    // Every switch on and a host that sells and shares.
    void everythingOffered() {
        channel.comment = channel.freeGold = channel.moreGames = true;
        game.host().setShowStore(true);
        game.host().setSupportWX(true);
    }
    // Launch, splash, menu.
    MenuLayer* launchToMenu() {
        MenuLayer* menu = game.launchToMenu();
        EXPECT_NE(menu, nullptr) << "the splash leads to the main menu";
        return menu;
    }

    ScreenHarness game;
    ChannelSwitches channel;
};
