/*
 * Plays a timed level-up display for one pet. init reads the pet's recorded level, lays out the
 * picture, the empty bar and two rows of numbers, then starts a sequence on the bar that fills it,
 * calls showNewValues, waits and calls removeSelf. A lifted finger or the back key reaches
 * removeSelf earlier. The record must already hold the new level when the panel is created,
 * because the old values are worked out from it.
 */
#include "panels/PetUpdateLayer.h"

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivSoundEngine.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {

constexpr int kPetCount = 4;
constexpr Color3B kCaptionColour{178, 31, 244};
constexpr Color3B kNumberColour{53, 131, 242};
constexpr float kNumbersX = 0.8f;
constexpr float kLevelRowY = 0.37f;
constexpr float kStrengthRowY = 0.22f;
// The maximum strength a pet has at a level, as the record raises it.
constexpr int kStrengthAboveLevel = 5;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseScale = 1.2f;

} // namespace

// Asks LevelData for the pet in play, then follows the same path and the same index check as the
// other create.
Ptr<PetUpdateLayer> PetUpdateLayer::create() { return create(LevelData::getInstance()->getCurrentPetIndex()); }

Ptr<PetUpdateLayer> PetUpdateLayer::create(int petIndex) { return createWith<PetUpdateLayer>(petIndex); }

bool PetUpdateLayer::init(int petIndex) {
    if (petIndex < 0 || petIndex >= kPetCount || !Layer::init()) return false;
    petIndex_ = petIndex;
    // Registered before the first frame is requested, so that pictures from this atlas can be
    // found by name.
    resources_.addAtlas("common/pet_update.plist", "common/pet_update.png");
    KivSoundEngine::playGameEffect("sound/sound_star.wav");
    // This is the level just reached; addRows subtracts one for the old value, so the display fits
    // a rise of exactly one level.
    const int level = GameData::getInstance()->getPetLevelByPetIndex(petIndex);

    addChild(createDimLayer(), -1);
    auto background = Sprite::create("common/bg651_531.png");
    background->setPosition(screenCentre());
    addChild(background);
    auto title = localFrame("update_info.png");
    title->setPosition(at(background.get(), 0.5f, 0.7f));
    background->addChild(title);
    addPetAndBar(background.get());
    addRows(background.get(), level);

    // The steps run strictly in order, about 4.5 s in all: 0.5 s of filling, the number change, 4
    // s of waiting, removal. level is captured by value because init has long returned when the
    // callback runs.
    progressBar_->runAction(Sequence::create({
        ProgressTo::create(kFillSeconds, 100),
        CallFunc::create([this, level] { showNewValues(level); }),
        DelayTime::create(kShowSeconds),
        CallFunc::create([this] { removeSelf(); }),
    }));

    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch*, Event*) { removeSelf(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void PetUpdateLayer::addPetAndBar(Node* background) {
    auto petFrame = frame("update_pet_frame.png");
    addAt(background, petFrame, 0.25f, 0.35f);
    auto pet = frame("pet" + std::to_string(petIndex_) + "_wait_0.png");
    pet->setPosition(at(petFrame.get(), 0.5f, 0.5f));
    petFrame->addChild(pet);

    auto barBack = frame("update_progress_bg.png");
    addAt(background, barBack, 0.65f, 0.5f);
    auto glow = frame("update_progress_glow.png");
    glow->setPosition(at(barBack.get(), 0.5f, 0.5f));
    barBack->addChild(glow);
    auto bar = ProgressTimer::create(frame("update_progress.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // A midpoint at the left edge and a change rate of 1 in x and 0 in y make the bar grow from
    // left to right at full height.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    bar->setPosition(at(barBack.get(), 0.5f, 0.5f));
    progressBar_ = bar.get();
    barBack->addChild(bar);
}

// Both numbers in a row start at the old value. For a new level of 3 the rows read "2 -> 2" and "7
// -> 7", and showNewValues later turns them into "2 -> 3" and "7 -> 8".
void PetUpdateLayer::addRows(Node* background, int level) {
    auto lv = text("LV", 45, kCaptionColour);
    lv->setAnchorPoint(Vec2(0, 0.5f));
    addAt(background, lv, 0.41f, kLevelRowY);
    auto strength = frame("update_strength.png");
    strength->setAnchorPoint(Vec2(0, 0.5f));
    strength->setPosition(at(background, 0.41f, kStrengthRowY));
    strength->setColor(kCaptionColour);
    background->addChild(strength);

    // One line of numbers: from receives the fixed label with the arrow, number the label that
    // changes later. Both point at members, which showNewValues and the getters use.
    struct Row {
        float y;
        int oldValue;
        Label** from;
        Label** number;
    };
    const Row rows[] = {
        {kLevelRowY, level - 1, &levelFrom_, &levelNumber_},
        {kStrengthRowY, level - 1 + kStrengthAboveLevel, &strengthFrom_, &strengthNumber_},
    };
    for (const Row& row : rows) {
        auto from = text(std::to_string(row.oldValue) + " -> ", 30, kNumberColour);
        // Right-aligned here and left-aligned below at the same point, so the two labels meet at
        // kNumbersX however many digits they have. Keeping them separate lets the new number pulse
        // without moving the arrow.
        from->setAnchorPoint(Vec2(1, 0.5f));
        addAt(background, from, kNumbersX, row.y);
        auto number = text(std::to_string(row.oldValue), 30, kNumberColour);
        number->setAnchorPoint(Vec2(0, 0.5f));
        number->setPosition(from->getPosition());
        background->addChild(number);
        *row.from = from.get();
        *row.number = number.get();
    }
}

void PetUpdateLayer::showNewValues(int level) {
    levelNumber_->setString(std::to_string(level));
    strengthNumber_->setString(std::to_string(level + kStrengthAboveLevel));
    for (Label* number : {levelNumber_, strengthNumber_}) {
        // getScale is read while the sequence is being built, before the growth starts, so the
        // second step returns each number to its original size: from 1 to 1.2 and back in 0.4 s.
        number->runAction(Sequence::create(
            {ScaleTo::create(kPulseSeconds, kPulseScale), ScaleTo::create(kPulseSeconds, number->getScale())}));
    }
}

void PetUpdateLayer::removeSelf() { removeFromParent(); }

void PetUpdateLayer::keyBackHandler() { removeSelf(); }
