/*
 * Decides when a tutorial guide is due, from the completion flags, the level and the number of
 * bubbles shot, and puts a GuideLayer over the running scene. A screen calls one of the show
 * methods, which empties or replaces the stored callback and ends in showGuideByType; when the
 * overlay is done it calls guideCompleted, which runs that callback. The flags are read from
 * UserDefault when the manager is created, and the setters change memory only, so a change lasts
 * only after saveGuideData.
 */
#include "guide/GuideManager.h"

#include "engine/platform/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "guide/GuideLayer.h"
#include "progress/GameData.h"
#include "ui/PanelTags.h"

#include <memory>

namespace {

std::unique_ptr<GuideManager>& instance() {
    // Local to the function, so it exists before its first use, and getInstance and
    // releaseInstance work on the same pointer.
    static std::unique_ptr<GuideManager> manager;
    return manager;
}

// The guide each level introduces, in the order they are looked for.
struct LevelGuide {
    int level;
    GUIDE_TYPE type;
    // Points at the getter rather than the field: the getters are virtual, and a call through the
    // pointer still reaches an override.
    bool (GuideManager::*isCompleted)() const;
};
// Each level stands here once, so the order decides nothing yet. With two entries for one level,
// the later one would wait for a level start at which the first is already completed.
const LevelGuide kLevelGuides[] = {
    {1, GUIDE_FRUIT_BUBBLE, &GuideManager::getIsFruitBubbleGuideCompleted},
    {2, GUIDE_BALLOON_BUBBLE, &GuideManager::getIsBalloonBubbleGuideCompleted},
    {3, GUIDE_THUNDER_BUBBLE, &GuideManager::getIsThunderBubbleGuideCompleted},
    {4, GUIDE_RAINBOW_BUBBLE, &GuideManager::getIsRainbowBubbleGuideCompleted},
    {6, GUIDE_STONE_BUBBLE, &GuideManager::getIsStoneBubbleGuideCompleted},
    {9, GUIDE_MACHINE_BUBBLE, &GuideManager::getIsMachineBubbleGuideCompleted},
    {12, GUIDE_FROZEN_BUBBLE, &GuideManager::getIsFrozenBubbleGuideCompleted},
    {17, GUIDE_PAINT_BUBBLE, &GuideManager::getIsPaintBubbleGuideCompleted},
    {26, GUIDE_SPLIT_BUBBLE, &GuideManager::getIsSplitBubbleGuideCompleted},
    {33, GUIDE_COUNT_BUBBLE, &GuideManager::getIsReduceBubbleGuideCompleted},
    {36, GUIDE_TIME_BUBBLE, &GuideManager::getIsTimeBubbleGuideCompleted},
    {7, GUIDE_TIME_MODE, &GuideManager::getIsTimeModeGuideCompleted},
    {11, GUIDE_STRESS_MODE, &GuideManager::getIsStressModeGuideCompleted},
};

constexpr int kFirstLevel = 0;
constexpr int kFirstPet = 0;
// Bubbles shot so far on the first level -> the lesson it brings.
constexpr int kChangeBubbleShots = 3;
constexpr int kUseDoubleShots = 4;
constexpr int kUseAimShots = 5;
constexpr int kUseBombShots = 6;
// The last shot count that still takes its colour from the list: counts 0 to 4, five bubbles.
constexpr int kLastScriptedShot = 4;

} // namespace

// The keys are what existing saves hold. A renamed key reads as false, which would show a
// completed guide again or, for the first entry, turn the whole tutorial off.
const GuideManager::StoredFlag GuideManager::kStoredFlags[] = {
    {"ijlkjsoiejlljl", &GuideManager::isGuideOpened_},
    {"alisi85ooxx", &GuideManager::isChooseLevelGuideCompleted_},
    {"ayoeiuokji6", &GuideManager::isGameBaseGuideCompleted_},
    {"ayoe4fokji6", &GuideManager::isCheckPetGuideCompleted_},
    {"ayofdvdji6", &GuideManager::isUsePetGuideCompleted_},
    {"aykdknmdfi6", &GuideManager::isBalloonBubbleGuideCompleted_},
    {"ayo98ubjdfjfd", &GuideManager::isThunderBubbleGuideCompleted_},
    {"oidnlddfdf6", &GuideManager::isRainbowBubbleGuideCompleted_},
    {"a9un0pmsdohoi", &GuideManager::isStoneBubbleGuideCompleted_},
    {"mnphdshdlfnjkdf", &GuideManager::isMachineBubbleGuideCompleted_},
    {"9hdkjdnnmnf", &GuideManager::isFrozenBubbleGuideCompleted_},
    {"dhyiuhjkned", &GuideManager::isPaintBubbleGuideCompleted_},
    {"h9hjkndkjnkweio", &GuideManager::isSplitBubbleGuideCompleted_},
    {"873jkdfnkls", &GuideManager::isReduceBubbleGuideCompleted_},
    {"a89y23kjbsd", &GuideManager::isTimeBubbleGuideCompleted_},
    {"a8oudjknksdbsd", &GuideManager::isStarTreasureGuideCompleted_},
    {"aoijksnkdbsd", &GuideManager::isTimeModeGuideCompleted_},
    {"sdi9uohkdd", &GuideManager::isStressModeGuideCompleted_},
};

