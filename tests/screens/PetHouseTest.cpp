// The pet house: its pages, turning them, unlocking a pet for coins or advertisements, the skill
// card, the back key and the pet guide's step.

#include "tests/screens/FrontEndFixture.h"

#include "guide/GuideLayer.h"
#include "ui/PetSkillPanel.h"
#include "screens/PetLayer.h"
#include "screens/StoreLayer.h"
#include "tests/support/StoreFaults.h"

namespace {

// Opens the pet house as a panel over a front-end screen, with the tutorial off so that no guide
// takes the taps. The tests about guides switch them on again before they open the house.
class PetHouse : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        ScreenHarness::tutorialOff();
    }
    PetLayer* openHouse() { return open(PetLayer::create(), Z_PANEL, TAG_PANEL); }
    // Looks the house up by its tag each time and gives null once it is closed. After a step that
    // may close or reopen it, use this and not a pointer kept from openHouse.
    PetLayer* house() const { return panel<PetLayer>(TAG_PANEL); }
    // Turns to `pet` with the arrows, as a player would.
    void turnTo(int pet) {
        // Turns to the right only, so a page at or left of the current one leaves it where it is.
        // The pet must be 3 or less: the right arrow does nothing on the last page and the loop
        // would not end. Each press is given the time of a whole turn before the page is read
        // again.
        while (house()->getCurrentPet() < pet) {
            game.tapNode(house()->getRightButton());
            game.advance(eng::PageView::kTurnSeconds);
        }
    }
    // Opens the unlock prompt of the page shown.
    PetLayer* tapUnlock() {
        // Acts on the page in view, so turn to the pet first. An unlocked pet's page has no such
        // button; that is recorded as a failure but not tapped, and the test goes on.
        const PetLayer::Page& page = house()->getPage(house()->getCurrentPet());
        EXPECT_NE(page.unlockButton, nullptr) << "the page shows no door";
        if (page.unlockButton) game.tapNode(page.unlockButton);
        return house();
    }
    // A finger drawn 200 points to the right over ten frames.
    void swipeRight(const eng::Vec2& from) {
        game.touchDown(from);
        // A frame runs after every 20 points, so the view sees a drag and not one jump. The tenth
        // move ends at 200, the very point where the finger lifts, so the lift adds no movement.
        for (int step = 1; step <= 10; ++step) {
            game.touchMove(from + eng::Vec2(20.0f * static_cast<float>(step), 0));
            game.runFrames(1);
        }
        game.touchUp(from + eng::Vec2(200, 0));
    }
    // Feeds experience 5000 at a time until the level is reached. The level must be one the pet
    // can get to, or the loop would never end.
    void levelPetUpTo(int pet, int level) {
        while (record()->getPetLevelByPetIndex(pet) < level) record()->petAddExp(pet, 5000);
    }
};

TEST_F(PetHouse, PagesShowUnlockedPetsWithTheirBarsAndLockedOnesBehindADoor) {
    record()->activatePetByPetIndex(0);
    record()->petAddExp(0, 300);
    record()->activatePetByPetIndex(1);
    levelPetUpTo(1, 10);
    PetLayer* pets = openHouse();
    ASSERT_NE(pets, nullptr);

    const PetLayer::Page& first = pets->getPage(0);
    ASSERT_NE(first.pet, nullptr);
    EXPECT_EQ(first.unlockButton, nullptr);
    EXPECT_EQ(first.levelLabel->getString(), "Lv. 1");
    // Strength grows with the level: 5 for the first pet at level 1, and 15 for the second, which
    // was fed up to level 10.
    EXPECT_EQ(first.strengthLabel->getString(), "5/5");
    EXPECT_FLOAT_EQ(first.expBar->getPercentage(), 50) << "300 of the 600 level 1 needs";
    EXPECT_GT(first.pet->getNumberOfRunningActions(), 0u) << "the pet is animated";
    EXPECT_FLOAT_EQ(pets->getPage(1).expBar->getPercentage(), 100) << "level 10 is full";
    EXPECT_EQ(pets->getPage(1).strengthLabel->getString(), "15/15");
    for (int pet : {2, 3}) {
        const PetLayer::Page& locked = pets->getPage(pet);
        EXPECT_EQ(locked.pet, nullptr) << pet;
        ASSERT_NE(locked.unlockButton, nullptr) << pet;
        // The door page tells what the pet does, inside its page, and the way in is on the door.
        ASSERT_NE(locked.lockedInfo, nullptr) << pet;
        // The text is looked up by a key made from the pet's number, pet_skill_info2 and
        // pet_skill_info3 for the two locked pages.
        EXPECT_EQ(locked.lockedInfo->getString(), KivTextManager::getStringByName("pet_skill_info" + std::to_string(pet)));
        EXPECT_TRUE(insideOf(locked.lockedInfo, locked.container)) << pet;
        // The door is found by the picture it shows, among the sprites of this page only, so
        // another page's door cannot be taken for it.
        const eng::Node* door = findNode<eng::Sprite>(locked.container, [](eng::Sprite* s) {
            return s->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("door.png"));
        });
        ASSERT_NE(door, nullptr) << pet;
        EXPECT_TRUE(insideOf(locked.unlockButton, door)) << pet;
    }
}

