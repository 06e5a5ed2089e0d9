/*
 * Checks the player's record against the key-value store beneath it: first-run values, reading and
 * clamping of saved entries, rewards, level and pet progress, and change listeners. record() gives
 * the current GameData, stored() an entry in decoded form, and storeEncoded() plants one. Entries
 * are read when the record is loaded, so a test that plants them does so before its first record()
 * call, or releases the instance first.
 */
#include "platform/HostCallbacks.h"
#include "progress/GameDataKeys.h"
#include "tests/progress/RecordFixture.h"

namespace keys = gamedatakeys;

TEST_F(RecordTest, FreshInstallStartsWithTheFirstRunValuesAndSavesThem) {
    GameData* r = record();
    EXPECT_EQ(r->getPlayerMoney().getValue(), 200u);
    EXPECT_EQ(r->getPlayerHeart().getValue(), 9u);
    EXPECT_EQ(r->getHighestUnlockedLevel(), 0);
    EXPECT_EQ(r->getTotalStarsCount(), 0);
    for (int prop = 0; prop < 3; ++prop) EXPECT_EQ(r->getPropCountByPropIndex(prop), 3);
    for (int pet = 0; pet < 4; ++pet) {
        EXPECT_FALSE(r->getIsPetActivatedByPetIndex(pet));
        EXPECT_EQ(r->getPetLevelByPetIndex(pet), 1);
        EXPECT_EQ(r->getPetPhysicalByPetIdnex(pet), 5);
        EXPECT_EQ(r->getPetMaxPhysicalByPetIndex(pet), 5);
    }

    // Marker and record are committed together.
    EXPECT_FALSE(store()->hasPendingWrites());
    // The marker tells later starts that a record exists, so that they load it instead of handing
    // out the first-run values again.
    EXPECT_TRUE(store()->getBoolForKey(keys::kSaveFileMarker));
    EXPECT_EQ(stored(keys::kPlayerMoney), "200");
    EXPECT_EQ(stored(keys::kHearts), "9");
    // Indexed entries use a key prefix with the index appended. The ones checked here are the last
    // of their groups (prop 2, pet 3, level 69, award 5), so a save loop that stopped early would
    // show.
    EXPECT_EQ(stored(std::string(keys::kPropCount) + "2"), "3");
    EXPECT_EQ(stored(std::string(keys::kPetMaxPhysical) + "3"), "5");
    EXPECT_EQ(stored(std::string(keys::kLevelScore) + "69"), "0");
    EXPECT_EQ(stored(std::string(keys::kStarAward) + "5"), "0");
    // Entries are never plain numbers.
    EXPECT_NE(store()->getStringForKey(keys::kPlayerMoney), "200");
}

// Changes one of nearly every kind of value, saves, restarts and reads everything back through a
// fresh record.
TEST_F(RecordTest, TheWholeRecordSurvivesARestart) {
    GameData* r = record();
    r->addMoney(-150);
    r->levelCleared(0, 1200, 2);
    r->levelCleared(1, 900, 3);
    r->reduceOnePropCountByPropIndex(1);
    // Level 1 needs 600, so 650 gives level 2 with 50 left over and refills strength to the new
    // maximum of 7. The reduction on the next line makes it 6.
    r->petAddExp(0, 650);
    r->reducePetsPhysicalByPetIndex(0);
    r->addPetAdCountByPetIndex(3);
    r->setStarAwardReceived(4);
    r->setContinuousLogonDays(4);
    r->setLastLogonDaysFrom1970(19723);
    r->setHasReceivedLogonReward(true);
    r->saveNecessaryData();

    game.restartGame();
    // Fetched again, because the pointer from before the restart may no longer be valid.
    r = record();
    EXPECT_EQ(r->getPlayerMoney().getValue(), 50u);
    EXPECT_EQ(r->getHighestUnlockedLevel(), 2);
    EXPECT_EQ(r->getCurrentLevel(), 2);
    EXPECT_EQ(r->getLevelScoreByLevelIndex(0), 1200);
    EXPECT_EQ(r->getLevelStarsCountByLevelIndex(1), 3);
    EXPECT_EQ(r->getTotalStarsCount(), 5);
    EXPECT_EQ(r->getPropCountByPropIndex(1), 2);
    EXPECT_TRUE(r->getIsPetActivatedByPetIndex(0));
    EXPECT_EQ(r->getPetLevelByPetIndex(0), 2);
    EXPECT_EQ(r->getPetExpByPetIndex(0), 50);
    EXPECT_EQ(r->getPetPhysicalByPetIdnex(0), 6);
    EXPECT_EQ(r->getPetMaxPhysicalByPetIndex(0), 7);
    EXPECT_EQ(r->getPetAdCountByPetIndex(3), 1);
    EXPECT_TRUE(r->getIsStarAwardReceived(4));
    EXPECT_FALSE(r->getIsStarAwardReceived(3));
    EXPECT_EQ(r->getContinuousLogonDays(), 4);
    EXPECT_EQ(r->getLastLogonDaysFrom1970(), 19723);
    EXPECT_TRUE(r->getHasReceivedLogonReward());
    // Never set above, so this shows that saving does not switch on flags nobody touched.
    EXPECT_FALSE(r->getHasBoughtValuePack());
}