GuideManager* GuideManager::getInstance() {
    std::unique_ptr<GuideManager>& manager = instance();
    if (!manager) {
        // The constructor is private, so std::make_unique could not reach it.
        manager.reset(new GuideManager());
        manager->getGuideData();
    }
    return manager.get();
}

// Pointers got from getInstance dangle after this, and flag changes not yet saved are lost.
void GuideManager::releaseInstance() { instance().reset(); }

void GuideManager::getGuideData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (!store->getBoolForKey(kSaveMarkerKey, false)) {
        // Marker and defaults go in one flush: an interrupted first run must not leave the
        // marker without the switch, which would read as "tutorial off".
        store->setBoolForKey(kSaveMarkerKey, true);
        // Writes the fields as they stand, which on creation are their initial values: the switch
        // on, all guides open. Its flush commits the marker too.
        saveGuideData();
        return;
    }
    for (const StoredFlag& flag : kStoredFlags) this->*flag.field = store->getBoolForKey(flag.key, false);
}

void GuideManager::saveGuideData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    for (const StoredFlag& flag : kStoredFlags) store->setBoolForKey(flag.key, this->*flag.field);
    store->flush();
}

// Shared by the menu, map and pet house guides about pet 0, so setting the one check-pet flag ends
// all three.
bool GuideManager::isPetZeroWaitingForSkillView() const {
    return getIsGuideOpened() && GameData::getInstance()->getIsPetActivatedByPetIndex(kFirstPet) &&
           !getIsCheckPetGuideCompleted();
}

bool GuideManager::isChooseLevelGuideDue() const {
    return getIsGuideOpened() && !getIsChooseLevelGuideCompleted() &&
           GameData::getInstance()->getCurrentLevel() == kFirstLevel;
}

void GuideManager::showChooseLevelGuideIfNeeded() {
    // guideCompleted leaves its callback stored, so without this the one from an earlier play
    // start would run again when this guide ends.
    guideCompletedCallback_ = nullptr;
    if (isChooseLevelGuideDue()) showGuideByType(GUIDE_CHOOSE_LEVEL);
}

void GuideManager::showChooseLevelGuideOnBriefingIfNeeded() {
    guideCompletedCallback_ = nullptr;
    if (!isChooseLevelGuideDue()) return;
    // showGuideByType has already shown the type's first step, at the level button; this moves the
    // same overlay on to the start button. The pointer is null when no scene runs.
    if (GuideLayer* layer = showGuideByType(GUIDE_CHOOSE_LEVEL)) layer->showChooseLevelGuideStep2();
}

// Checks nothing, neither the switch nor the flag; the caller decides that the guide is due.
void GuideManager::showChooseLevelGuide() {
    guideCompletedCallback_ = nullptr;
    showGuideByType(GUIDE_CHOOSE_LEVEL);
}

bool GuideManager::needShowCheckPetGuide() const { return isPetZeroWaitingForSkillView(); }

void GuideManager::showCheckPetGuide() {
    guideCompletedCallback_ = nullptr;
    showGuideByType(GUIDE_CHECK_PET);
}

bool GuideManager::needShowOpenPetHouseGuide() const { return isPetZeroWaitingForSkillView(); }

void GuideManager::showOpenPetHouseGuide(const eng::Vec2& petButtonCentre) {
    guideCompletedCallback_ = nullptr;
    // The step is shown a second time, now around the button's real centre instead of the fixed
    // place.
    if (GuideLayer* layer = showGuideByType(GUIDE_OPEN_PET_HOUSE)) layer->showPetTips(petButtonCentre);
}

void GuideManager::showCheckPetSkillGuideIfNeeded() {
    guideCompletedCallback_ = nullptr;
    if (isPetZeroWaitingForSkillView()) showGuideByType(GUIDE_CHECK_PET_SKILL);
}

