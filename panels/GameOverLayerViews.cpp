// The two faces of the result panel: success and failure.

#include "panels/GameOverLayer.h"

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ParticleSystem.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivSoundEngine.h"
#include "ui/CaptionButton.h"
#include "kit/KivTextManager.h"
#include "panels/PetUpdateLayer.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

#include <algorithm>
#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {

constexpr Color3B kRed{238, 62, 57};
constexpr Color3B kPurple{177, 29, 245};
// Negative kerning draws the digits closer together; the best score and the best combo both use it
// with the kWinDigits strip.
constexpr float kWinKerning = -3;
// Star i waits (i + 1) * 0.15 s and then flies for 0.4 s, so three stars land at 0.55, 0.70 and
// 0.85 s. The step is shorter than the flight, so the flights overlap.
constexpr float kStarDelayStep = 0.15f;
constexpr float kStarFlightSeconds = 0.4f;

constexpr const char* kPetLevelUpKey = "GameOverLayer.petLevelUp";

// Heights of the success view's rows, as fractions of the background. Without a pet there is
// no experience row, so the rest spread over its place instead of leaving a band empty.
struct SuccessRows {
    float header, best, scoreBox, combo, comboReward, buttons;
};
constexpr SuccessRows kRowsWithPet{0.8f, 0.68f, 0.55f, 0.42f, 0.35f, 0.18f};
// With the experience row gone, the gap below the combo row no longer has to hold two steps: combo
// moves from 0.42 to 0.375 and the buttons from 0.18 to 0.2. The 0 for comboReward only fills the
// field, because addComboRows returns before reading it when there is no pet.
constexpr SuccessRows kRowsWithoutPet{0.8f, 0.665f, 0.52f, 0.375f, 0, 0.2f};

// A negative pet index means no pet; index 0 is a real one. Each row builder asks again, so the
// index has to stay the same while the view is built, or rows from both tables would mix.
const SuccessRows& successRows() {
    return LevelData::getInstance()->getCurrentPetIndex() < 0 ? kRowsWithoutPet : kRowsWithPet;
}

std::string textOf(const char* key) { return KivTextManager::getStringByName(key); }

// The level-up celebration, opened the way play opens it.
void openPetLevelUp(int pet) {
    // The panel goes on the running scene and not on this layer, so it is drawn as a panel of its
    // own. With no scene, or an index PetUpdateLayer refuses, nothing opens.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (auto panel = PetUpdateLayer::create(pet); scene && panel) scene->addChild(panel, Z_PANEL, TAG_PANEL);
}

} // namespace

// Every helper places its nodes by the size of background_, so that must be set first. Run this
// once per result: addComboRows credits the pet's experience as it builds its row, and a second
// run would credit it again.
void GameOverLayer::initSuccessView() {
    KivSoundEngine::playGameEffect("sound/sound_success.mp3");
    addFlyingStars(LevelData::getInstance()->getEarnedStarsCount());
    addSuccessHeader();
    addScoreBox();
    addComboRows();
    addSuccessButtons();
}

void GameOverLayer::addFlyingStars(int count) {
    // The cap keeps i inside kSlots. A count of zero leaves flyingStars_ empty and the slots bare.
    count = std::min(count, kStarSlots);
    for (int i = 0; i < count; ++i) {
        auto star = frame("gameover_star.png");
        star->setPosition(at(background_, 0.5f, 0.5f));
        // Scale 0 hides the star at the middle of the panel until its delay has passed.
        star->setScale(0);
        // A plain pointer for the callback: the action runs on the star itself, so capturing a Ptr
        // would make the star's own action hold the star.
        Sprite* landed = star.get();
        // Growing and moving run together, and the landing effect follows once both are done.
        // Slots fill from the left: a single star goes to x 0.25 at scale 0.8, and the second
        // takes the larger middle slot at scale 1.0.
        star->runAction(Sequence::create({
            DelayTime::create(static_cast<float>(i + 1) * kStarDelayStep),
            Spawn::create({ScaleTo::create(kStarFlightSeconds, kSlots[i].scale),
                           MoveTo::create(kStarFlightSeconds, at(background_, kSlots[i].x, kSlots[i].y))}),
            CallFunc::create([this, landed] { showStarEffect(landed); }),
        }));
        flyingStars_.push_back(star.get());
        // Stars lie at depth 1, their bursts at 2 and the button menu at 3, so no effect covers
        // the buttons.
        background_->addChild(star, 1);
    }
}

// The sound plays even when the burst cannot: a particle file that fails to load, or a star
// without a parent, only costs the visual effect.
void GameOverLayer::showStarEffect(Node* star) {
    KivSoundEngine::playGameEffect("sound/sound_star.wav");
    auto burst = ParticleSystem::create("paticles/bubble_drop_into_crock_effect.plist");
    if (!burst || !star->getParent()) return;
    // The star's position is measured in its parent's space, so the burst must join that same
    // parent to appear on the star.
    burst->setPosition(star->getPosition());
    // One burst is added per star and nothing here keeps a pointer to it, so it has to remove
    // itself when it ends.
    burst->setAutoRemoveOnFinish(true);
    star->getParent()->addChild(burst, 2);
}

