/*
 * Builds the pet house's frame, turns its pages and runs the unlocking of a pet. init() loads the
 * sheets, then makes the background, the frame and the pages in that order, since the later steps
 * hang their nodes on background_. An unlock starts at a page's button, which opens the prompt and
 * fixes the offered pet in promptPet_. Either prompt button then checks that offer through
 * petOnOffer(), activates the pet in GameData when it is paid for, and ends in unlockPet(), which
 * rebuilds the page.
 */
#include "screens/PetLayer.h"

#include "config/WatchAdsManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "guide/GuideManager.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "ui/PetSkillPanel.h"
#include "platform/KivPlatformHandler.h"
#include "progress/GameData.h"
#include "ui/CaptionButton.h"
#include "ui/PanelActions.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

#include <algorithm>

using namespace eng;
using namespace PanelParts;

namespace {

std::string petName(int pet) { return KivTextManager::getStringByName("pet_name" + std::to_string(pet)); }

void toastFormatted(const std::string& key, const KivFormatArg& arg) {
    KivPlatformHandler::showToast(KivTools::formatWithArgs(KivTextManager::getStringByName(key), {arg}));
}

} // namespace

Ptr<PetLayer> PetLayer::create() { return createWith<PetLayer>(); }

bool PetLayer::init() {
    if (!Layer::init()) return false;
    resources_.addAtlas("menu/pethouse.plist", "menu/pethouse.png");
    resources_.addPicture(kBackground);
    GameData* record = GameData::getInstance();
    // Pets still locked are skipped here. atlasLoaded_ tells fillPage() which sheets are in, so a
    // pet unlocked later gets its sheet then, and just once.
    for (int pet = 0; pet < kPetCount; ++pet) {
        if (!record->getIsPetActivatedByPetIndex(pet)) continue;
        const std::string atlas = "pets/pet" + std::to_string(pet);
        resources_.addAtlas(atlas + ".plist", atlas + ".png");
        atlasLoaded_[static_cast<size_t>(pet)] = true;
    }

    addChild(createDimLayer(), -1);
    auto background = Sprite::create(kBackground);
    background->setPosition(screenCentre());
    background_ = background.get();
    addChild(background);
    addFrameAndButtons();
    addPages();
    GuideManager::getInstance()->showCheckPetSkillGuideIfNeeded();
    swallowTouches(this);
    return true;
}

void PetLayer::addFrameAndButtons() {
    auto title = localFrame("pethouse.png");
    addAt(background_, title, 0.5f, 0.66f);

    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.82f, 0.64f));
    closeButton_ = close.get();
    auto left = frameButton("left_button.png", 0.9f, [this](Ref* sender) { onLeft(sender); });
    left->setPosition(at(background_, 0.15f, 0.3f));
    leftButton_ = left.get();
    auto right = frameButton("right_button.png", 0.9f, [this](Ref* sender) { onRight(sender); });
    right->setPosition(at(background_, 0.85f, 0.3f));
    rightButton_ = right.get();
    auto menu = Menu::create(close, left, right);
    // The three buttons are placed in the background's coordinates, so their menu has to sit at
    // its origin; any other position would shift them all.
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu, 1);
}

// A negative index, as from a view without pages, becomes 0, so the result can be used directly as
// an index into kPets.
int PetLayer::getCurrentPet() const { return std::max(0, pageView_->getCurrentPageIndex()); }

void PetLayer::onClose(Ref*) {
    playButtonSound();
    // The prompt is a child of the running scene, not of this layer, so it would stay on screen if
    // the house were removed alone. Removing the layer comes last because it may release the
    // object.
    removeUnlockPrompt();
    removeFromParent();
}

void PetLayer::onLeft(Ref*) {
    playButtonSound();
    const int page = getCurrentPet();
    if (page > 0) pageView_->scrollToPage(page - 1);
}

void PetLayer::onRight(Ref*) {
    playButtonSound();
    const int page = getCurrentPet();
    if (page < kPetCount - 1) pageView_->scrollToPage(page + 1);
}

void PetLayer::onShowSkillMsg(Ref*) {
    playButtonSound();
    auto panel = PetSkillPanel::create(getCurrentPet());
    if (!panel) return;
    const Size screen = Director::getInstance()->getVisibleSize();
    panel->setPosition(0.5f * screen.width, 0.3f * screen.height);
    Director::getInstance()->getRunningScene()->addChild(panel, Z_TOP_PANEL, TAG_TOP_PANEL);
}

void PetLayer::onUnlock(Ref*) {
    playButtonSound();
    showUnlockPrompt();
}

// --- the unlock prompt -----------------------------------------------------------------------

bool PetLayer::isUnlockPromptOpen() const { return unlockPrompt_ && unlockPrompt_->getParent(); }

PromptLayer* PetLayer::getUnlockPrompt() const { return isUnlockPromptOpen() ? unlockPrompt_.get() : nullptr; }