void GuideManager::showChoosePetGuideIfNeeded() {
    guideCompletedCallback_ = nullptr;
    // Comes last in the pet lessons: the basic play guide and the skill view must be completed
    // first, and choosing a pet not yet.
    if (!getIsGuideOpened() || !getIsGameBaseGuideCompleted() || !getIsCheckPetGuideCompleted() ||
        getIsUsePetGuideCompleted())
        return;
    if (GameData::getInstance()->getIsPetActivatedByPetIndex(kFirstPet)) showGuideByType(GUIDE_CHOOSE_PET);
}

void GuideManager::showGameBaseOperationGuideIfNeeded() {
    guideCompletedCallback_ = nullptr;
    LevelData* level = LevelData::getInstance();
    if (!getIsGuideOpened() || getIsGameBaseGuideCompleted() || level->getLevel() != kFirstLevel) return;
    // Matches the count exactly: 3 shots bring the exchange, 4 the double, 5 the aim and 6 the
    // bomb. Nothing records that a lesson was shown, so a second call at the same count would put
    // up a second overlay.
    switch (level->getShootOutBubbleCount()) {
    case kChangeBubbleShots: showGuideByType(GUIDE_CHANGE_BUBBLE); break;
    case kUseDoubleShots: showGuideByType(GUIDE_USE_DOUBLE); break;
    case kUseAimShots: showGuideByType(GUIDE_USE_AIM); break;
    case kUseBombShots: showGuideByType(GUIDE_USE_BOMB); break;
    default: break;
    }
}

void GuideManager::showGameGuideWithCallback(std::function<void()> callback, const BubbleMapPanel* board) {
    if (!getIsGuideOpened()) {
        // With the tutorial off the callback runs without being stored, and one stored earlier
        // stays as it was.
        if (callback) callback();
        return;
    }
    // Stored before any overlay goes up, so guideCompleted finds it however soon the guide ends.
    guideCompletedCallback_ = callback;
    const int levelIndex = LevelData::getInstance()->getLevel();
    for (const LevelGuide& guide : kLevelGuides) {
        if (guide.level == levelIndex && !(this->*guide.isCompleted)()) {
            showGuideByType(guide.type, board);
            // Leaves without running the callback: play goes on only when the overlay reports
            // completion.
            return;
        }
    }
    // No table entry has level 0, so the first level always gets here. Its callback runs below
    // while the shooting guide is still up and again when that ends, so it must bear running
    // twice.
    if (levelIndex == kFirstLevel && !getIsGameBaseGuideCompleted()) showGuideByType(GUIDE_SHOOT, board);
    if (callback) callback();
}

int GuideManager::levelIndexIntroducing(GUIDE_TYPE type) {
    for (const LevelGuide& guide : kLevelGuides)
        if (guide.type == type) return guide.level;
    // Only the table is searched: GUIDE_MACHINE_BUBBLE gives 9, while GUIDE_SHOOT, which is not in
    // it, gives -1.
    return -1;
}

void GuideManager::guideCompleted() {
    // A copy: the callback may replace the stored one (or release this manager) while it runs.
    std::function<void()> callback = guideCompletedCallback_;
    // The stored function is empty after any show method that clears it, and calling an empty
    // std::function throws.
    if (callback) callback();
}

GuideLayer* GuideManager::showGuideByType(GUIDE_TYPE type, const BubbleMapPanel* board) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    eng::Ptr<GuideLayer> layer = GuideLayer::create();
    if (!layer) return nullptr;
    scene->addChild(layer, Z_GUIDE, TAG_GUIDE);
    // `board` is used only while the step is being built, so it need not outlive this call.
    layer->showGameGuide(type, board);
    // The local Ptr ends here and the scene keeps the overlay alive. The overlay removes itself
    // when the guide ends, so callers should use the pointer at once and not keep it.
    return layer.get();
}

bool GuideManager::needGetBubbleFromGuideList() const {
    LevelData* level = LevelData::getInstance();
    // Stops at the fifth bubble even though the base guide is still open, as the later prop
    // lessons need no set colours.
    return getIsGuideOpened() && level->getLevel() == kFirstLevel &&
           level->getShootOutBubbleCount() <= kLastScriptedShot && !getIsGameBaseGuideCompleted();
}

int GuideManager::getBubbleFromGuideList() const {
    // Count 0 takes entry 1 and count 4 takes entry 5, the last. Entry 0 is reached only with a
    // negative count.
    int entry = LevelData::getInstance()->getShootOutBubbleCount() + 1;
    // Only the first shots are scripted; anything past the list keeps its last colour.
    if (entry < 0) entry = 0;
    // Count 5 would ask for entry 6 of a list of six, so it is held at entry 5.
    if (entry >= kGuideBubbleCount) entry = kGuideBubbleCount - 1;
    return kGuideBubbleList[entry];
}