TEST_F(RecordTest, StoredValuesThatDoNotDecodeReadAsAtoiReadsThem) {
    // Without the marker the record would count as a first run and start with its default values
    // instead of these entries.
    store()->setBoolForKey(keys::kSaveFileMarker, true);
    // Decodes properly, but atoi stops at the first character that is not a digit, which gives 12.
    storeEncoded(keys::kPlayerMoney, "12abc");
    // Written raw, past the encoder, so this is an entry that cannot be decoded at all.
    store()->setStringForKey(keys::kHearts, "%%%");
    storeEncoded(keys::kHighestUnlockedLevel, "7");
    storeEncoded(std::string(keys::kPetActivated) + "2", "-3"); // "not 0" means activated
    store()->flush();

    GameData* r = record();
    EXPECT_EQ(r->getPlayerMoney().getValue(), 12u);
    EXPECT_EQ(r->getHighestUnlockedLevel(), 7);
    EXPECT_TRUE(r->getIsPetActivatedByPetIndex(2));
    // A marker without entries loads zeros, or the lowest value of the range.
    EXPECT_EQ(r->getPropCountByPropIndex(0), 0);
    // A missing entry reads as 0, which is below the lowest pet level and is raised to 1.
    EXPECT_EQ(r->getPetLevelByPetIndex(0), 1);
}

// Plants extreme values and checks that each is brought into its range on loading, before anything
// is derived from it.
TEST_F(RecordTest, StoredValuesOutsideTheirRangesAreClampedWhenRead) {
    store()->setBoolForKey(keys::kSaveFileMarker, true);
    const struct {
        std::string key, text;
    } entries[] = {
        {keys::kHighestUnlockedLevel, "-2147483648"}, {std::string(keys::kLevelStars) + "0", "2147483647"},
        {std::string(keys::kLevelStars) + "1", "2147483647"}, {std::string(keys::kLevelStars) + "2", "-5"},
        {std::string(keys::kLevelScore) + "0", "-9"},  {std::string(keys::kPetLevel) + "1", "99"},
        {std::string(keys::kPetLevel) + "2", "-1"},    {std::string(keys::kPetExp) + "1", "-40"},
        {std::string(keys::kPropCount) + "0", "-3"},   {keys::kPlayerMoney, "-1"},
        {keys::kHearts, "-7"},                         {keys::kContinuousLogonDays, "-1"},
    };
    for (const auto& e : entries) storeEncoded(e.key, e.text);
    store()->flush();

    GameData* r = record();
    EXPECT_EQ(r->getHighestUnlockedLevel(), 0);
    EXPECT_EQ(r->getCurrentLevel(), 0);
    // Clamping has to come before adding: 3 + 3 + 0 is 6, while two raw entries of 2147483647
    // would overflow an int.
    EXPECT_EQ(r->getTotalStarsCount(), 6) << "two levels of three stars, one of none";
    EXPECT_EQ(r->getLevelScoreByLevelIndex(0), 0);
    EXPECT_EQ(r->getPetLevelByPetIndex(1), GameData::kPetMaxLevel);
    EXPECT_EQ(r->getPetLevelByPetIndex(2), 1);
    EXPECT_EQ(r->getPetExpByPetIndex(1), 0);
    EXPECT_EQ(r->getPropCountByPropIndex(0), 0);
    // Coins are unsigned, so a stored -1 taken over unchecked would turn into a huge balance.
    EXPECT_EQ(r->getPlayerMoney().getValue(), 0u);
    EXPECT_EQ(r->getContinuousLogonDays(), 0);

    // Level 1000 (and -1) once opened "Level 71" (and "Level 0") briefings.
    GameData::releaseInstance();
    // Planted after the old instance is released, so that the next record() call loads it. An
    // index of 1000 then comes back as that of the last level.
    storeEncoded(keys::kHighestUnlockedLevel, "1000");
    store()->flush();
    EXPECT_EQ(record()->getHighestUnlockedLevel(), GameData::kLevelCount - 1);
}