void GameOverLayer::addSuccessHeader() {
    const int level = LevelData::getInstance()->getLevel();
    auto header = frame("gameover_level_bg.png");
    const SuccessRows& rows = successRows();
    addAt(background_, header, 0.5f, rows.header);
    auto caption = localFrame("gameover_str_level.png");
    caption->setPosition(at(header.get(), 0.35f, 0.5f));
    header->addChild(caption);
    // Levels are counted from 0 and shown from 1, so index 0 reads "1" and kLastLevelIndex reads
    // "70". The best score below is looked up with the unshifted index.
    levelLabel_ = addNumber(header.get(), kLevelDigits, level + 1, 0.5f, 0.8f, 0.5f);

    auto best = localFrame("gameover_toppest.png");
    // Captions hang from their left edge at 0.15 and numbers from their right edge at 0.85, so a
    // longer number grows inward and the margins stay even.
    best->setAnchorPoint(Vec2(0, 0.5f));
    addAt(background_, best, 0.15f, rows.best);
    bestScoreLabel_ = addNumber(background_, kWinDigits,
                                GameData::getInstance()->getLevelScoreByLevelIndex(level), 1, 0.85f, rows.best);
    bestScoreLabel_->setAdditionalKerning(kWinKerning);
}

// The cut line halves the box at 0.5, with the score centred in the upper half at 0.75 and the
// bonus in the lower at 0.25. Positions are fractions of the box, not of the background.
void GameOverLayer::addScoreBox() {
    LevelData* level = LevelData::getInstance();
    auto box = frame("gameover_info_bg.png");
    addAt(background_, box, 0.5f, successRows().scoreBox);
    auto line = frame("gameover_cut_line.png");
    line->setPosition(at(box.get(), 0.5f, 0.5f));
    box->addChild(line);
    addText(box.get(), textOf("game_score"), 32, kRed, 0, 0.08f, 0.75f);
    scoreLabel_ = addText(box.get(), std::to_string(level->getScore()), 32, kRed, 1, 0.92f, 0.75f);
    addText(box.get(), textOf("extra_reward"), 32, kRed, 0, 0.08f, 0.25f);
    extraAwardLabel_ = addText(box.get(), std::to_string(level->getExtraAward()), 32, kRed, 1, 0.92f, 0.25f);
}

void GameOverLayer::addComboRows() {
    const int maxCombo = LevelData::getInstance()->getMaxCombo();
    const SuccessRows& rows = successRows();
    auto caption = localFrame("gameover_top_double_hit.png");
    caption->setAnchorPoint(Vec2(0, 0.5f));
    addAt(background_, caption, 0.15f, rows.combo);
    maxComboLabel_ = addNumber(background_, kWinDigits, maxCombo, 1, 0.85f, rows.combo);
    maxComboLabel_->setAdditionalKerning(kWinKerning);

    // The experience is the pet's: without a pet in the level there is nothing to promise.
    const int pet = LevelData::getInstance()->getCurrentPetIndex();
    if (pet < 0) return;
    // One value is both shown and credited, so the text cannot differ from what the pet gains. A
    // reward of 0 is still shown, but the test further down then skips petAddExp and with it any
    // celebration.
    const int reward = comboReward(maxCombo);
    addText(background_, textOf("game_combo_reward"), 32, kPurple, 0, 0.15f, rows.comboReward);
    // snprintf cuts a unit text too long for the buffer and still terminates it.
    char shown[128];
    std::snprintf(shown, sizeof shown, "%i  %s", reward, textOf("info_exp").c_str());
    comboRewardLabel_ = addText(background_, shown, 30, kRed, 1, 0.85f, rows.comboReward);

    // The experience shown is really earned; a level it brings is celebrated as one in play.
    if (reward > 0 && GameData::getInstance()->petAddExp(pet, static_cast<float>(reward))) {
        // Next frame, so that it opens over this panel rather than beneath it.
        scheduleOnce([pet](float) { openPetLevelUp(pet); }, 0, kPetLevelUpKey);
    }
}

void GameOverLayer::addSuccessButtons() {
    auto replay = createCaptionButton("btn_red297-139.png", "gameover_str_replay.png",
                                      [this](Ref* sender) { onReplay(sender); }, 0.95f);
    auto next = createCaptionButton("btn_red297-139.png", "gameover_next_level.png",
                                    [this](Ref* sender) { onNext(sender); }, 0.95f);
    replayButton_ = replay.get();
    nextButton_ = next.get();
    auto menu = Menu::createWithItems(replay, next);
    // Alignment spreads the two buttons around the menu's own origin, so here the menu is moved to
    // the button row. The failure view does the opposite: its menu stays at zero and the button
    // itself is placed.
    menu->alignItemsHorizontallyWithPadding(8);
    menu->setPosition(at(background_, 0.51f, successRows().buttons));
    background_->addChild(menu, 3);
}

// Sets only scoreLabel_ and replayButton_; the next button and the other labels stay null and no
// star is added, so callers of those getters must check. No experience is credited here.
void GameOverLayer::initFailView() {
    KivSoundEngine::playGameEffect("sound/sound_failure.mp3");
    auto lose = localFrame("gameover_lose.png");
    addAt(background_, lose, 0.5f, 0.7f);

    auto plate = frame("gameover_num_bg.png");
    addAt(background_, plate, 0.5f, 0.5f);
    scoreLabel_ = addNumber(plate.get(), kScoreDigits, LevelData::getInstance()->getScore(), 0.5f, 0.5f, 0.5f);

    auto failed = text(textOf("game_target_failed"), 38, kRed);
    // A fixed width makes a long translation wrap inside the panel instead of running past its
    // edges.
    failed->setWidth(0.85f * background_->getContentSize().width);
    failed->setHorizontalAlignment(TextHAlignment::CENTER);
    addAt(background_, failed, 0.5f, 0.38f);

    auto replay = createCaptionButton("btn_blue294-140.png", "gameover_str_restart.png",
                                      [this](Ref* sender) { onReplay(sender); });
    replay->setPosition(at(background_, 0.5f, 0.2f));
    replayButton_ = replay.get();
    auto menu = Menu::createWithItems(replay);
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu, 3);
}
