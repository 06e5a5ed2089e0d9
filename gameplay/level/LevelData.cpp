/*
 * Holds the state of the level in play and tells registered handlers when its counters move.
 * Choosing a level clears the attempt, then decodes the grid file and the level table through one
 * shared reader; both lookups depend on the level index stored just before. During play the score,
 * bubble and time operations saturate instead of overflowing and end by notifying the handlers
 * synchronously. The star rating is worked out on first request and then kept until the next
 * reset.
 */
#include "gameplay/level/LevelData.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonReader.h"
#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {
// Callers do their sums in long long and narrow the result here, because signed int overflow would
// be undefined before any clamp could act.
int saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

std::unique_ptr<LevelData>& instanceSlot() {
    static std::unique_ptr<LevelData> instance;
    return instance;
}

std::string readStoredFile(const std::string& name) {
    std::vector<unsigned char> bytes = eng::FileUtils::getInstance()->getDataFromFile(name);
    return levelfiles::complementBytes(std::string(bytes.begin(), bytes.end()));
}
// Tables written before levels had their own speed have no such key: the rules' speed.
double sinkingSpeedOf(const rapidjson::Document& table, int level) {
    auto it = table.FindMember("json_map_sinking_speed");
    if (it == table.MemberEnd() || !it->value.IsArray()) return kDefaultSinkingSpeed;
    const rapidjson::Value& array = it->value;
    if (level < 0 || level >= static_cast<int>(array.Size()) || !array[level].IsNumber()) return kDefaultSinkingSpeed;
    const double speed = array[level].GetDouble();
    // The finite check comes first because std::clamp would hand a NaN straight back.
    return std::isfinite(speed) ? std::clamp(speed, kMinSinkingSpeed, kMaxSinkingSpeed) : kDefaultSinkingSpeed;
}
} // namespace

LevelData* LevelData::getInstance() {
    std::unique_ptr<LevelData>& slot = instanceSlot();
    // Uses new because std::make_unique cannot reach the private constructor.
    if (!slot) slot.reset(new LevelData());
    return slot.get();
}

// Pointers obtained from getInstance dangle after this, and the registered handlers are forgotten
// along with the object.
void LevelData::releaseInstance() { instanceSlot().reset(); }

bool LevelData::hasLevelFile(int level) {
    return level >= 0 && level < kMaxLevelIndex &&
           eng::FileUtils::getInstance()->isFileExist("maps/map_" + std::to_string(level + 1) + ".kiv");
}

// Leaves the table values alone: bubbles and seconds already spent or added come back only when
// readLevelBasicData runs again. Handlers stay registered too.
void LevelData::resetAttempt() {
    score_ = 0;
    starsCount_ = -1;
    comboCount_ = 0;
    maxCombo_ = 0;
    comboAward_ = 0;
    currentPetIndex_ = -1;
    aimingPropActivated_ = false;
    doublePropActivated_ = false;
    gotBubbleByAd_ = false;
    gotTimeByAd_ = false;
    shootOutBubbleCount_ = 0;
    levelCleared_ = false;
    extraAward_ = 0;
    std::fill(std::begin(propGotByAd_), std::end(propGotByAd_), false);
}

void LevelData::setLevel(int level) {
    resetAttempt();
    level_ = std::min(level, kMaxLevelIndex);
    readMapData();
    readLevelBasicData();
}

void LevelData::resetData() { resetAttempt(); }

void LevelData::cleanMapData() { grid_ = MapData(); }

// The old grid is dropped before reading, so an empty file cannot leave the previous level's cells
// in place.
void LevelData::readMapData() {
    cleanMapData();
    char name[48];
    std::snprintf(name, sizeof name, "maps/map_%d.kiv", level_ + 1);
    std::string plain = readStoredFile(name);
    if (plain.empty()) return;
    std::string problem;
    if (!levelfiles::parseGridText(plain, grid_, problem)) eng::log("%s: %s, read as empty", name, problem.c_str());
}

