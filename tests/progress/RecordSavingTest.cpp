// Saving the record when the numbers are extreme or the disk says no: counters stop at the
// stored range, a purchase that cannot be stored stays credited and says so, and the next save
// that can stores it.

#include "platform/HostCallbacks.h"
#include "progress/GameDataKeys.h"
#include "tests/progress/RecordFixture.h"
#include "tests/support/StoreFaults.h"

#include "engine/base/Log.h"
#include "engine/platform/UserDefaultLock.h"

#include <climits>

namespace keys = gamedatakeys;

TEST_F(RecordTest, CoinsAndCountersStopAtTheTopOfTheStoredRangeAndReadBackSo) {
    storeEncoded(keys::kPlayerMoney, "2147483600");
    storeEncoded(std::string(keys::kPropCount) + "1", "2147483647");
    storeEncoded(std::string(keys::kPetAdCount) + "2", "2147483647");
    store()->setBoolForKey(keys::kSaveFileMarker, true);
    ASSERT_TRUE(store()->flush());

    record()->addMoney(200);
    record()->addOnePropCountByPropIndex(1);
    record()->addPetAdCountByPetIndex(2);
    record()->buyItemSuccess(5); // coins and ten of each prop on top
    EXPECT_EQ(record()->getPlayerMoney().getValue(), unsigned(INT_MAX));
    EXPECT_EQ(record()->getPropCountByPropIndex(1), INT_MAX);
    EXPECT_EQ(record()->getPetAdCountByPetIndex(2), INT_MAX);
    EXPECT_EQ(stored(keys::kPlayerMoney), "2147483647");

    game.restartGame();
    EXPECT_EQ(record()->getPlayerMoney().getValue(), unsigned(INT_MAX)) << "read back as the most, never as 0";
    EXPECT_EQ(record()->getPropCountByPropIndex(1), INT_MAX);
    record()->addMoney(-47);
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 2147483600u);

    // A number beyond the range in a damaged store reads as the range's end.
    storeEncoded(keys::kPlayerMoney, "99999999999");
    storeEncoded(std::string(keys::kLevelScore) + "3", "4294967396");
    ASSERT_TRUE(store()->flush());
    GameData::releaseInstance();
    EXPECT_EQ(record()->getPlayerMoney().getValue(), unsigned(INT_MAX));
    EXPECT_EQ(record()->getLevelScoreByLevelIndex(3), INT_MAX);
}

TEST_F(RecordTest, APurchaseWhoseSaveFailsStaysCreditedSaysSoAndTheNextSaveStoresIt) {
    record(); // a stored first record of 200 coins
    StoreFault fault; // the disk is full from here
    eng::setLogEnabled(false);
    HostCallbacks::purchaseSuccess(0);
    eng::setLogEnabled(true);
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 860u) << "paid for, so credited";
    EXPECT_EQ(game.host().toasts(), std::vector<std::string>{text("store_saved_later")})
        << "no thank-you for coins that are not stored";
    EXPECT_NE(text("store_saved_later"), text("store_gold_success"));
    EXPECT_FALSE(store()->canSave());

    // Space again: the next save of anything stores the coins too.
    fault.setFull(false);
    record()->addOnePropCountByPropIndex(0);
    EXPECT_TRUE(store()->canSave());
    game.restartGame();
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 860u);
    EXPECT_EQ(record()->getPropCountByPropIndex(0), 4);

    game.host().clear();
    HostCallbacks::purchaseSuccess(0);
    EXPECT_EQ(game.host().toasts(), std::vector<std::string>{text("store_gold_success")});
}

TEST_F(RecordTest, SavingTheRecordAnswersWhetherTheStoreKeptIt) {
    record();
    EXPECT_TRUE(record()->saveNecessaryData());
    StoreFault fault;
    eng::setLogEnabled(false);
    EXPECT_FALSE(record()->saveNecessaryData());
    eng::setLogEnabled(true);
}

TEST_F(RecordTest, APurchaseInAGameThatDoesNotHoldTheRecordSaysNothingHereIsSaved) {
    eng::UserDefault::reset();
    eng::UserDefaultLock otherGame(eng::UserDefault::getFilePath());
    ASSERT_EQ(otherGame.state(), eng::UserDefaultLock::State::Held);
    eng::setLogEnabled(false);
    HostCallbacks::purchaseSuccess(0);
    eng::setLogEnabled(true);
    EXPECT_EQ(record()->getPlayerMoney().getValue(), 860u);
    EXPECT_EQ(game.host().toasts(), std::vector<std::string>{text("record_in_use")});
    eng::UserDefault::reset();
}