TEST_F(PetHouse, ArrowsAndSwipesTurnThePagesWithinTheFour) {
    PetLayer* pets = openHouse();
    game.tapNode(pets->getLeftButton());
    // The wait matters although no turn is expected: a turn begun by mistake gets the time to
    // finish and show up in the page number.
    game.advance(0.4);
    EXPECT_EQ(pets->getCurrentPet(), 0) << "nothing left of the first page";
    turnTo(3);
    game.tapNode(pets->getRightButton());
    game.advance(0.4);
    EXPECT_EQ(pets->getCurrentPet(), 3) << "nothing right of the last page";
    game.tapNode(pets->getLeftButton());
    game.advance(0.4);
    EXPECT_EQ(pets->getCurrentPet(), 2);

    // A swipe to the right goes back one page; the unlock button then offers that pet.
    const eng::Vec2 from = ScreenHarness::centreOnScreen(pets->getPageView());
    swipeRight(from);
    game.advance(0.5);
    EXPECT_EQ(pets->getCurrentPet(), 1);
    // The pages so far went from 3 to 2 by the arrow and to 1 by the swipe; this press returns to
    // 2. The prompt must then be for pet 2, which shows that the offer follows the page through
    // both ways of turning.
    game.tapNode(pets->getRightButton());
    game.advance(0.4);
    tapUnlock();
    ASSERT_NE(pets->getUnlockPrompt(), nullptr);
    EXPECT_EQ(pets->getPromptPet(), 2);
    // The second number is the advertisements still to watch, 10 for pet 2. Pet 0 needs only 6, so
    // the right pet's figure has to be used.
    EXPECT_EQ(pets->getPromptMessage()->getString(),
              KivTools::getFormattedString(textOf("unlock_pet_msg"), 1600, 10));
}

TEST_F(PetHouse, ASwipeThatStartsOnTheUnlockButtonTurnsThePageAndOpensNoPrompt) {
    PetLayer* pets = openHouse();
    // Page 2 has a neighbour on its left, so a swipe to the right has somewhere to go and must end
    // on page 1.
    turnTo(2);
    const eng::Vec2 from = ScreenHarness::centreOnScreen(pets->getPage(2).unlockButton);
    // The page follows the finger, so the button is still under it when the finger lifts.
    swipeRight(from);
    game.advance(0.5);
    EXPECT_EQ(pets->getUnlockPrompt(), nullptr) << "the swipe opened the unlock prompt";
    EXPECT_EQ(pets->getCurrentPet(), 1);
    // A prompt opened by the swipe would already be there for the tap below and make its check
    // pass for nothing, so the test stops.
    if (pets->getUnlockPrompt()) return;

    // A tap whose finger trembles a little is still a tap.
    const eng::Vec2 door = ScreenHarness::centreOnScreen(pets->getPage(1).unlockButton);
    game.touchDown(door);
    // The finger strays 4 points across and 3 down, 5 in all, against the 200 of the swipe. That
    // must still press the button.
    game.touchMove(door + eng::Vec2(4, -3));
    game.touchUp(door + eng::Vec2(4, -3));
    EXPECT_NE(pets->getUnlockPrompt(), nullptr);
}

