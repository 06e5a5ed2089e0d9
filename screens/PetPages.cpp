// The pet house's pages: what an unlocked and a locked pet show.

#include "screens/PetLayer.h"

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivMenu.h"
#include "kit/KivTextManager.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"

#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {

// Shares of the background's size. The view starts at 0.23 and is 0.54 wide, so it is centred:
// 0.23 + 0.27 = 0.5. That is why the parts meant for the middle of a page use x = 0.27 in the fill
// methods.
constexpr float kPageX = 0.23f;
constexpr float kPageWidth = 0.54f;
constexpr float kPageViewHeight = 0.8f;
constexpr float kPageHeight = 0.6f;
// The skill guide points at this height of the screen; the skill button sits under it.
constexpr float kSkillGuideScreenY = 0.19f;
constexpr float kFrameSeconds = 0.1f;
constexpr float kPauseSeconds = 1.0f;

// Joins the common name stem with a suffix, for sheets, frames and animations alike: pet 2 with
// "_wait_0.png" gives "pet2_wait_0.png".
std::string petFrame(int pet, const char* suffix) { return "pet" + std::to_string(pet) + suffix; }

// Puts `node` on a page at fractions of the house's background size `b` (page positions are
// measured against the whole house, as the pages sit side by side in it).
template <class T>
T* addToPage(Node* page, const Size& b, Ptr<T> node, float fx, float fy) {
    node->setPosition(fx * b.width, fy * b.height);
    page->addChild(node);
    return node.get();
}

// A pet picture standing on the bottom of its frame, at fractions of the frame.
Sprite* standIn(Node* frameNode, const std::string& petFrameName, float fx, float fy) {
    auto pet = frame(petFrameName);
    // With the anchor at the bottom centre, fy sets the height of the picture's lower edge, so
    // pictures of different heights stand on the same line.
    pet->setAnchorPoint(Vec2(0.5f, 0));
    pet->setPosition(at(frameNode, fx, fy));
    frameNode->addChild(pet);
    return pet.get();
}

} // namespace

// The top level returns 100 before any need is looked up. Below it, 30 exp of a need of 120 gives
// 25, exp beyond the need is capped at 100, and a need of 0 or less counts as full, which avoids a
// division by zero.
float PetLayer::expPercent(int level, int exp) {
    if (level > GameData::kPetMaxLevel - 1) return 100;
    const int need = GameData::getPetExpNeeded(level);
    return need > 0 ? std::min(100.0f, static_cast<float>(exp) * 100.0f / static_cast<float>(need)) : 100;
}

void PetLayer::addPages() {
    const Size b = background_->getContentSize();
    auto view = PageView::create();
    view->setContentSize(Size(kPageWidth * b.width, kPageViewHeight * b.height));
    view->setPosition(kPageX * b.width, 0);
    pageView_ = view.get();
    background_->addChild(view);
    for (int pet = 0; pet < kPetCount; ++pet) {
        auto page = Node::create();
        page->setContentSize(Size(kPageWidth * b.width, kPageHeight * b.height));
        // Has to be set before fillPage() runs, as that method takes the container from pages_ and
        // puts the parts on it.
        pages_[static_cast<size_t>(pet)].container = page.get();
        view->addPage(page);
        fillPage(pet);
    }
    view->setCurrentPageIndex(0);
}

// Builds a page from the record's present state, so it serves both the first filling and the
// change from locked to unlocked. Removing the children leaves the old part pointers without their
// nodes, so the whole Page is reset at once and just the container is carried over.
void PetLayer::fillPage(int pet) {
    Page& page = pages_[static_cast<size_t>(pet)];
    Node* container = page.container;
    container->removeAllChildren();
    page = Page{};
    page.container = container;
    if (GameData::getInstance()->getIsPetActivatedByPetIndex(pet)) {
        // True for a pet unlocked after init(). The sheet has to be in before fillUnlockedPage()
        // asks for the pet's frames and animations.
        if (!atlasLoaded_[static_cast<size_t>(pet)]) {
            resources_.addAtlas("pets/" + petFrame(pet, ".plist"), "pets/" + petFrame(pet, ".png"));
            atlasLoaded_[static_cast<size_t>(pet)] = true;
        }
        fillUnlockedPage(pet, page);
    } else {
        fillLockedPage(pet, page);
    }
    addSkillButton(pet, page);
}

// Turns a height on the screen into one on the page, so the button meets the guide whatever the
// background's size. On a screen 1280 high the target is 0.19 * 1280 = 243.2; a background 1000
// high centred at 640 starts at 140, so y becomes 103.2. This relies on the background being
// anchored at its centre and the view starting at its bottom edge.
void PetLayer::addSkillButton(int pet, Page& page) {
    const Size b = background_->getContentSize();
    const float bottomOnScreen = background_->getPositionY() - 0.5f * b.height;
    const float y = kSkillGuideScreenY * Director::getInstance()->getVisibleSize().height - bottomOnScreen;
    auto button = frameButton("pet_button.png", 0.9f, [this](Ref* sender) { onShowSkillMsg(sender); });
    addAt(button, frame(KivTextManager::getLocalImg("pet_name_" + std::to_string(pet) + ".png")), 0.5f, 0.5f);
    button->setPosition(0.5f * page.container->getContentSize().width, y);
    page.skillButton = button.get();
    auto menu = KivMenu::createWithItems(button);
    menu->setPosition(Vec2::ZERO);
    page.container->addChild(menu);
}

