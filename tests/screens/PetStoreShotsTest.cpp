// Pictures of the pet house, its unlock prompt, the coin store and the value pack, opened from
// the main menu in both languages and written next to the build's test output for review, with
// what a player would notice checked on them.

#include "tests/screens/MenuFixture.h"
#include "tests/screens/ShotChecks.h"

#include "engine/platform/Device.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/BuyMoneyButton.h"
#include "screens/PetLayer.h"
#include "screens/StoreBanner.h"
#include "screens/StoreLayer.h"
#include "screens/ValuePackLayer.h"

namespace {

using namespace menutest;
using namespace shotchecks;

// Drives the game from launch to each panel by tapping its buttons, saves a picture, then compares
// on-screen rectangles to check the layout. SetUp picks the language before the base fixture is
// built and TearDown resets the device only after the base is torn down, so a whole test runs in
// one language. Progress goes into the GameData singleton before launchToMenu, so the menu comes
// up over that record. Panels are then looked up by tag in the running scene, and each look-up is
// asserted before the panel is used.
class PetStoreShots : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        eng::Device::setLanguageOverride(GetParam());
        MenuFixture::SetUp();
        everythingOffered();
        visitedToday();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        eng::Device::resetForTests();
    }
    void shoot(const std::string& name) {
        EXPECT_TRUE(game.screenshot(shotPath(name + "_" + GetParam() + ".png"))) << name;
    }
};

TEST_P(PetStoreShots, PetHouseWithAnUnlockedPetAndTheUnlockPrompt) {
    GameData::getInstance()->activatePetByPetIndex(0);
    GameData::getInstance()->petAddExp(0, 300);
    GuideManager::getInstance()->setIsCheckPetGuideCompleted(true);
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    game.tapNode(menu->getPetButton());
    auto* pets = game.panel<PetLayer>(TAG_PANEL);
    ASSERT_NE(pets, nullptr);
    game.advance(1.2);
    shoot("pethouse_unlocked");
    expectWritingFits(pets->getPage(0).container, pets->getPageView(), "unlocked pet");
    EXPECT_TRUE(inside(screenRect(pets->getPage(0).skillButton), screenRect(pets->getPageView())));

    game.tapNode(pets->getRightButton());
    // The second page needs time to scroll in: tapNode aims at the button's centre on screen, so
    // the next line first makes sure the button has arrived inside the page view.
    game.advance(0.4);
    EXPECT_TRUE(inside(screenRect(pets->getPage(1).unlockButton), screenRect(pets->getPageView())));
    game.tapNode(pets->getPage(1).unlockButton);
    PromptLayer* prompt = pets->getUnlockPrompt();
    ASSERT_NE(prompt, nullptr);
    shoot("pethouse_unlock_prompt");
    expectWritingFits(prompt->getBackground(), prompt->getBackground(), "unlock prompt");
    const eng::Rect buy = screenRect(pets->getPromptBuyButton());
    // Rectangles grow to the right and upwards, so the buy button must end before the ad button
    // begins, and the message's lowest edge must lie above the button's top.
    EXPECT_LE(buy.getMaxX(), screenRect(pets->getPromptAdButton()).getMinX()) << "the two offers sit side by side";
    EXPECT_GT(screenRect(pets->getPromptMessage()).getMinY(), buy.getMaxY()) << "the message stays above them";
}

TEST_P(PetStoreShots, CoinSignStoreAndValuePack) {
    GameData::getInstance()->addMoney(12345);
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    BuyMoneyButton* sign = menu->getCoinSign();
    ASSERT_NE(sign, nullptr);
    // The 12345 added above come on top of 200 coins the record gets elsewhere, hence 12545.
    EXPECT_EQ(sign->getCoinsLabel()->getString(), "12545");
    eng::SpriteFrame* wood = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("wood_bg.png");
    // The sign is searched for the sprite showing this frame, as the plank is reached here by its
    // picture and not through a getter.
    const eng::Node* plank = findNode<eng::Sprite>(sign, [&](eng::Sprite* s) { return s->isFrameDisplayed(wood); });
    ASSERT_NE(plank, nullptr);
    EXPECT_TRUE(inside(screenRect(sign->getCoinsLabel()), screenRect(plank))) << "the count sits on the plank";

    game.tapNode(sign->getButton());
    auto* store = game.panel<StoreLayer>(TAG_STORE_PANEL);
    ASSERT_NE(store, nullptr);
    game.advance(0.2);
    shoot("store");
    for (StoreBanner* banner : store->getBanners()) expectWritingFits(banner, banner->getCell(), "store row");
    game.pressBack();
    // The store has to be gone before the next tap, which is meant for a button on the menu
    // beneath it.
    ASSERT_EQ(game.panel(TAG_STORE_PANEL), nullptr);

    game.tapNode(menu->getValuePackButton());
    auto* pack = game.panel<ValuePackLayer>(TAG_PANEL);
    ASSERT_NE(pack, nullptr);
    game.advance(0.2);
    shoot("valuepack");
    expectWritingFits(pack->getBackground(), pack->getBackground(), "value pack");
    EXPECT_TRUE(inside(screenRect(pack->getBackground()), eng::Rect(0, 0, 750, 1334)));
}

// Each code serves both as language override and as file name ending, so the two runs keep
// separate pictures: store_en.png and store_zh.png.
INSTANTIATE_TEST_SUITE_P(Languages, PetStoreShots, ::testing::Values("en", "zh"));

} // namespace
