// Stored values: the store file as SQLite reads it (any bytes), or a well-formed store whose
// record entries hold any texts; the player record is read from it and saved back.

#include "tools/fuzz/FuzzSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "kit/KivTools.h"
#include "progress/GameData.h"
#include "progress/GameDataKeys.h"

#include <cstdio>
#include <vector>

namespace keys = gamedatakeys;

namespace {

std::string encoded(const std::string& text) {
    return KivTools::kivEncodeData(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

// Every record entry, in a fixed order, so an input's lines land on the same keys each time.
std::vector<std::string> recordKeys() {
    std::vector<std::string> names = {keys::kPlayerMoney,    keys::kHearts,        keys::kHighestUnlockedLevel,
                                      keys::kContinuousLogonDays, keys::kHeartFillTime, keys::kLastHeartTime,
                                      keys::kLastLogonDays,  keys::kReceivedLogonReward, keys::kBoughtValuePack};
    for (const char* family : {keys::kPropCount, keys::kPetActivated, keys::kPetLevel, keys::kPetExp,
                               keys::kPetPhysical, keys::kPetMaxPhysical, keys::kPetAdCount})
        for (int i = 0; i < 4; ++i) names.push_back(family + std::to_string(i));
    for (int i = 0; i < 70; ++i) names.push_back(keys::kLevelStars + std::to_string(i));
    for (int i = 0; i < 70; ++i) names.push_back(keys::kLevelScore + std::to_string(i));
    return names;
}

void useRecord() {
    GameData* record = GameData::getInstance();
    const int level = record->getHighestUnlockedLevel();
    if (level < 0 || level >= GameData::kLevelCount) __builtin_trap(); // clamped when read
    record->getTotalStarsCount();
    for (int pet = 0; pet < 4; ++pet) {
        const int petLevel = record->getPetLevelByPetIndex(pet);
        if (petLevel < 1 || petLevel > GameData::kPetMaxLevel) __builtin_trap();
        GameData::getPetExpNeeded(petLevel);
    }
    record->addMoney(100);
    record->saveNecessaryData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    eng::UserDefault::reset();
    GameData::releaseInstance();
    const std::string path = eng::UserDefault::getFilePath();
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    if (size > 0 && data[0] == 'S') {
        // Raw bytes as the store file.
        fuzz::put(eng::UserDefault::kFileName, input.substr(1));
    } else {
        eng::UserDefault* store = eng::UserDefault::getInstance();
        store->setBoolForKey(keys::kSaveFileMarker, true);
        static const std::vector<std::string> names = recordKeys();
        size_t start = 0;
        for (size_t i = 0; i < names.size() && start <= input.size(); ++i) {
            size_t end = input.find('\n', start);
            if (end == std::string::npos) end = input.size();
            store->setStringForKey(names[i], encoded(input.substr(start, end - start)));
            start = end + 1;
        }
        store->flush();
        eng::UserDefault::reset();
    }
    useRecord();
    // Set-aside copies of damaged files pile up across runs; keep the folder small.
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(fuzz::scratch()))
        if (name.find(".damaged") != std::string::npos) std::remove((fuzz::scratch() + name).c_str());
    return 0;
}