void LevelData::readLevelBasicData() {
    struct Field {
        const char* key;
        int* value;
        int min, max;
    };
    // Pairs each table key with the member it fills and its allowed range, so a bubble budget of
    // 1500 is stored as 999. Mode and type take the full int range and pass unchanged.
    const Field fields[] = {
        {"json_score_target", &minimumScore_, 0, kMaxTableScore},
        {"json_map_mode", &levelType_, INT_MIN, INT_MAX},
        {"json_map_type", &levelRequirement_, INT_MIN, INT_MAX},
        {"json_map_bullet_count", &bulletsLeft_, 0, kMaxBubbleBudget},
        {"json_map_second", &remainSeconds_, 0, kMaxSeconds},
        {"json_score_all_stars", &threeStarScore_, 0, kMaxTableScore},
    };
    // What the table does not say for this level must not be left over from the one before.
    for (const Field& field : fields) *field.value = 0;
    sinkingSpeed_ = kDefaultSinkingSpeed;
    std::string plain = readStoredFile("maps/map_file.kiv");
    rapidjson::Document doc;
    if (!eng::JsonReader::parse(plain, doc) || !doc.IsObject()) return;
    sinkingSpeed_ = sinkingSpeedOf(doc, level_);
    for (const Field& field : fields) {
        auto it = doc.FindMember(field.key);
        if (it == doc.MemberEnd() || !it->value.IsArray()) continue;
        const rapidjson::Value& array = it->value;
        if (level_ < 0 || level_ >= static_cast<int>(array.Size())) continue;
        // A fraction, a string or a number too big for int is not IsInt, so the field keeps the 0
        // set above.
        if (array[level_].IsInt()) *field.value = std::clamp(array[level_].GetInt(), field.min, field.max);
    }
}

void LevelData::addDataChangeHandler(LevelDataHandler* handler) {
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

// A handler has to be removed before it is destroyed, since dataChanged calls through the bare
// pointer. Removing one that was not added does nothing.
void LevelData::removeDataChangeHandler(LevelDataHandler* handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

void LevelData::dataChanged() {
    // By index: a handler that breaks the no-change rule cannot invalidate the walk.
    for (size_t i = 0; i < handlers_.size(); ++i) handlers_[i]->dataChangeHandler();
}

void LevelData::addScore(int n) {
    score_ = saturated(static_cast<long long>(score_) + (doublePropActivated_ ? 2LL * n : n));
    dataChanged();
}

void LevelData::addBullet(int n) {
    bulletsLeft_ = saturated(static_cast<long long>(bulletsLeft_) + n);
    dataChanged();
}

void LevelData::reduceBullet(int n) {
    // Stops at zero: taking 5 from 3 gives -2, which is stored as 0.
    bulletsLeft_ = std::max(saturated(static_cast<long long>(bulletsLeft_) - n), 0);
    dataChanged();
}

void LevelData::addTime(int n) {
    remainSeconds_ = saturated(static_cast<long long>(remainSeconds_) + n);
    dataChanged();
}

void LevelData::reduceTime(int n) {
    remainSeconds_ = std::max(saturated(static_cast<long long>(remainSeconds_) - n), 0);
    dataChanged();
}

// The best run survives a reset of the running count: three combos, setComboCount(0), then two
// more leave maxCombo_ at 3.
void LevelData::gotCombo() {
    ++comboCount_;
    maxCombo_ = std::max(maxCombo_, comboCount_);
}

// The -1 in starsCount_ means not yet computed, so points added after the first call no longer
// change the rating. With a three-star score of 1000 the integer thresholds are 666 and 333, and a
// score of 700 earns two stars.
int LevelData::getEarnedStarsCount() {
    if (starsCount_ != -1) return starsCount_;
    const long long all = threeStarScore_;
    if (score_ >= all) starsCount_ = 3;
    else if (score_ >= (2 * all) / 3) starsCount_ = 2;
    else if (score_ >= all / 3) starsCount_ = 1;
    else starsCount_ = 0;
    return starsCount_;
}

bool LevelData::getHasGotPropByWatchAd(int propIndex) const {
    return propIndex >= 0 && propIndex < 3 && propGotByAd_[propIndex];
}

void LevelData::setHasGotPropByWatchAd(int propIndex) {
    if (propIndex >= 0 && propIndex < 3) propGotByAd_[propIndex] = true;
}

void LevelData::addOneShootOutBubble() { ++shootOutBubbleCount_; }
