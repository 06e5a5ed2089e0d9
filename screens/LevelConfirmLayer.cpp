/*
 * Shows the briefing of the level held in LevelData, lets the player pick a pet, and starts the
 * level. The level must be set before create, since init reads its number, goals and mode while
 * building the panel. A pet tap stores its choice in LevelData, and onStart reads it back from
 * there. Starting spends a heart and some of the chosen pet's strength, locks the panel, flies a
 * heart to the start button and then replaces the scene with the loading screen. With no hearts
 * left, the hearts panel opens instead and nothing is spent.
 */
#include "screens/LevelConfirmLayer.h"

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "gameplay/level/LevelData.h"
#include "guide/GuideManager.h"
#include "kit/KivMenu.h"
#include "kit/KivSoundEngine.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"
#include "progress/GameData.h"
#include "screens/HeartLayer.h"
#include "screens/LoadingScene.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {

// The position is in fractions of the background's size; the scale applies to the grey star and
// the earned one alike.
struct StarSlot {
    float x, y, scale;
};
constexpr StarSlot kStarSlots[3] = {{0.25f, 0.95f, 0.8f}, {0.5f, 0.98f, 1.0f}, {0.75f, 0.95f, 0.8f}};
// A pet's index, 0 to 3, also serves as its menu item's tag and as the number in its picture and
// name keys.
constexpr int kPetCount = 4;
constexpr float kPetGap = 0.01f; // of a frame's width, between two frames
constexpr const char* kHeartSound = "sound/sound_heart.wav";
// Highest level number (1-based) the player must clear before pet i comes along by itself.
constexpr int kPetJoinsAfterLevel[kPetCount] = {1, 15, 35, 50};
// Where the choice tick sits on a frame: the top-right corner, clear of the strength below.
constexpr float kMarkerX = 0.82f, kMarkerY = 0.8f;

// The pattern must take exactly one int, and a result longer than 31 characters is cut off.
std::string format(const char* pattern, int a) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

} // namespace

Ptr<LevelConfirmLayer> LevelConfirmLayer::create() { return createWith<LevelConfirmLayer>(); }

// The panel's large picture leaves the texture cache together with the panel.
LevelConfirmLayer::~LevelConfirmLayer() { TextureCache::getInstance()->removeTextureForKey(kBackground); }

bool LevelConfirmLayer::init() {
    if (!Layer::init()) return false;
    // Start leads to the loading screen: its pictures decode while the briefing shows.
    LoadingScene::prefetchPictures();
    background_ = addBackdrop(this, kBackground);

    addStars();
    addLevelInfo();
    addGoals();
    addPetChoice();
    addButtons();
    swallowTouches(this);
    // Comes last, when the pet frames and buttons are already in place.
    GuideManager::getInstance()->showChoosePetGuideIfNeeded();
    return true;
}

void LevelConfirmLayer::addStars() {
    auto ribbon = frame("star_bg.png");
    addAt(background_, ribbon, 0.5f, 0.98f);
    const int earned = GameData::getInstance()->getLevelStarsCountByLevelIndex(LevelData::getInstance()->getLevel());
    for (int i = 0; i < 3; ++i) {
        const StarSlot& slot = kStarSlots[i];
        auto grey = frame("gray_star.png");
        grey->setPosition(at(background_, slot.x, slot.y));
        grey->setScale(slot.scale);
        background_->addChild(grey);
        // The grey star stays beneath the earned one, so unearned slots show as grey.
        if (i >= earned) continue;
        auto star = frame("star.png");
        star->setPosition(grey->getPosition());
        star->setScale(slot.scale);
        background_->addChild(star);
    }
}

void LevelConfirmLayer::addLevelInfo() {
    auto plate = frame("level_bg.png");
    addAt(background_, plate, 0.5f, 0.8f);
    auto caption = localFrame("str_level.png");
    addAt(plate, caption, 0.35f, 0.5f);
    auto number = charMapLabel("num/red_level_num.png", 10);
    number->setString(format("%i", LevelData::getInstance()->getLevel() + 1));
    addAt(plate, number, 0.8f, 0.5f);
}

