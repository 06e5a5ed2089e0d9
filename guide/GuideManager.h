#pragma once
// GuideManager: which tutorial guide is due, and which ones the player has completed. One
// switch for the whole tutorial (the "tips" switch) and one completion flag per guide, kept in
// the store as plain booleans. When a guide is due it puts a GuideLayer over the running scene.
// During the first level it also scripts the first bubbles so that the shooting lesson works.
//
// Sections: life and storage; conditions the screens ask; showing; the first-level bubbles;
// the flags (getter before setter, in stored-key order).

#include "engine/base/Geometry.h"
#include "guide/GuideType.h"

#include <functional>

class BubbleMapPanel;
class GuideLayer;

class GuideManager {
public:
    // Tells whether the flags were ever written.
    static constexpr const char* kSaveMarkerKey = "isHaveSaveFileXml_guideData";
    static constexpr int kGuideBubbleCount = 6;
    static constexpr int kGuideBubbleList[kGuideBubbleCount] = {1, 4, 1, 4, 1, 4};

    // Created on first use, with the flags read from the store.
    static GuideManager* getInstance();
    // Drops the stored callback and the manager; the next getInstance() reads the store again.
    static void releaseInstance();

    virtual ~GuideManager() = default;

    // First run: writes the marker and the defaults in one committed transaction. Later runs
    // read the switch and every stored flag (absent keys read false).
    void getGuideData();
    // Writes the switch and the stored flags (the fruit flag lives in memory only) and flushes.
    void saveGuideData();

    // --- screens ask at fixed moments (each show first empties the stored callback) ----------
    // Level map: the first level not yet chosen.
    void showChooseLevelGuideIfNeeded();
    void showChooseLevelGuide();
    // The same guide when the map has opened the first level's briefing by itself: it begins
    // at the briefing's start button, the level button being covered.
    void showChooseLevelGuideOnBriefingIfNeeded();
    // Pet 0 activated and its skill not yet viewed.
    bool needShowCheckPetGuide() const;
    void showCheckPetGuide();
    bool needShowOpenPetHouseGuide() const;
    // Points at the menu's pets button, whose centre on screen is `petButtonCentre`.
    void showOpenPetHouseGuide(const eng::Vec2& petButtonCentre);
    // Pet house.
    void showCheckPetSkillGuideIfNeeded();
    // Level briefing.
    void showChoosePetGuideIfNeeded();
    // Play, first level: the exchange and prop lessons by the number of bubbles shot.
    void showGameBaseOperationGuideIfNeeded();

    // Play start: shows the special-bubble or mode guide of this level if due and keeps
    // `callback` for its completion; otherwise runs it at once (after putting up the shooting
    // guide on the first level, whose completion runs it again). Example bubbles are placed on
    // `board` as it stands now.
    void showGameGuideWithCallback(std::function<void()> callback, const BubbleMapPanel* board = nullptr);
    // Called by the overlay when a guide ends: runs the stored callback, which stays stored.
    void guideCompleted();

    // The level index (0-based) whose start shows the guide `type`; -1 when no level does. What a
    // level may hold follows from it: nothing before the guide that explains it.
    static int levelIndexIntroducing(GUIDE_TYPE type);

    // Adds a GuideLayer for `type` to the running scene (z-order 4, TAG_GUIDE) and returns it;
    // null when no scene runs. It does not check whether a guide is already up. Example bubbles
    // stand on `board`'s cells (see GuideLayer::showGameGuide).
    GuideLayer* showGuideByType(GUIDE_TYPE type, const BubbleMapPanel* board = nullptr);

    // --- the first level's scripted bubbles --------------------------------------------------
    bool needGetBubbleFromGuideList() const;
    // The bubble kind for the current shot count (0-4 give 4, 1, 4, 1, 4).
    int getBubbleFromGuideList() const;