TEST_F(PetHouse, AButtonOfAPageOutOfSightCannotBePressed) {
    PetLayer* pets = openHouse();
    // The next page's unlock button lies beside the view, over the house's wall.
    const eng::Vec2 hidden = ScreenHarness::centreOnScreen(pets->getPage(1).unlockButton);
    ASSERT_GT(hidden.x, 0);
    // Taps the bare point and not the node, since the question is what a finger meets there. The
    // button has a place on the screen although its page is out of view.
    game.tap(hidden);
    EXPECT_EQ(pets->getUnlockPrompt(), nullptr);
}

TEST_F(PetHouse, BuyingAPetTakesItsPriceAndTooFewCoinsOpenTheStore) {
    record()->levelCleared(0, 100, 1);  // progress unlocks pet 0; pet 3 stays locked
    openHouse();
    turnTo(3);
    // One coin short of pet 3's price of 3000, the nearest amount that must still be refused.
    setCoins(2999);
    tapUnlock();
    game.tapNode(house()->getPromptBuyButton());
    // A refused purchase must leave both halves alone: no coin is taken and the pet stays locked.
    EXPECT_EQ(coins(), 2999);
    EXPECT_FALSE(record()->getIsPetActivatedByPetIndex(3));
    EXPECT_EQ(game.host().lastToast(), textOf("not_enough_gold"));
    EXPECT_NE(panel<StoreLayer>(TAG_STORE_PANEL), nullptr) << "short of coins, the store opens";
    EXPECT_NE(house()->getUnlockPrompt(), nullptr) << "the prompt waits under the store";

    game.pressBack();
    EXPECT_EQ(panel<StoreLayer>(TAG_STORE_PANEL), nullptr) << "back closes the store first";
    setCoins(3000);
    // The same prompt is used again after the coins arrive, so the price has to be weighed at each
    // press and not once when the prompt opens.
    game.tapNode(house()->getPromptBuyButton());
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(record()->getIsPetActivatedByPetIndex(3));
    EXPECT_EQ(house()->getUnlockPrompt(), nullptr);
    EXPECT_EQ(game.host().lastToast(), KivTools::getFormattedString(textOf("info_pet_unlock"), textOf("pet_name3")));
    // The page is fetched anew, because the purchase changes what it holds: the pet is there now
    // and the unlock button is gone.
    EXPECT_NE(house()->getPage(3).pet, nullptr) << "the page shows the pet at once";
    EXPECT_EQ(house()->getPage(3).unlockButton, nullptr) << "and cannot sell it twice";

    // Saved under the record's keys, and still so after a restart.
    EXPECT_EQ(stored("dhbauibvgoifuh3"), "1");
    EXPECT_EQ(stored("RI33RU80LE8"), "0");
    house()->removeFromParent();
    game.restartGame();
    EXPECT_TRUE(GameData::getInstance()->getIsPetActivatedByPetIndex(3));
    EXPECT_EQ(coins(), 0);
}

