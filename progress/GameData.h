#pragma once
// GameData: the player's record — coins, hearts refilling over time, props, stars and scores
// of the levels, star boxes, pets, the log-on streak and the value pack. A singleton that loads
// itself from the store on first use (progress/GameDataStorage.cpp) and saves the whole record
// after each change that matters. Plain get/set accessors neither save nor notify; the
// operations with verbs do, as each says.
//
// Indices are 0-based: levels 0-69, props 0-2, pets 0-3, star boxes 0-5, purchases 0-5.
// An index outside its range changes nothing and reads 0.

#include "engine/base/Ref.h"
#include "kit/KivDataChangeListener.h"
#include "progress/KivEncryptData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameData : public eng::Ref {
public:
    static constexpr int kLevelCount = 70;
    static constexpr int kPropCount = 3;
    static constexpr int kPetCount = 4;
    static constexpr int kStarBoxCount = 6;
    static constexpr int kMaxHearts = 9;
    static constexpr int kHeartFillSeconds = 180;
    static constexpr int kPetMaxLevel = 10;
    static constexpr int kValuePackIndex = 5;

    // Built and loaded on first use.
    static GameData* getInstance();
    // Destroys the record in memory; the next getInstance() loads it from the store again.
    static void releaseInstance();

    // --- storage (GameDataStorage.cpp) --------------------------------------------------------
    void getNecessaryData();
    // Writes every entry and flushes: one committed transaction (or part of the store's open
    // UserDefault::Transaction). False when the store could not keep it: the values stay in
    // memory and the next save tries again.
    bool saveNecessaryData();
    // First-run values of props, levels, star boxes and pets.
    void initData();

    // --- plain accessors -----------------------------------------------------------------------
    virtual float getFontScale() const { return fontScale_; }
    virtual void setFontScale(float scale) { fontScale_ = scale; }
    virtual float getResourceScale() const { return resourceScale_; }
    virtual void setResourceScale(float scale) { resourceScale_ = scale; }
    virtual KivEncryptData getPlayerMoney() const { return playerMoney_; }
    virtual int getContinuousLogonDays() const { return continuousLogonDays_; }
    virtual void setContinuousLogonDays(int days) { continuousLogonDays_ = days; }
    virtual int64_t getLastLogonDaysFrom1970() const { return lastLogonDaysFrom1970_; }
    virtual void setLastLogonDaysFrom1970(int64_t day) { lastLogonDaysFrom1970_ = day; }
    virtual bool getHasReceivedLogonReward() const { return hasReceivedLogonReward_; }
    virtual void setHasReceivedLogonReward(bool received) { hasReceivedLogonReward_ = received; }
    virtual bool getHasBoughtValuePack() const { return hasBoughtValuePack_; }
    virtual void setHasBoughtValuePack(bool bought) { hasBoughtValuePack_ = bought; }
    virtual int getCurrentLevel() const { return currentLevel_; }
    virtual void setCurrentLevel(int level) { currentLevel_ = level; }
    virtual int getHighestUnlockedLevel() const { return highestUnlockedLevel_; }
    virtual void setHighestUnlockedLevel(int level) { highestUnlockedLevel_ = level; }
    virtual bool getEnterLevelDirectly() const { return enterLevelDirectly_; }
    virtual void setEnterLevelDirectly(bool direct) { enterLevelDirectly_ = direct; }
    virtual bool getHasPlayedUnlockLevelAnimation() const { return hasPlayedUnlockLevelAnimation_; }
    virtual void setHasPlayedUnlockLevelAnimation(bool played) { hasPlayedUnlockLevelAnimation_ = played; }

    // --- listeners (not owned) -----------------------------------------------------------------
    // Calls the listener once at once, then appends it.
    void addDataChangeListener(KivDataChangeListener* listener);
    // Removes its first occurrence.
    void removeDataChangeListener(KivDataChangeListener* listener);
    // Calls every listener in order.
    void dataChanged();

    // --- hearts (GameDataHearts.cpp) -------------------------------------------------------------
    // Brings hearts and the refill countdown up to date with the clock.
    void calculatePlayerHeartCount();
    KivEncryptData getPlayerHeart();
    // Seconds until all hearts are full; 0 when full.
    int getFillHeartTimeSec();
    // Uses one heart to start a level; nothing with none left. Saves, does not notify.
    void consumeOneHeart();
    // One heart as a reward. Notifies, then saves.
    void addOneHeart();
    // All hearts full; neither notifies nor saves.
    void fillHeart();

    // --- coins and purchases -------------------------------------------------------------------
    // Spends with a negative amount; an amount that would leave fewer than 0 coins changes nothing.
    // Coins stop at the stored range's top (2 147 483 647), as every counter of the record does.
    void addMoney(int amount);
    // Credits store item `index` (0-4 coin packs, 5 the value pack) and saves. Answers the text
    // key the host shows: the thank-you once the coins are stored; when the save fails, that they
    // are credited and will be stored as soon as the device can (the next save retries), or, when
    // another game holds the record, that nothing here is saved; "" when the index pays nothing.
    std::string buyItemSuccess(int index);
    // Coins of coin pack `index` (0-4), 0 for other indices.
    static int getCoinPackAmount(int index);

    // --- props ---------------------------------------------------------------------------------
    int getPropCountByPropIndex(int prop) const;
    void addOnePropCountByPropIndex(int prop);
    // No lower bound: callers check the count first.
    void reduceOnePropCountByPropIndex(int prop);

    // --- levels and stars ----------------------------------------------------------------------
    // Keeps the better score and stars, unlocks the next level and the pets that progress earns.
    void levelCleared(int level, int score, int stars);
    int getLevelStarsCountByLevelIndex(int level) const;
    int getLevelScoreByLevelIndex(int level) const;
    int getTotalStarsCount() const;
    bool getIsStarAwardReceived(int box) const;
    void setStarAwardReceived(int box);

    // --- pets ----------------------------------------------------------------------------------
    bool getIsPetActivatedByPetIndex(int pet) const;
    void activatePetByPetIndex(int pet);
    int getPetLevelByPetIndex(int pet) const;
    int getPetExpByPetIndex(int pet) const;
    int getPetPhysicalByPetIdnex(int pet) const;
    int getPetMaxPhysicalByPetIndex(int pet) const;
    int getPetAdCountByPetIndex(int pet) const;
    void addPetAdCountByPetIndex(int pet);
    // True when the pet went up a level (at most one per call; surplus experience stays).
    bool petAddExp(int pet, float exp);
    // Experience needed from `level` to the next one (0 outside 0-9).
    static int getPetExpNeeded(int level);
    void recorverAllPetsPhysical();
    void reducePetsPhysicalByPetIndex(int pet);