void PetLayer::showUnlockPrompt() {
    removeUnlockPrompt();
    // The pet is read from the page once and kept in promptPet_, so turning the page afterwards
    // doesn't change what the prompt sells.
    const int pet = getCurrentPet();
    const PetOffer& offer = kPets[pet];
    auto prompt = PromptLayer::create();
    const Size size = prompt->getBgSize();

    auto title = text(KivTextManager::getStringByName("pet_unlock_title"), 50, Color3B{164, 46, 242});
    title->setPosition(0.5f * size.width, 0.77f * size.height);
    prompt->addPromptMsg(title);

    // Pet 1 needs 8 advertisements: with 3 on record the message names 1600 coins and 5
    // advertisements left.
    const int adsLeft = offer.adsNeeded - GameData::getInstance()->getPetAdCountByPetIndex(pet);
    auto message = text(KivTools::getFormattedString(KivTextManager::getStringByName("unlock_pet_msg"), offer.coins,
                                                     adsLeft),
                        38, Color3B{65, 153, 245});
    message->setWidth(0.75f * size.width);
    message->setHorizontalAlignment(TextHAlignment::CENTER);
    message->setPosition(0.5f * size.width, 0.55f * size.height);
    promptMessage_ = message.get();
    prompt->addPromptMsg(message);

    auto buy = createCaptionButton("btn_red297-139.png", "str_pet_buy.png",
                                   [this](Ref* sender) { onBuyPetByMoney(sender); }, 0.9f, "btn_red297-139.png");
    auto ad = createCaptionButton("btn_red297-139.png", "str_pet_ad.png",
                                  [this](Ref* sender) { onGetPetByWatchAd(sender); }, 0.9f, "btn_red297-139.png");
    promptBuyButton_ = buy.get();
    promptAdButton_ = ad.get();
    auto menu = Menu::create(buy, ad);
    menu->alignItemsHorizontallyWithPadding(10);
    menu->setPosition(0.5f * size.width, 0.22f * size.height);
    prompt->addPromptMsg(menu);

    unlockPrompt_ = prompt;
    promptPet_ = pet;
    Director::getInstance()->getRunningScene()->addChild(prompt, Z_PANEL);
}

// Can be called with no prompt open; then it just clears the fields. The buttons and the label
// belong to the prompt, so their pointers must be dropped together with it.
void PetLayer::removeUnlockPrompt() {
    if (isUnlockPromptOpen()) unlockPrompt_->removeFromParent();
    unlockPrompt_ = nullptr;
    promptPet_ = -1;
    promptBuyButton_ = promptAdButton_ = nullptr;
    promptMessage_ = nullptr;
}

// Both prompt handlers call this before acting and stop at -1, so an outdated prompt costs neither
// coins nor an advertisement.
int PetLayer::petOnOffer() {
    if (!isUnlockPromptOpen() || promptPet_ < 0) return -1;
    // Never sold twice: a pet unlocked meanwhile (by progress) is not offered any more.
    if (GameData::getInstance()->getIsPetActivatedByPetIndex(promptPet_)) {
        removeUnlockPrompt();
        return -1;
    }
    return promptPet_;
}

void PetLayer::onBuyPetByMoney(Ref*) {
    playButtonSound();
    const int pet = petOnOffer();
    if (pet < 0) return;
    GameData* record = GameData::getInstance();
    const int price = kPets[pet].coins;
    // The exact price is enough: 1600 coins buy pet 0, while 1599 lead to the store, with the
    // prompt left open behind it.
    if (PanelActions::coins() < price) {
        PanelActions::toast("not_enough_gold");
        PanelActions::openCoinStore();
        return;
    }
    record->activatePetByPetIndex(pet);
    record->addMoney(-price);
    // This resets promptPet_ to -1, which is why the pet is carried on in a local.
    removeUnlockPrompt();
    unlockPet(pet);
}

void PetLayer::onGetPetByWatchAd(Ref*) {
    playButtonSound();
    const int pet = petOnOffer();
    if (pet < 0) return;
    GameData* record = GameData::getInstance();
    // The callback may come after the player has left the house. This reference keeps the layer
    // alive until then, so isRunning() can still be asked.
    Ptr<PetLayer> keep(this);
    WatchAdsManager::getInstance()->watchAd([keep, record, pet] {
        // Counting comes before reading back, so the advertisement just watched is included: pet 0
        // needs 6, and with 5 on record this one brings left to 0 and unlocks it.
        record->addPetAdCountByPetIndex(pet);
        const int left = kPets[pet].adsNeeded - record->getPetAdCountByPetIndex(pet);
        if (left < 1) record->activatePetByPetIndex(pet);
        // The house may have been left while the advertisement showed; the record keeps the count.
        if (!keep->isRunning()) return;
        // The prompt closes even when more advertisements are needed, as its message still shows
        // the old number; reopening it counts afresh.
        keep->removeUnlockPrompt();
        if (left < 1) keep->unlockPet(pet);
        else toastFormatted("unlock_pet_left_time", left);
    });
}

// Expects the pet to be active in the record already, because fillPage() chooses between the open
// and the locked page from there.
void PetLayer::unlockPet(int pet) {
    toastFormatted("info_pet_unlock", petName(pet));
    fillPage(pet);
    // A first pet that joins here needs no tip sending the player to the house: its skill is next.
    GuideManager::getInstance()->showCheckPetSkillGuideIfNeeded();
}

// Back closes one thing at a time: an open prompt first, the house on the next press.
void PetLayer::keyBackHandler() {
    if (isUnlockPromptOpen()) {
        PanelParts::playButtonSound();
        removeUnlockPrompt();
        return;
    }
    onClose(this);
}