TEST_F(RecordTest, CoinsNeverGoBelowZero) {
    CountingListener listener;
    record()->addDataChangeListener(&listener);
    // Spending more than there is gets refused as a whole: the balance stays at 200 instead of
    // dropping to 0, and listeners are not told.
    record()->addMoney(-300);
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 200u);
    EXPECT_EQ(listener.calls, 1); // only the call on registration
    record()->addMoney(-200);
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 0u);
    // The new balance is in the store at once, without a call to saveNecessaryData.
    EXPECT_EQ(stored(keys::kPlayerMoney), "0");
    EXPECT_EQ(listener.calls, 2);
    // The listener lives on this test's stack, so it must be taken off the list before it goes out
    // of scope.
    record()->removeDataChangeListener(&listener);
}

TEST_F(RecordTest, PurchasesCreditTheirPackAndToastIt) {
    struct Case { int index; unsigned coins; const char* toast; };
    const Case cases[] = {{0, 660, "Coins added!"},   {1, 1408, "Coins added!"}, {2, 3498, "Coins added!"},
                          {3, 9680, "Coins added!"},  {4, 16300, "Coins added!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The balance carries over from case to case (200, then 860, then 2268), so each pack is
        // measured as a difference.
        unsigned before = record()->getPlayerMoney();
        // Drops the previous case's toast, since the check below expects exactly one.
        game.host().clear();
        HostCallbacks::purchaseSuccess(c.index);
        EXPECT_EQ(record()->getPlayerMoney().getValue() - before, c.coins);
        EXPECT_EQ(game.host().toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(stored(keys::kPlayerMoney), std::to_string(before + c.coins));
    }
}

TEST_F(RecordTest, TheValuePackGivesCoinsPropsAndItsFlag) {
    CountingListener listener;
    record()->addDataChangeListener(&listener);
    HostCallbacks::purchaseSuccess(5);
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 200u + 8888u);
    // 3 from the first run plus 10 from the pack.
    for (int prop = 0; prop < 3; ++prop) EXPECT_EQ(record()->getPropCountByPropIndex(prop), 13);
    EXPECT_TRUE(record()->getHasBoughtValuePack());
    EXPECT_EQ(game.host().lastToast(), "Value pack bought!");
    // One call came on registration and one for the purchase: the pack changes coins, three props
    // and a flag, yet listeners hear of it once.
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(stored(keys::kBoughtValuePack), "1");
    record()->removeDataChangeListener(&listener);
}

TEST_F(RecordTest, PurchaseIndicesWithoutARewardCreditNothing) {
    CountingListener listener;
    record()->addDataChangeListener(&listener);
    // 6 is the first index after the value pack, -1 lies below the range and 100 far above it.
    for (int index : {6, -1, 100}) HostCallbacks::purchaseSuccess(index);
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 200u);
    EXPECT_EQ(game.host().count("showToast"), 0);
    EXPECT_EQ(listener.calls, 1);
    record()->removeDataChangeListener(&listener);
}