protected:
    GameData() = default;
    ~GameData() override = default;

private:
    friend class GameDataAccess;
    struct Pet {
        bool activated = false;
        int level = 1;
        int exp = 0;
        int physical = 5;
        int maxPhysical = 5;
        int adCount = 0;
    };
    static bool isLevel(int i) { return i >= 0 && i < kLevelCount; }
    static bool isProp(int i) { return i >= 0 && i < kPropCount; }
    static bool isPet(int i) { return i >= 0 && i < kPetCount; }
    static bool isStarBox(int i) { return i >= 0 && i < kStarBoxCount; }
    void updateHearts(int64_t now);
    int coins() const;
    void setCoins(int64_t coins);

    float fontScale_ = 1.0f;
    float resourceScale_ = 1.0f;
    KivEncryptData playerMoney_ = 200;
    int continuousLogonDays_ = 0;
    int64_t lastLogonDaysFrom1970_ = 0;
    bool hasReceivedLogonReward_ = false;
    bool hasBoughtValuePack_ = false;
    int currentLevel_ = 0;
    int highestUnlockedLevel_ = 0;
    bool enterLevelDirectly_ = false;
    bool hasPlayedUnlockLevelAnimation_ = true;
    std::array<int, kPropCount> propCounts_{};
    std::array<Pet, kPetCount> pets_{};
    std::array<int, kLevelCount> levelStars_{};
    std::array<int, kLevelCount> levelScores_{};
    std::array<bool, kStarBoxCount> starAwardReceived_{};
    int64_t lastHeartTime_ = 0;
    int heartFillTime_ = 0;
    KivEncryptData hearts_ = kMaxHearts;
    std::vector<KivDataChangeListener*> listeners_;
};