TEST_F(PetHouse, WatchingTheNeededAdvertisementsUnlocksAPetAndRefusedOnesCountNothing) {
    openHouse();
    tapUnlock();
    adAnswers(false);
    game.tapNode(house()->getPromptAdButton());
    EXPECT_EQ(record()->getPetAdCountByPetIndex(0), 0) << "the host showed no advertisement";
    ASSERT_NE(house()->getUnlockPrompt(), nullptr) << "the prompt stays open";

    // Pet 0 needs six advertisements and the loop watches five. Each pass sees 7 - watched left in
    // the prompt and 6 - watched in the toast afterwards: 6 then 5 on the first, 2 then 1 on the
    // fifth.
    for (int watched = 1; watched < 6; ++watched) {
        adAnswers(true);
        // On the first pass the prompt is still open from the refused try above. Each counted
        // advertisement closes it, so the later passes have to open it again.
        if (!house()->getUnlockPrompt()) tapUnlock();
        EXPECT_EQ(house()->getPromptMessage()->getString(),
                  KivTools::getFormattedString(textOf("unlock_pet_msg"), 1600, 7 - watched));
        game.tapNode(house()->getPromptAdButton());
        EXPECT_EQ(record()->getPetAdCountByPetIndex(0), watched);
        // Every step is saved as it happens, so a player who leaves halfway keeps the
        // advertisements already watched.
        EXPECT_EQ(stored("asg23y4herhrtj0"), std::to_string(watched));
        EXPECT_EQ(game.host().lastToast(), KivTools::getFormattedString(textOf("unlock_pet_left_time"), 6 - watched));
        EXPECT_EQ(house()->getUnlockPrompt(), nullptr);
    }
    // Too soon after the last one: the pacing refuses and nothing counts.
    tapUnlock();
    // Pressed without a new adAnswers call, unlike the presses in the loop, so it falls within the
    // pacing.
    game.tapNode(house()->getPromptAdButton());
    EXPECT_EQ(game.host().lastToast(), textOf("ad_too_frequent"));
    EXPECT_EQ(record()->getPetAdCountByPetIndex(0), 5);
    EXPECT_FALSE(record()->getIsPetActivatedByPetIndex(0));

    adAnswers(true);
    game.tapNode(house()->getPromptAdButton());
    EXPECT_TRUE(record()->getIsPetActivatedByPetIndex(0));
    EXPECT_EQ(game.host().lastToast(), KivTools::getFormattedString(textOf("info_pet_unlock"), textOf("pet_name0")));
    EXPECT_EQ(coins(), 200) << "no coins taken";
    EXPECT_NE(house()->getPage(0).pet, nullptr);
    // One refused by the host, five in the loop and the last one make seven. The press stopped by
    // the pacing never got as far as the host.
    EXPECT_EQ(game.host().count("showInterstitial"), 7);
}

TEST_F(PetHouse, BackClosesTheSkillCardThenThePromptThenTheHouse) {
    openHouse();
    game.tapNode(house()->getPage(0).skillButton);
    auto* card = panel<PetSkillPanel>(TAG_TOP_PANEL);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPetIndex(), 0);
    game.pressBack();
    // One press closes one layer, from the top down: the card goes here, and the prompt goes next
    // while the house stays.
    EXPECT_EQ(panel(TAG_TOP_PANEL), nullptr);

    tapUnlock();
    game.pressBack();
    EXPECT_EQ(house()->getUnlockPrompt(), nullptr);
    ASSERT_NE(house(), nullptr);
    // A prompt closed by its own button is gone too: back then closes the house.
    tapUnlock();
    PromptLayer* prompt = house()->getUnlockPrompt();
    ASSERT_NE(prompt, nullptr);
    // Takes the first menu item found under the prompt's background, which is the button that
    // closes it.
    game.tapNode(findNode<eng::MenuItem>(prompt->getBackground()));
    EXPECT_EQ(house()->getUnlockPrompt(), nullptr);
    game.pressBack();
    EXPECT_EQ(house(), nullptr);
    // None of the presses above was passed on to the screen beneath the house, not even the one
    // that closed it.
    EXPECT_EQ(screenBackActions, 0);

    openHouse();
    game.tapNode(house()->getCloseButton());
    EXPECT_EQ(house(), nullptr);
}

TEST_F(PetHouse, ThePetGuidePointsAtTheSkillButtonAndTappingItCompletesTheStep) {
    // SetUp turned the tutorial off, so it has to be on again before the house opens for the guide
    // to show.
    GuideManager::getInstance()->setIsGuideOpened(true);
    record()->activatePetByPetIndex(0);
    openHouse();
    auto* guide = panel<GuideLayer>(TAG_GUIDE);
    ASSERT_NE(guide, nullptr) << "the check-pet-skill guide shows";
    game.pressBack();
    EXPECT_NE(house(), nullptr) << "the guide owns the back key";

    game.tapNode(house()->getPage(0).skillButton);
    EXPECT_EQ(panel(TAG_GUIDE), nullptr);
    EXPECT_NE(panel<PetSkillPanel>(TAG_TOP_PANEL), nullptr) << "the tap reached the skill button";
    EXPECT_TRUE(GuideManager::getInstance()->getIsCheckPetGuideCompleted());
    // The step is kept in the store as well as in the manager. That, and not only the state in
    // memory, is what keeps the guide from returning.
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("ayoe4fokji6"));

    house()->removeFromParent();
    openHouse();
    EXPECT_EQ(panel(TAG_GUIDE), nullptr) << "shown once";
}

