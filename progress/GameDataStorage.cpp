// The record in the store: every value as its decimal text through the codec, the whole
// record rewritten and flushed at each save (progress/GameDataKeys.h lists the keys).

#include "progress/GameData.h"

#include "engine/platform/UserDefault.h"
#include "kit/KivTools.h"
#include "progress/GameDataKeys.h"
#include "progress/Saturating.h"

#include <algorithm>
#include <cstdlib>

namespace keys = gamedatakeys;

namespace {

constexpr int kFirstRunProps = 3;
constexpr int kFullRefillSeconds = GameData::kMaxHearts * GameData::kHeartFillSeconds;

std::string indexed(const char* key, int index) { return key + std::to_string(index); }

std::string encode(const std::string& text) {
    return KivTools::kivEncodeData(reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
}

class RecordWriter {
public:
    explicit RecordWriter(eng::UserDefault* store) : store_(store) {}
    void put(const std::string& key, int value) { store_->setStringForKey(key, encode(KivTools::kivIntToStr(value))); }
    void put64(const std::string& key, int64_t value) {
        store_->setStringForKey(key, encode(KivTools::kivLongLongToStr(value)));
    }
    void flag(const std::string& key, bool value) { store_->setStringForKey(key, encode(KivTools::kivBoolToStr(value))); }

private:
    eng::UserDefault* store_;
};

// Entries that are missing or do not decode read as atoi/atoll read them: 0 as a rule.
class RecordReader {
public:
    explicit RecordReader(eng::UserDefault* store) : store_(store) {}
    // Beyond the int range a number stops at its end (atoi would be undefined there).
    int get(const std::string& key) { return saturating::fromStored(std::strtoll(decoded(key).c_str(), nullptr, 10)); }
    int64_t get64(const std::string& key) { return std::strtoll(decoded(key).c_str(), nullptr, 10); }
    bool flag(const std::string& key) { return KivTools::kivIntToBool(get(key)); }

private:
    std::string decoded(const std::string& key) { return KivTools::kivDecodeData(store_->getStringForKey(key)); }
    eng::UserDefault* store_;
};

} // namespace

void GameData::initData() {
    propCounts_.fill(kFirstRunProps);
    levelStars_.fill(0);
    levelScores_.fill(0);
    starAwardReceived_.fill(false);
    pets_.fill(Pet{});
}

void GameData::getNecessaryData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (!store->getBoolForKey(keys::kSaveFileMarker, false)) {
        // The marker goes into the same transaction as the first record: a first run cut
        // short leaves neither, and the next start is a first run again.
        store->setBoolForKey(keys::kSaveFileMarker, true);
        initData();
        // A new player's map opens level 1 with its unlock animation.
        hasPlayedUnlockLevelAnimation_ = false;
        saveNecessaryData();
        return;
    }

    // Every value is clamped to its range: a damaged or edited store must not overflow a
    // layout or a sum, nor open a level that does not exist.
    RecordReader in(store);
    auto count = [&in](const std::string& key) { return std::max(in.get(key), 0); };
    playerMoney_ = static_cast<unsigned>(count(keys::kPlayerMoney));
    hearts_ = static_cast<unsigned>(count(keys::kHearts));
    highestUnlockedLevel_ = std::clamp(in.get(keys::kHighestUnlockedLevel), 0, kLevelCount - 1);
    continuousLogonDays_ = count(keys::kContinuousLogonDays);
    heartFillTime_ = std::clamp(in.get(keys::kHeartFillTime), 0, kFullRefillSeconds);
    lastHeartTime_ = in.get64(keys::kLastHeartTime);
    lastLogonDaysFrom1970_ = in.get64(keys::kLastLogonDays);
    hasReceivedLogonReward_ = in.flag(keys::kReceivedLogonReward);
    hasBoughtValuePack_ = in.flag(keys::kBoughtValuePack);
    for (int i = 0; i < kPropCount; ++i) propCounts_[i] = count(indexed(keys::kPropCount, i));
    for (int i = 0; i < kPetCount; ++i) {
        Pet& p = pets_[i];
        p.activated = in.get(indexed(keys::kPetActivated, i)) != 0;
        p.level = std::clamp(in.get(indexed(keys::kPetLevel, i)), 1, kPetMaxLevel);
        p.exp = count(indexed(keys::kPetExp, i));
        p.physical = count(indexed(keys::kPetPhysical, i));
        p.maxPhysical = count(indexed(keys::kPetMaxPhysical, i));
        p.adCount = count(indexed(keys::kPetAdCount, i));
    }
    for (int i = 0; i < kLevelCount; ++i) {
        levelStars_[i] = std::clamp(in.get(indexed(keys::kLevelStars, i)), 0, 3);
        levelScores_[i] = count(indexed(keys::kLevelScore, i));
    }
    for (int i = 0; i < kStarBoxCount; ++i) starAwardReceived_[i] = in.flag(indexed(keys::kStarAward, i));
    currentLevel_ = highestUnlockedLevel_;
}

bool GameData::saveNecessaryData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    RecordWriter out(store);
    out.put(keys::kPlayerMoney, coins());
    out.put(keys::kHearts, static_cast<int>(hearts_.getValue()));
    out.put(keys::kHighestUnlockedLevel, highestUnlockedLevel_);
    out.put(keys::kContinuousLogonDays, continuousLogonDays_);
    out.put(keys::kHeartFillTime, heartFillTime_);
    out.put64(keys::kLastLogonDays, lastLogonDaysFrom1970_);
    out.flag(keys::kReceivedLogonReward, hasReceivedLogonReward_);
    out.flag(keys::kBoughtValuePack, hasBoughtValuePack_);
    for (int i = 0; i < kPropCount; ++i) out.put(indexed(keys::kPropCount, i), propCounts_[i]);
    for (int i = 0; i < kPetCount; ++i) {
        const Pet& p = pets_[i];
        out.flag(indexed(keys::kPetActivated, i), p.activated);
        out.put(indexed(keys::kPetLevel, i), p.level);
        out.put(indexed(keys::kPetExp, i), p.exp);
        out.put(indexed(keys::kPetPhysical, i), p.physical);
        out.put(indexed(keys::kPetMaxPhysical, i), p.maxPhysical);
        out.put(indexed(keys::kPetAdCount, i), p.adCount);
    }
    for (int i = 0; i < kLevelCount; ++i) {
        out.put(indexed(keys::kLevelStars, i), levelStars_[i]);
        out.put(indexed(keys::kLevelScore, i), levelScores_[i]);
    }
    for (int i = 0; i < kStarBoxCount; ++i) out.flag(indexed(keys::kStarAward, i), starAwardReceived_[i]);
    out.put64(keys::kLastHeartTime, lastHeartTime_);
    return store->flush();
}