void LevelConfirmLayer::addGoals() {
    auto box = frame("info_bg.png");
    addAt(background_, box, 0.5f, 0.65f);
    auto scoreCaption = localFrame("str_score.png");
    addAt(box, scoreCaption, 0.15f, 0.75f);
    auto goalCaption = localFrame("str_goal.png");
    addAt(box, goalCaption, 0.15f, 0.25f);
    auto divider = frame("cut_line.png");
    addAt(box, divider, 0.5f, 0.5f);

    const Color3B blue{61, 136, 241};
    LevelData* level = LevelData::getInstance();
    auto score = text(format("%i", level->getMinimunScore()), 32, blue);
    score->setAnchorPoint(Vec2(0, 0.5f));
    addAt(box, score, 0.28f, 0.75f);
    // The requirement's number selects the text: 2 looks up "info_mode_2".
    auto goal = text(KivTextManager::getStringByName(format("info_mode_%i", level->getLevelRequirement())), 32, blue);
    goal->setAnchorPoint(Vec2(0, 0.5f));
    addAt(box, goal, 0.28f, 0.25f);

    const std::string mode = modeText();
    // A level without a special mode shows only its score and goal.
    if (mode.empty()) return;
    auto modeLabel = text(mode, 28, Color3B{233, 75, 60});
    modeLabel->setAnchorPoint(Vec2(1, 0.5f));
    addAt(box, modeLabel, 0.95f, 0.75f);
}

std::string LevelConfirmLayer::modeText() {
    LevelData* level = LevelData::getInstance();
    // Types 1 and 2 put a number into their text, the seconds or the bullets left; type 3 has a
    // fixed text. Other types give an empty string, which addGoals takes as no label.
    switch (level->getLevelType()) {
    case 1: return KivTools::getFormattedString(KivTextManager::getStringByName("info_type_1"), level->getRemainSeconds());
    case 2:
        return KivTools::getFormattedString(KivTextManager::getStringByName("info_type_2"), level->getBulletLeftCount());
    case 3: return KivTextManager::getStringByName("info_type_3");
    default: return "";
    }
}

void LevelConfirmLayer::addPetChoice() {
    auto plate = frame("choice_bg.png");
    addAt(background_, plate, 0.3f, 0.5f);
    auto caption = localFrame("str_pet_choice.png");
    addAt(plate, caption, 0.5f, 0.5f);

    // This picture is made only to be measured; addPetFrame makes its own for each pet.
    const Size frameSize = frame("little_frame.png")->getContentSize();
    auto strip = Node::create();
    // Four frames and the three gaps of 0.01 between them come to 4.03 frame widths.
    strip->setContentSize(Size(4.03f * frameSize.width, frameSize.height));
    strip->setPosition(at(background_, 0.12f, 0.3f));
    petStrip_ = strip.get();
    background_->addChild(strip);

    auto menu = KivMenu::create();
    menu->setPosition(Vec2::ZERO);
    for (int pet = 0; pet < kPetCount; ++pet) addPetFrame(pet, menu.get(), frameSize);
    strip->addChild(menu);
}

void LevelConfirmLayer::addPetFrame(int pet, Menu* menu, const Size& frameSize) {
    GameData* record = GameData::getInstance();
    auto petFrame = frame("little_frame.png");
    auto portrait = frame(format("confirm_pet%d.png", pet));
    addAt(petFrame, portrait, 0.5f, 0.5f);
    // The centre of the pet's frame, counted from the strip's left edge. Pet 2 lies 2.5 widths in
    // plus two gaps, so at 2.52 frame widths.
    const Vec2 place((pet + 0.5f) * frameSize.width + pet * kPetGap * frameSize.width, 0.5f * frameSize.height);

    // A pet not yet activated gets a shaded frame with a lock and no strength label, and its tap
    // goes to onLockedPet, so it cannot become the current pet.
    if (!record->getIsPetActivatedByPetIndex(pet)) {
        auto shade = frame("shadow_frame.png");
        addAt(petFrame, shade, 0.5f, 0.5f);
        auto lock = frame("lock.png");
        addAt(petFrame, lock, 0.5f, 0.4f);
        // Still not a choice: a tap only says how the pet joins.
        auto locked = MenuItemSprite::create(petFrame, nullptr, [this](Ref* sender) { onLockedPet(sender); });
        locked->setTag(pet);
        locked->setPosition(place);
        menu->addChild(locked);
        return;
    }
    char strength[32];
    std::snprintf(strength, sizeof strength, "%d/%d", record->getPetPhysicalByPetIdnex(pet),
                  record->getPetMaxPhysicalByPetIndex(pet));
    auto label = text(strength, 30, Color3B{206, 70, 56});
    label->setAnchorPoint(Vec2(1, 0));
    label->setPosition(Vec2(frameSize.width, 0));
    petFrame->addChild(label);

    auto item = MenuItemSprite::create(petFrame, nullptr, [this](Ref* sender) { onChoosePet(sender); });
    // onChoosePet learns from the tag which pet was tapped.
    item->setTag(pet);
    item->setPosition(place);
    menu->addChild(item);
}

