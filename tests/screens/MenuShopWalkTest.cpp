// A player's walk from the main menu through the pet house and the store, with only taps, time
// and the back key: a pet bought for coins, coins bought through the host, the value pack.

#include "tests/screens/MenuFixture.h"

#include "screens/BuyMoneyButton.h"
#include "screens/MenuScene.h"
#include "screens/PetLayer.h"
#include "screens/StoreBanner.h"
#include "screens/StoreLayer.h"
#include "screens/ValuePackLayer.h"

namespace {

using namespace menutest;

class MenuShopWalk : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        everythingOffered();
        visitedToday();
    }
};

TEST_F(MenuShopWalk, CoinsBoughtInTheStoreUnlockAPetInThePetHouse) {
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    BuyMoneyButton* sign = menu->getCoinSign();
    ASSERT_NE(sign, nullptr);

    // Too few coins for a pet: the store opens over the pet house's prompt.
    game.tapNode(menu->getPetButton());
    auto* pets = game.panel<PetLayer>(TAG_PANEL);
    ASSERT_NE(pets, nullptr);
    game.tapNode(pets->getPage(0).unlockButton);
    game.tapNode(pets->getPromptBuyButton());
    auto* store = game.panel<StoreLayer>(TAG_STORE_PANEL);
    ASSERT_NE(store, nullptr);
    game.tapNode(store->getBanners()[1]->getBuyButton());
    EXPECT_EQ(game.host().purchases(), std::vector<int>{1});
    EXPECT_EQ(coins(), 200);
    game.host().completePurchase(1);
    EXPECT_EQ(coins(), 200 + 1280 + 128);
    EXPECT_EQ(sign->getCoinsLabel()->getString(), "1608") << "the menu's coin sign follows";

    game.pressBack();
    EXPECT_EQ(game.panel(TAG_STORE_PANEL), nullptr);
    ASSERT_NE(pets->getUnlockPrompt(), nullptr);
    game.tapNode(pets->getPromptBuyButton());
    EXPECT_TRUE(GameData::getInstance()->getIsPetActivatedByPetIndex(0));
    EXPECT_EQ(sign->getCoinsLabel()->getString(), "8");
    game.pressBack();
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);

    // The value pack, bought once; its button leaves the menu with the next visit.
    game.tapNode(menu->getValuePackButton());
    auto* pack = game.panel<ValuePackLayer>(TAG_PANEL);
    ASSERT_NE(pack, nullptr);
    game.tapNode(pack->getBuyButton());
    game.host().completePurchase(5);
    EXPECT_TRUE(GameData::getInstance()->getHasBoughtValuePack());
    EXPECT_EQ(sign->getCoinsLabel()->getString(), "8896");
    game.pressBack();
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    game.runScene(MenuScene::create());
    MenuLayer* again = game.menu();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getValuePackButton(), nullptr);
}

} // namespace