void PetLayer::fillUnlockedPage(int pet, Page& page) {
    Node* container = page.container;
    const Size b = background_->getContentSize();
    GameData* record = GameData::getInstance();

    Sprite* window = addToPage(container, b, frame("window.png"), 0.27f, 0.3f);
    Sprite* animal = standIn(window, petFrame(pet, "_wait_0.png"), 0.58f, 0.105f);
    const PetOffer& offer = kPets[pet];
    // For pets 0 to 2 one round is 9 waiting frames, a pause of 1 second and 14 playing frames. At
    // 0.1 seconds a frame that makes 0.9 + 1.0 + 1.4 = 3.3 seconds before it starts over.
    animal->runAction(RepeatForever::create(Sequence::create({
        Animate::create(KivAnimationManager::getAnimationByName(petFrame(pet, "_wait"), offer.waitFrames, kFrameSeconds)),
        DelayTime::create(kPauseSeconds),
        Animate::create(KivAnimationManager::getAnimationByName(petFrame(pet, "_play"), offer.playFrames, kFrameSeconds)),
    })));
    page.pet = animal;

    addToPage(container, b, frame("strength.png"), 0.12f, 0.43f);
    // Room for two 32-bit numbers of up to 11 characters, the slash and the closing zero, 24 in
    // all; the level text below reuses it.
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%d/%d", record->getPetPhysicalByPetIdnex(pet),
                  record->getPetMaxPhysicalByPetIndex(pet));
    auto strength = text(numbers, 30, Color3B{92, 51, 23});
    // Anchored at the left edge, so the text keeps its start beside the icon and grows to the
    // right as the numbers get longer.
    strength->setAnchorPoint(Vec2(0, 0.5f));
    page.strengthLabel = addToPage(container, b, strength, 0.16f, 0.43f);

    auto name = text(KivTextManager::getStringByName("pet_name" + std::to_string(pet)), 40, Color3B{255, 0, 255});
    name->setAnchorPoint(Vec2(0, 0.5f));
    addToPage(container, b, name, 0.06f, 0.53f);

    const int level = record->getPetLevelByPetIndex(pet);
    std::snprintf(numbers, sizeof numbers, "Lv. %d", level);
    auto levelLabel = text(numbers, 30, Color3B{79, 125, 249});
    levelLabel->setAnchorPoint(Vec2(0, 0.5f));
    page.levelLabel = addToPage(container, b, levelLabel, 0.06f, 0.49f);

    auto barBack = frame("progress_bg.png");
    barBack->setAnchorPoint(Vec2(0, 0.5f));
    addToPage(container, b, barBack, 0.33f, 0.49f);
    addAt(barBack, frame("pet_glow.png"), 0.5f, 0.5f);
    auto bar = ProgressTimer::create(frame("pet_progress.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // The midpoint at the left and a change rate along x alone make the bar grow from left to
    // right at full height: at 25 percent its left quarter shows.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(expPercent(level, record->getPetExpByPetIndex(pet)));
    addAt(barBack, bar, 0.5f, 0.5f);
    page.expBar = bar.get();

    auto info = text(KivTextManager::getStringByName("pet_info"), 25, Color3B::BLACK);
    info->setWidth(container->getContentSize().width);
    info->setHorizontalAlignment(TextHAlignment::CENTER);
    addToPage(container, b, info, 0.27f, 0.585f);
}

// Sets lockedInfo and unlockButton; the pointers for an open pet's parts stay null from the reset
// in fillPage().
void PetLayer::fillLockedPage(int pet, Page& page) {
    Node* container = page.container;
    const Size b = background_->getContentSize();
    const float pageWidth = container->getContentSize().width;

    // Above the door: who waits behind it and what it will do, as the open page tells it.
    auto name = text(KivTextManager::getStringByName("pet_name" + std::to_string(pet)), 44, Color3B{255, 0, 255});
    addToPage(container, b, name, 0.27f, 0.6f);
    auto skill = text(KivTextManager::getStringByName("pet_skill_name_" + std::to_string(pet)), 32,
                      Color3B{79, 125, 249});
    addToPage(container, b, skill, 0.27f, 0.555f);
    auto info = text(KivTextManager::getStringByName("pet_skill_info" + std::to_string(pet)), 26, Color3B{92, 51, 23});
    // Leaves 4 percent of the page free on either side of the centred text.
    info->setWidth(0.92f * pageWidth);
    info->setHorizontalAlignment(TextHAlignment::CENTER);
    page.lockedInfo = addToPage(container, b, info, 0.27f, 0.49f);

    Sprite* portraitWindow = addToPage(container, b, frame("update_window.png"), 0.11f, 0.3f);
    standIn(portraitWindow, petFrame(pet, ".png"), 0.5f, 0.02f);

    Sprite* door = addToPage(container, b, frame("door.png"), 0.39f, 0.3f);
    auto stick = frame("stick.png");
    stick->setPosition(at(door, 0.48f, 0.58f));
    stick->setRotation(-20);
    door->addChild(stick);
    // The lock is a child of the stick, so it takes on the stick's tilt.
    addAt(stick, frame("door_lock.png"), 0.6f, 0.5f);

    // The way in hangs on the door, under its lock.
    auto unlock = frameButton("btn_pet_buy.png", 0.9f, [this](Ref* sender) { onUnlock(sender); });
    addAt(unlock, localFrame("str_unlock.png"), 0.5f, 0.5f);
    // The button isn't a child of the door, but its menu sits at the container's origin, so the
    // door's position can serve as its base. The button lands a quarter of the door's height below
    // that point.
    unlock->setPosition(door->getPosition() + Vec2(0, -0.25f * door->getContentSize().height));
    page.unlockButton = unlock.get();
    auto menu = KivMenu::createWithItems(unlock);
    menu->setPosition(Vec2::ZERO);
    container->addChild(menu);
}
