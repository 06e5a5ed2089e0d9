// The level table ("maps/map_file.kiv"): every level's values read from it, and the award and
// star arithmetic done on them.

#include "tools/fuzz/FuzzSupport.h"

#include "gameplay/level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("maps/map_file.kiv", fuzz::complemented(fuzz::text(data, size)));
    for (int i : {0, 1, 2, 69}) {
        // A fresh level state each time: values a table lacks keep the last level's, and those
        // were changed below.
        LevelData::releaseInstance();
        LevelData* level = LevelData::getInstance();
        level->setLevel(i);
        if (level->getBulletLeftCount() < 0 || level->getBulletLeftCount() > LevelData::kMaxBubbleBudget ||
            level->getRemainSeconds() < 0 || level->getRemainSeconds() > LevelData::kMaxSeconds ||
            level->getScoreToEarnThreeStars() < 0 || level->getMinimunScore() < 0)
            __builtin_trap(); // table values are clamped when read
        level->setScore(level->getScoreToEarnThreeStars());
        level->addScore(level->getMinimunScore());
        level->addBullet(level->getBulletLeftCount());
        level->addTime(level->getRemainSeconds());
        level->reduceTime(level->getRemainSeconds());
        level->getEarnedStarsCount();
    }
    return 0;
}
