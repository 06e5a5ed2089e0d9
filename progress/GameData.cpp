/*
 * Changes the player's record in memory and has it written out after each operation. The first
 * getInstance() creates the record and loads it; from then on callers share that one object.
 * Operations on coins and props tell the listeners first and then save, while those on levels,
 * star boxes and pets save without telling them. Indices are checked before any array is touched,
 * and counters go through saturating arithmetic where they could run past the int range.
 */
#include "progress/GameData.h"

#include "engine/platform/UserDefault.h"
#include "progress/Saturating.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

eng::Ptr<GameData> g_instance;

// Coins of the five coin packs: base amount plus bonus.
constexpr std::array<int, 5> kCoinPacks = {600 + 60, 1280 + 128, 3180 + 318, 8800 + 880, 14800 + 1500};
// Experience from level L to L + 1, indexed by L.
constexpr std::array<int, 10> kPetExpNeeded = {500, 600, 700, 800, 1000, 1200, 1500, 2000, 3000, 5000};
constexpr int kValuePackCoins = 8888;
constexpr int kValuePackProps = 10;

} // namespace

// Only getInstance() may construct the record.
class GameDataAccess {
public:
    static GameData* make() { return new GameData(); }
};

GameData* GameData::getInstance() {
    if (!g_instance) {
        // The pointer is set before loading starts, so a getInstance() call made during the load
        // finds this object instead of building a second one.
        g_instance = GameDataAccess::make();
        g_instance->getNecessaryData();
    }
    return g_instance.get();
}

// The listener list goes with the record, so listeners must register again with the next instance,
// and raw pointers from getInstance() must not be kept across this call.
void GameData::releaseInstance() { g_instance = nullptr; }

// --- listeners ---------------------------------------------------------------------------------

void GameData::addDataChangeListener(KivDataChangeListener* listener) {
    if (!listener) return;
    // The first call brings the listener up to date with the present values. Nothing checks for
    // duplicates: a listener added twice is called twice per change and needs two removals.
    listener->datachangeHandler();
    listeners_.push_back(listener);
}