    // --- flags ---------------------------------------------------------------------------------
    virtual bool getIsGuideOpened() const { return isGuideOpened_; }
    virtual void setIsGuideOpened(bool value) { isGuideOpened_ = value; }
    virtual bool getIsChooseLevelGuideCompleted() const { return isChooseLevelGuideCompleted_; }
    virtual void setIsChooseLevelGuideCompleted(bool value) { isChooseLevelGuideCompleted_ = value; }
    virtual bool getIsGameBaseGuideCompleted() const { return isGameBaseGuideCompleted_; }
    virtual void setIsGameBaseGuideCompleted(bool value) { isGameBaseGuideCompleted_ = value; }
    virtual bool getIsCheckPetGuideCompleted() const { return isCheckPetGuideCompleted_; }
    virtual void setIsCheckPetGuideCompleted(bool value) { isCheckPetGuideCompleted_ = value; }
    virtual bool getIsUsePetGuideCompleted() const { return isUsePetGuideCompleted_; }
    virtual void setIsUsePetGuideCompleted(bool value) { isUsePetGuideCompleted_ = value; }
    virtual bool getIsFruitBubbleGuideCompleted() const { return isFruitBubbleGuideCompleted_; }
    virtual void setIsFruitBubbleGuideCompleted(bool value) { isFruitBubbleGuideCompleted_ = value; }
    virtual bool getIsBalloonBubbleGuideCompleted() const { return isBalloonBubbleGuideCompleted_; }
    virtual void setIsBalloonBubbleGuideCompleted(bool value) { isBalloonBubbleGuideCompleted_ = value; }
    virtual bool getIsThunderBubbleGuideCompleted() const { return isThunderBubbleGuideCompleted_; }
    virtual void setIsThunderBubbleGuideCompleted(bool value) { isThunderBubbleGuideCompleted_ = value; }
    virtual bool getIsRainbowBubbleGuideCompleted() const { return isRainbowBubbleGuideCompleted_; }
    virtual void setIsRainbowBubbleGuideCompleted(bool value) { isRainbowBubbleGuideCompleted_ = value; }
    virtual bool getIsStoneBubbleGuideCompleted() const { return isStoneBubbleGuideCompleted_; }
    virtual void setIsStoneBubbleGuideCompleted(bool value) { isStoneBubbleGuideCompleted_ = value; }
    virtual bool getIsMachineBubbleGuideCompleted() const { return isMachineBubbleGuideCompleted_; }
    virtual void setIsMachineBubbleGuideCompleted(bool value) { isMachineBubbleGuideCompleted_ = value; }
    virtual bool getIsFrozenBubbleGuideCompleted() const { return isFrozenBubbleGuideCompleted_; }
    virtual void setIsFrozenBubbleGuideCompleted(bool value) { isFrozenBubbleGuideCompleted_ = value; }
    virtual bool getIsPaintBubbleGuideCompleted() const { return isPaintBubbleGuideCompleted_; }
    virtual void setIsPaintBubbleGuideCompleted(bool value) { isPaintBubbleGuideCompleted_ = value; }
    virtual bool getIsSplitBubbleGuideCompleted() const { return isSplitBubbleGuideCompleted_; }
    virtual void setIsSplitBubbleGuideCompleted(bool value) { isSplitBubbleGuideCompleted_ = value; }
    virtual bool getIsReduceBubbleGuideCompleted() const { return isReduceBubbleGuideCompleted_; }
    virtual void setIsReduceBubbleGuideCompleted(bool value) { isReduceBubbleGuideCompleted_ = value; }
    virtual bool getIsTimeBubbleGuideCompleted() const { return isTimeBubbleGuideCompleted_; }
    virtual void setIsTimeBubbleGuideCompleted(bool value) { isTimeBubbleGuideCompleted_ = value; }
    virtual bool getIsStarTreasureGuideCompleted() const { return isStarTreasureGuideCompleted_; }
    virtual void setIsStarTreasureGuideCompleted(bool value) { isStarTreasureGuideCompleted_ = value; }
    virtual bool getIsTimeModeGuideCompleted() const { return isTimeModeGuideCompleted_; }
    virtual void setIsTimeModeGuideCompleted(bool value) { isTimeModeGuideCompleted_ = value; }
    virtual bool getIsStressModeGuideCompleted() const { return isStressModeGuideCompleted_; }
    virtual void setIsStressModeGuideCompleted(bool value) { isStressModeGuideCompleted_ = value; }

    // Whether a completion callback is stored (tests and callers that need to know).
    bool hasGuideCompletedCallback() const { return static_cast<bool>(guideCompletedCallback_); }

private:
    GuideManager() = default;
    // The flag fields and their stored keys, one table for reading and writing.
    struct StoredFlag {
        const char* key;
        bool GuideManager::*field;
    };
    static const StoredFlag kStoredFlags[];

    bool isPetZeroWaitingForSkillView() const;
    bool isChooseLevelGuideDue() const;

    std::function<void()> guideCompletedCallback_;
    bool isGuideOpened_ = true;
    bool isChooseLevelGuideCompleted_ = false;
    bool isGameBaseGuideCompleted_ = false;
    bool isCheckPetGuideCompleted_ = false;
    bool isUsePetGuideCompleted_ = false;
    bool isFruitBubbleGuideCompleted_ = false;
    bool isBalloonBubbleGuideCompleted_ = false;
    bool isThunderBubbleGuideCompleted_ = false;
    bool isRainbowBubbleGuideCompleted_ = false;
    bool isStoneBubbleGuideCompleted_ = false;
    bool isMachineBubbleGuideCompleted_ = false;
    bool isFrozenBubbleGuideCompleted_ = false;
    bool isPaintBubbleGuideCompleted_ = false;
    bool isSplitBubbleGuideCompleted_ = false;
    bool isReduceBubbleGuideCompleted_ = false;
    bool isTimeBubbleGuideCompleted_ = false;
    bool isStarTreasureGuideCompleted_ = false;
    bool isTimeModeGuideCompleted_ = false;
    bool isStressModeGuideCompleted_ = false;
};