void LevelConfirmLayer::addButtons() {
    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.92f, 0.86f));
    closeButton_ = close.get();

    auto start = frameButton("btn_blue294-140.png", 0.9f, [this](Ref* sender) { onStart(sender); });
    start->setPosition(at(background_, 0.5f, 0.18f));
    auto label = localFrame("lab_start.png");
    addAt(start, label, 0.35f, 0.5f);
    auto heartRing = frame("icon_heart_frame.png");
    addAt(start, heartRing, 0.7f, 0.48f);
    startButton_ = start.get();

    auto menu = Menu::create(close, start);
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu);
    // Taken only after the menu hangs in the background, because the conversion goes up through
    // the button's parents. It is kept in world space and turned into the layer's space when the
    // heart flies.
    heartTarget_ = start->convertToWorldSpace(at(start, 0.7f, 0.49f));
}

void LevelConfirmLayer::onChoosePet(Ref* sender) {
    playButtonSound();
    auto* petFrame = static_cast<Node*>(sender);
    int pet = petFrame->getTag();
    const Size frameSize = petFrame->getContentSize();
    // The tick is made at the first choice. Its tag holds the chosen pet, and -1 stands for none,
    // so the first tap never counts as a second tap on the same pet.
    if (!choiceMarker_) {
        auto marker = frame("choose.png");
        marker->setTag(-1);
        choiceMarker_ = marker.get();
        petStrip_->addChild(marker);
    }
    // A second tap on the chosen pet takes the choice back: taps on 1 and 1 leave -1, taps on 1
    // and 2 leave 2.
    if (choiceMarker_->getTag() == pet) {
        choiceMarker_->setTag(-1);
        choiceMarker_->setVisible(false);
        pet = -1;
    } else {
        choiceMarker_->setTag(pet);
        choiceMarker_->setVisible(true);
        // The frame's position is its centre, so the corner is given as an offset from there: 0.32
        // of the width and 0.3 of the height. The menu lies at the strip's origin, so both share
        // the same coordinates.
        choiceMarker_->setPosition(petFrame->getPosition() +
                                   Vec2((kMarkerX - 0.5f) * frameSize.width, (kMarkerY - 0.5f) * frameSize.height));
    }
    LevelData::getInstance()->setCurrentPetIndex(pet);
}

void LevelConfirmLayer::onLockedPet(Ref* sender) {
    playButtonSound();
    const int pet = static_cast<Node*>(sender)->getTag();
    // The tag is used as an index into kPetJoinsAfterLevel, so it must lie within the table.
    if (pet < 0 || pet >= kPetCount) return;
    KivPlatformHandler::showToast(KivTools::getFormattedString(
        KivTextManager::getStringByName("pet_locked_tip"), KivTextManager::getStringByName(format("pet_name%d", pet)),
        kPetJoinsAfterLevel[pet]));
}

void LevelConfirmLayer::onStart(Ref*) {
    playButtonSound();
    GameData* record = GameData::getInstance();
    // starting_ is still false here, so the briefing beneath can be used again once the hearts
    // panel is closed.
    if (record->getPlayerHeart() == 0) {
        Director::getInstance()->getRunningScene()->addChild(HeartLayer::create(), Z_PANEL, TAG_PANEL);
        return;
    }
    KivSoundEngine::playGameEffect(kHeartSound);
    // From here the heart is spent: the level must start, so close and back wait it out.
    starting_ = true;
    // A second tap during the flight would spend another heart.
    startButton_->setEnabled(false);
    closeButton_->setEnabled(false);
    flyHeartToStart();
    const int pet = LevelData::getInstance()->getCurrentPetIndex();
    {
        // The pet's strength and the heart go together.
        eng::UserDefault::Transaction change;
        // With no pet chosen the index is -1 and only the heart is spent.
        if (pet >= 0) record->reducePetsPhysicalByPetIndex(pet);
        record->consumeOneHeart();
    }
    PlatformHandler::loadInterstitial();
}

void LevelConfirmLayer::flyHeartToStart() {
    const Size screen = Director::getInstance()->getVisibleSize();
    auto heart = frame("confirm_icon_heart.png");
    // The heart is a child of this layer, so the screen point at the upper left is converted into
    // the layer's space.
    heart->setPosition(convertToNodeSpace(Vec2(0.2f * screen.width, 0.85f * screen.height)));
    addChild(heart);
    // The scene changes only when the flight and the pause after it are over; the heart has been
    // spent in the record by then.
    heart->runAction(Sequence::create({MoveTo::create(kHeartFlightSeconds, convertToNodeSpace(heartTarget_)),
                                       DelayTime::create(kHeartLandedPause),
                                       CallFunc::create([this] { startGame(); })}));
}

void LevelConfirmLayer::startGame() { Director::getInstance()->replaceScene(LoadingScene::create()); }

void LevelConfirmLayer::onClose(Ref*) {
    // The disabled close button does not stop the back key, which calls this method directly, so
    // the flag is tested here.
    if (starting_) return;
    playButtonSound();
    removeFromParent();
}

void LevelConfirmLayer::keyBackHandler() { onClose(this); }