TEST_F(RecordTest, ClearingTheHighestLevelUnlocksTheNextAndEarnsPets) {
    GameData* r = record();
    r->setHighestUnlockedLevel(14);
    r->setHasPlayedUnlockLevelAnimation(true);
    r->levelCleared(14, 5000, 2);
    EXPECT_EQ(r->getHighestUnlockedLevel(), 15);
    // The flag is cleared on every new unlock, so that the animation is due again for the level
    // just opened.
    EXPECT_FALSE(r->getHasPlayedUnlockLevelAnimation());
    EXPECT_TRUE(r->getIsPetActivatedByPetIndex(0));
    EXPECT_TRUE(r->getIsPetActivatedByPetIndex(1));
    EXPECT_FALSE(r->getIsPetActivatedByPetIndex(2));

    // An older level keeps the better of old and new, and unlocks nothing.
    r->setHasPlayedUnlockLevelAnimation(true);
    // Score and stars are kept separately, each at its best: 5000 from the first clear and 3 stars
    // from this one.
    r->levelCleared(14, 4000, 3);
    EXPECT_EQ(r->getLevelScoreByLevelIndex(14), 5000);
    EXPECT_EQ(r->getLevelStarsCountByLevelIndex(14), 3);
    EXPECT_EQ(r->getHighestUnlockedLevel(), 15);
    EXPECT_TRUE(r->getHasPlayedUnlockLevelAnimation());

    // The record carries over between the cases. Pet 2 is still missing after index 14 and there
    // after 34; pet 3 is missing after 34 and there after 49.
    struct Case { int highest; bool pet2, pet3; };
    for (Case c : {Case{34, true, false}, Case{49, true, true}}) {
        r->setHighestUnlockedLevel(c.highest);
        r->levelCleared(c.highest, 1, 1);
        EXPECT_EQ(r->getIsPetActivatedByPetIndex(2), c.pet2) << c.highest;
        EXPECT_EQ(r->getIsPetActivatedByPetIndex(3), c.pet3) << c.highest;
    }
    // Clearing index 49 opens 50, and the store already holds it without an explicit save.
    EXPECT_EQ(stored(keys::kHighestUnlockedLevel), "50");
}

TEST_F(RecordTest, PetsGainOneLevelPerCallAndKeepTheSurplus) {
    GameData* r = record();
    // 700 - 600 leaves 100 towards level 2. Gaining the level also fills strength up to the new
    // maximum.
    EXPECT_TRUE(r->petAddExp(0, 700));  // need 600 at level 1
    EXPECT_EQ(r->getPetLevelByPetIndex(0), 2);
    EXPECT_EQ(r->getPetExpByPetIndex(0), 100);
    EXPECT_EQ(r->getPetPhysicalByPetIdnex(0), 7);
    EXPECT_EQ(r->getPetMaxPhysicalByPetIndex(0), 7);

    EXPECT_FALSE(r->petAddExp(0, 599.9f)); // 699.9 of 700
    // The getter gives whole points, so 699.9 reads as 699, still short of the 700 that level 2
    // needs.
    EXPECT_EQ(r->getPetExpByPetIndex(0), 699);
    // About 699.9 + 5000 - 700 leaves 4999.9, read as 4999, although that much would pay for
    // further levels.
    EXPECT_TRUE(r->petAddExp(0, 5000));    // one level only; the rest stays
    EXPECT_EQ(r->getPetLevelByPetIndex(0), 3);
    EXPECT_EQ(r->getPetExpByPetIndex(0), 4999);
    EXPECT_EQ(r->getPetMaxPhysicalByPetIndex(0), 8);

    // Twenty calls are more than the nine needed to go from level 1 to 10, so the later ones meet
    // the cap.
    for (int i = 0; i < 20; ++i) r->petAddExp(1, 6000);
    EXPECT_EQ(r->getPetLevelByPetIndex(1), 10);
    // From level 2 on, the maximum checked here is the level plus 5: 7 at level 2, 8 at level 3,
    // 15 at level 10. Level 1 has 5.
    EXPECT_EQ(r->getPetMaxPhysicalByPetIndex(1), 15);
    int exp = r->getPetExpByPetIndex(1);
    EXPECT_FALSE(r->petAddExp(1, 100)); // at the top nothing changes
    EXPECT_EQ(r->getPetExpByPetIndex(1), exp);
}