void GameData::removeDataChangeListener(KivDataChangeListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

void GameData::dataChanged() {
    // By index: a handler may close its panel, which removes the listener from this list.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->datachangeHandler();
}

// --- coins and purchases -----------------------------------------------------------------------

int GameData::coins() const { return saturating::add(playerMoney_.getValue(), 0); }

// Takes 64 bits so that callers can add two ints without overflow before the sum is limited:
// 2147483000 + 8888 is stored as 2147483647.
void GameData::setCoins(int64_t coins) { playerMoney_ = static_cast<unsigned>(saturating::add(coins, 0)); }

void GameData::addMoney(int amount) {
    // With 200 coins, -200 passes and leaves 0, while -201 is refused. A refusal gives the caller
    // no sign, and neither notifies nor saves.
    if (static_cast<int64_t>(coins()) + amount < 0) return;
    setCoins(static_cast<int64_t>(coins()) + amount);
    dataChanged();
    saveNecessaryData();
}

int GameData::getCoinPackAmount(int index) {
    return index >= 0 && index < static_cast<int>(kCoinPacks.size()) ? kCoinPacks[index] : 0;
}

std::string GameData::buyItemSuccess(int index) {
    const char* thanks = nullptr;
    // Tested before the coin packs because index 5 lies past their table, where the amount is 0.
    // The pack adds 8888 coins and 10 of each prop; coin pack 0, for comparison, adds 660 coins.
    if (index == kValuePackIndex) {
        setCoins(static_cast<int64_t>(coins()) + kValuePackCoins);
        for (int& count : propCounts_) count = saturating::add(count, kValuePackProps);
        hasBoughtValuePack_ = true;
        thanks = "store_gift_success";
    } else if (getCoinPackAmount(index) > 0) {
        setCoins(static_cast<int64_t>(coins()) + getCoinPackAmount(index));
        thanks = "store_gold_success";
    } else {
        return ""; // no reward is defined for this index
    }
    dataChanged();
    // Paid for is paid for: what could not be stored stays credited and goes with the next save
    // that succeeds, and the player is told so instead of being thanked for stored coins.
    const bool stored = saveNecessaryData();
    // The store is asked about its state only after a failed save. `thanks` is set by now, since
    // an index without a reward has already returned.
    return stored ? thanks
           : eng::UserDefault::getInstance()->isRecordInUse() ? "record_in_use" // never stored here
                                                              : "store_saved_later";
}

// --- props -------------------------------------------------------------------------------------

int GameData::getPropCountByPropIndex(int prop) const { return isProp(prop) ? propCounts_[prop] : 0; }

void GameData::addOnePropCountByPropIndex(int prop) {
    if (!isProp(prop)) return;
    propCounts_[prop] = saturating::add(propCounts_[prop], 1);
    dataChanged();
    saveNecessaryData();
}

void GameData::reduceOnePropCountByPropIndex(int prop) {
    if (!isProp(prop)) return;
    propCounts_[prop] = saturating::add(propCounts_[prop], -1);
    dataChanged();
    saveNecessaryData();
}

// --- levels and stars --------------------------------------------------------------------------

void GameData::levelCleared(int level, int score, int stars) {
    if (!isLevel(level)) return;
    // Score and stars are compared separately, so the kept pair may come from two different runs.
    levelScores_[level] = std::max(levelScores_[level], score);
    levelStars_[level] = std::max(levelStars_[level], stars);
    // Replaying an earlier level unlocks nothing. Clearing level 69 moves the mark to 70, which is
    // no level index, so it can't advance further. Resetting the flag marks the unlock animation
    // as still to be played.
    if (level == highestUnlockedLevel_) {
        highestUnlockedLevel_ = level + 1;
        hasPlayedUnlockLevelAnimation_ = false;
    }
    // Read after the unlock above, so the level just opened counts: clearing level 14 for the
    // first time gives 15 and activates pet 1. The tests run on every clear and only ever switch
    // pets on, so pets activated another way stay so.
    int h = highestUnlockedLevel_;
    if (h > 0) pets_[0].activated = true;
    if (h > 14) pets_[1].activated = true;
    if (h > 34) pets_[2].activated = true;
    if (h >= 50) pets_[3].activated = true;
    saveNecessaryData();
}

int GameData::getLevelStarsCountByLevelIndex(int level) const { return isLevel(level) ? levelStars_[level] : 0; }
int GameData::getLevelScoreByLevelIndex(int level) const { return isLevel(level) ? levelScores_[level] : 0; }
int GameData::getTotalStarsCount() const { return std::accumulate(levelStars_.begin(), levelStars_.end(), 0); }

bool GameData::getIsStarAwardReceived(int box) const { return isStarBox(box) && starAwardReceived_[box]; }

// Only marks the box as received; its contents are not credited here.
void GameData::setStarAwardReceived(int box) {
    if (!isStarBox(box)) return;
    starAwardReceived_[box] = true;
    saveNecessaryData();
}

// --- pets --------------------------------------------------------------------------------------

bool GameData::getIsPetActivatedByPetIndex(int pet) const { return isPet(pet) && pets_[pet].activated; }

void GameData::activatePetByPetIndex(int pet) {
    if (!isPet(pet)) return;
    pets_[pet].activated = true;
    saveNecessaryData();
}

int GameData::getPetLevelByPetIndex(int pet) const { return isPet(pet) ? pets_[pet].level : 0; }
int GameData::getPetExpByPetIndex(int pet) const { return isPet(pet) ? pets_[pet].exp : 0; }
int GameData::getPetPhysicalByPetIdnex(int pet) const { return isPet(pet) ? pets_[pet].physical : 0; }
int GameData::getPetMaxPhysicalByPetIndex(int pet) const { return isPet(pet) ? pets_[pet].maxPhysical : 0; }
int GameData::getPetAdCountByPetIndex(int pet) const { return isPet(pet) ? pets_[pet].adCount : 0; }

void GameData::addPetAdCountByPetIndex(int pet) {
    if (!isPet(pet)) return;
    pets_[pet].adCount = saturating::add(pets_[pet].adCount, 1);
    saveNecessaryData();
}

int GameData::getPetExpNeeded(int level) {
    return level >= 0 && level < static_cast<int>(kPetExpNeeded.size()) ? kPetExpNeeded[level] : 0;
}

bool GameData::petAddExp(int pet, float exp) {
    if (!isPet(pet)) return false;
    Pet& p = pets_[pet];
    // At level 10 the experience is dropped and nothing is saved.
    if (p.level >= kPetMaxLevel) return false;
    // A stored level below 1 has no threshold of its own; it levels up like level 0.
    int need = getPetExpNeeded(std::max(p.level, 0));
    // Held within the stored range (and NaN as nothing): the cast below must be defined.
    double x = std::clamp(static_cast<double>(p.exp) + (std::isnan(exp) ? 0.0 : exp), 0.0, double(INT_MAX));
    // Reaching the threshold exactly is enough to level up. Below it the fraction is cut off, as
    // experience is stored in whole points.
    if (x < need) {
        p.exp = static_cast<int>(std::trunc(x));
        saveNecessaryData();
        return false;
    }
    // Pet at level 1 with 550 experience gaining 100: 650 - 600 leaves 50, and it becomes level 2.
    // Gaining 2000 from 0 leaves 1400, above the 700 level 2 needs, but the next step waits for
    // another call.
    p.exp = static_cast<int>(std::trunc(x - need));
    // Uses the level before the increment: going from 1 to 2 sets both values to 7, which also
    // refills the pet.
    p.maxPhysical = p.physical = p.level + 6;
    ++p.level;
    saveNecessaryData();
    return true;
}

void GameData::recorverAllPetsPhysical() {
    for (Pet& p : pets_) p.physical = p.maxPhysical;
    saveNecessaryData();
}

void GameData::reducePetsPhysicalByPetIndex(int pet) {
    // A pet already at 0 stays there, and no save is made.
    if (!isPet(pet) || pets_[pet].physical <= 0) return;
    --pets_[pet].physical;
    saveNecessaryData();
}
