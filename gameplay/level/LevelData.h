#pragma once
// LevelData: the level being played — what it asks for (read from "maps/map_N.kiv" and the
// level table "maps/map_file.kiv") and what happened so far in this attempt. A process-wide
// singleton; the board and the play screen change it, its handlers hear about it.

#include "gameplay/level/LevelDataHandler.h"
#include "gameplay/level/MapData.h"

#include <vector>

class LevelData {
public:
    // Levels above this index are clamped to it.
    static constexpr int kMaxLevelIndex = 70;
    // Table values outside 0 to these are clamped when read, so no award or star arithmetic
    // on them can overflow and no spray runs for ever.
    static constexpr int kMaxBubbleBudget = 999;
    static constexpr int kMaxSeconds = 3600;
    static constexpr int kMaxTableScore = 10000000;

    static LevelData* getInstance();
    // Forgets the singleton; the next getInstance() starts from construction values (tests).
    static void releaseInstance();
    // Whether level index `level` (0-69) has its grid file: a level without one is never offered.
    static bool hasLevelFile(int level);

    virtual ~LevelData() = default;

    // Resets the attempt, stores min(level, 70) and reads the grid, then the level table.
    void setLevel(int level);
    // Resets the attempt; the level, its table values and its grid stay.
    void resetData();
    void readMapData();
    void readLevelBasicData();
    void cleanMapData();

    // Handlers are not owned; a second add of the same handler is ignored.
    void addDataChangeHandler(LevelDataHandler* handler);
    void removeDataChangeHandler(LevelDataHandler* handler);
    void dataChanged();

    // The operations below notify the handlers; the plain setters do not.
    void addScore(int n);
    void addBullet(int n);
    void reduceBullet(int n);
    void addTime(int n);
    void reduceTime(int n);
    // No notification.
    void gotCombo();
    // 0-3 from the score, computed once per attempt and kept.
    int getEarnedStarsCount();
    bool getHasGotPropByWatchAd(int propIndex) const;
    void setHasGotPropByWatchAd(int propIndex);
    void addOneShootOutBubble();

    virtual int getMinimunScore() const { return minimumScore_; }
    virtual int getLevelType() const { return levelType_; }
    virtual int getLevelRequirement() const { return levelRequirement_; }
    virtual int getBulletLeftCount() const { return bulletsLeft_; }
    virtual int getRemainSeconds() const { return remainSeconds_; }
    virtual int getScoreToEarnThreeStars() const { return threeStarScore_; }
    // A multiple of the rules' sinking speed in descend mode: 1 when the table does not say,
    // clamped to kMinSinkingSpeed..kMaxSinkingSpeed (LevelSource.h).
    virtual double getSinkingSpeed() const { return sinkingSpeed_; }
    virtual int getLevel() const { return level_; }
    virtual int getScore() const { return score_; }
    virtual void setScore(int v) { score_ = v; }
    virtual int getStarsCount() const { return starsCount_; }
    virtual void setStarsCount(int v) { starsCount_ = v; }
    virtual int getComboCount() const { return comboCount_; }
    virtual void setComboCount(int v) { comboCount_ = v; }
    virtual int getMaxCombo() const { return maxCombo_; }
    virtual int getComboAward() const { return comboAward_; }
    virtual void setComboAward(int v) { comboAward_ = v; }
    virtual int getCurrentPetIndex() const { return currentPetIndex_; }
    virtual void setCurrentPetIndex(int v) { currentPetIndex_ = v; }
    virtual bool getHasActivatedAimingProp() const { return aimingPropActivated_; }
    virtual void setHasActivatedAimingProp(bool v) { aimingPropActivated_ = v; }
    virtual bool getHasActivatedDoubleProp() const { return doublePropActivated_; }
    virtual void setHasActivatedDoubleProp(bool v) { doublePropActivated_ = v; }
    virtual bool getHasGotBubbleByWatchAd() const { return gotBubbleByAd_; }
    virtual void setHasGotBubbleByWatchAd(bool v) { gotBubbleByAd_ = v; }
    virtual bool getHasGotTimeByWatchAd() const { return gotTimeByAd_; }
    virtual void setHasGotTimeByWatchAd(bool v) { gotTimeByAd_ = v; }
    virtual int getShootOutBubbleCount() const { return shootOutBubbleCount_; }
    virtual bool getIsLevelCleared() const { return levelCleared_; }
    virtual void setIsLevelCleared(bool v) { levelCleared_ = v; }
    virtual int getExtraAward() const { return extraAward_; }
    virtual void setExtraAward(int v) { extraAward_ = v; }
    // Valid until the next setLevel or cleanMapData.
    virtual const MapData& getMapData() const { return grid_; }

private:
    LevelData() = default;
    void resetAttempt();

    int minimumScore_ = 0;
    int levelType_ = 0;
    int levelRequirement_ = 0;
    int bulletsLeft_ = 0;
    int remainSeconds_ = 0;
    int threeStarScore_ = 0;
    double sinkingSpeed_ = 1;
    int level_ = 0;
    int score_ = 0;
    int starsCount_ = -1;
    int comboCount_ = 0;
    int maxCombo_ = 0;
    int comboAward_ = 0;
    int currentPetIndex_ = -1;
    bool aimingPropActivated_ = false;
    bool doublePropActivated_ = false;
    bool gotBubbleByAd_ = false;
    bool gotTimeByAd_ = false;
    int shootOutBubbleCount_ = 0;
    bool levelCleared_ = false;
    int extraAward_ = 0;
    MapData grid_;
    std::vector<LevelDataHandler*> handlers_;
    bool propGotByAd_[3] = {false, false, false};
};