TEST_F(RecordTest, PetStrengthIsUsedPerLevelAndRecovered) {
    GameData* r = record();
    // Two more than the 5 points available, so strength must stop at 0 and not go negative.
    for (int i = 0; i < 7; ++i) r->reducePetsPhysicalByPetIndex(2);
    EXPECT_EQ(r->getPetPhysicalByPetIdnex(2), 0);
    r->recorverAllPetsPhysical();
    // Recovery fills up to the pet's own maximum, which is 5 at level 1.
    EXPECT_EQ(r->getPetPhysicalByPetIdnex(2), 5);
    EXPECT_EQ(stored(std::string(keys::kPetPhysical) + "2"), "5");
}

// Uses the first index past each group (prop 3, level 70, award 6, pet 4) as well as negative
// ones. Writes must be ignored, and reads must give 0 or false.
TEST_F(RecordTest, IndicesOutsideTheirRangesChangeNothingAndReadZero) {
    GameData* r = record();
    r->addOnePropCountByPropIndex(3);
    r->reduceOnePropCountByPropIndex(-1);
    r->levelCleared(70, 100, 3);
    r->levelCleared(-1, 100, 3);
    r->setStarAwardReceived(6);
    r->activatePetByPetIndex(4);
    r->addPetAdCountByPetIndex(-2);
    r->reducePetsPhysicalByPetIndex(4);
    EXPECT_FALSE(r->petAddExp(4, 1000));

    EXPECT_EQ(r->getPropCountByPropIndex(3), 0);
    EXPECT_EQ(r->getLevelStarsCountByLevelIndex(70), 0);
    EXPECT_EQ(r->getLevelScoreByLevelIndex(-1), 0);
    EXPECT_FALSE(r->getIsStarAwardReceived(6));
    EXPECT_FALSE(r->getIsPetActivatedByPetIndex(4));
    // An index without a pet reads 0, unlike a real pet, whose level is at least 1.
    EXPECT_EQ(r->getPetLevelByPetIndex(-1), 0);
    EXPECT_EQ(r->getTotalStarsCount(), 0);
    EXPECT_EQ(r->getHighestUnlockedLevel(), 0);
    // The valid props keep their first-run 3, so no stray write landed on a neighbour.
    for (int prop = 0; prop < 3; ++prop) EXPECT_EQ(r->getPropCountByPropIndex(prop), 3);
}

TEST_F(RecordTest, ListenersHearChangesInOrderAndLeaveByFirstOccurrence) {
    std::vector<int> order;
    // Both listeners write their id into one shared vector, which makes the order of calls
    // visible.
    struct Tagged : KivDataChangeListener {
        std::vector<int>* order;
        int id;
        Tagged(std::vector<int>* o, int i) : order(o), id(i) {}
        void datachangeHandler() override { order->push_back(id); }
    } a(&order, 1), b(&order, 2);

    record()->addDataChangeListener(&a);
    record()->addDataChangeListener(&b);
    // Registering the same listener twice is allowed and gives it two places in the list, so it is
    // called twice per change.
    record()->addDataChangeListener(&a);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1})); // each called once on registration
    order.clear();
    record()->addOnePropCountByPropIndex(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    order.clear();
    // Takes out only the first entry of a, turning 1, 2, 1 into 2, 1.
    record()->removeDataChangeListener(&a);
    record()->dataChanged();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    record()->removeDataChangeListener(&a);
    record()->removeDataChangeListener(&b);
    record()->dataChanged();
    // order was not cleared after the last check, so the same content means that nobody was
    // called.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}