TEST_F(PetHouse, AFirstPetBoughtBeforeLevelOneShowsItsSkillThereAndTheMapLeadsToLevelOne) {
    GuideManager::getInstance()->setIsGuideOpened(true);
    openHouse();
    // With no pet unlocked there is no skill to point at, so the guide must wait for the purchase
    // and not for the opening of the house.
    ASSERT_EQ(panel(TAG_GUIDE), nullptr);
    setCoins(100000);
    tapUnlock();
    game.tapNode(house()->getPromptBuyButton());
    ASSERT_TRUE(record()->getIsPetActivatedByPetIndex(0));
    // Already in the house with the new pet: the tip is about its skill, not about coming here.
    auto* guide = panel<GuideLayer>(TAG_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getGuideType(), GUIDE_CHECK_PET_SKILL);
    game.tapNode(house()->getPage(0).skillButton);
    EXPECT_EQ(panel(TAG_GUIDE), nullptr);
    game.pressBack();
    // The first press closes the skill card and the second the house, so the map comes up with no
    // panel left over it.
    game.pressBack();
    ASSERT_EQ(house(), nullptr);

    game.showMap();
    guide = panel<GuideLayer>(TAG_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getGuideType(), GUIDE_CHOOSE_LEVEL) << "the map sends the player back to the pet house";
}

TEST_F(PetHouse, ThePetAtlasesLoadedAreTheOnesGivenBack) {
    // Held until the test ends, so pet 2's sheet has one user that is not the house. That user
    // must be left when the house is gone.
    SceneResources elsewhere;  // another screen holds pet 2's sheet
    elsewhere.addAtlas("pets/pet2.plist", "pets/pet2.png");
    record()->activatePetByPetIndex(1);
    openHouse();
    EXPECT_EQ(ScreenHarness::users("pets/pet1.plist"), 1);
    // Closing the house must go by what it loaded, not by the pets unlocked at that moment. Going
    // by the record would give back pet 2's sheet as well and drop its count from 1 to 0 under the
    // other holder.
    record()->activatePetByPetIndex(2);  // unlocked by progress while the house is open
    house()->removeFromParent();
    EXPECT_EQ(ScreenHarness::users("pets/pet1.plist"), 0);
    EXPECT_EQ(ScreenHarness::users("pets/pet2.plist"), 1) << "a sheet the house never took is not given back";
    EXPECT_EQ(ScreenHarness::users("menu/pethouse.plist"), 0);
    EXPECT_EQ(ScreenHarness::users(PetLayer::kBackground), 0);
}

TEST(PetHouseBar, ExperienceFillsByTheNextLevelsNeed) {
    // The first argument is the level and the second the experience gained in it. Level 1 needs
    // 600, so 300 is half.
    EXPECT_FLOAT_EQ(PetLayer::expPercent(1, 300), 50);
    EXPECT_FLOAT_EQ(PetLayer::expPercent(1, 0), 0);
    // Level 9 needs 5000, so 4999 gives 99.98: the bar must not be rounded up to full before the
    // level is gained.
    EXPECT_FLOAT_EQ(PetLayer::expPercent(9, 4999), 4999.0f * 100 / 5000);
    // Level 10 is the last and has no next need to divide by, so the bar is full whatever the
    // experience.
    EXPECT_FLOAT_EQ(PetLayer::expPercent(10, 0), 100);
}

} // namespace

TEST_F(PetHouse, APetBoughtIsUnlockedAndPaidForInOneCommit) {
    // A game that died between two commits once kept the pet and never took the coins.
    record()->levelCleared(0, 100, 1);
    openHouse();
    turnTo(3);
    setCoins(3500);
    tapUnlock();
    // Set up only after the coins and the prompt are ready, so that the purchase's own commit is
    // the one that gets through.
    StoreFault crash(1); // the game dies right after its next commit
    game.tapNode(house()->getPromptBuyButton());
    EXPECT_EQ(crash.commits(), 1) << "the whole purchase is one commit";
    house()->removeFromParent();
    game.restartGame();
    EXPECT_TRUE(record()->getIsPetActivatedByPetIndex(3));
    // 3500 less the price of 3000. Were the purchase split in two, only its first half would
    // survive the restart: the pet with all 3500 coins, or 500 coins and no pet. So both values
    // are checked.
    EXPECT_EQ(coins(), 500);
}
