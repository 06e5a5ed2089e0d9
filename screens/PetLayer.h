#pragma once
// PetLayer: the pet house, one page per pet. An unlocked pet shows its animation, level,
// experience bar and strength; a locked one a door with an unlock button, which offers the pet
// for coins or for watching a number of advertisements. The arrows and swipes turn the pages;
// the skill button describes the pet's skill. A pet unlocked here shows its page at once.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/PageView.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "ui/PromptLayer.h"
#include "ui/SceneResources.h"

#include <array>

class PetLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kPetCount = 4;
    struct PetOffer {
        int coins;       // unlock price
        int adsNeeded;   // advertisements that unlock it for free
        int waitFrames;  // frames of "pet%d_wait"
        int playFrames;  // frames of "pet%d_play"
    };
    static constexpr PetOffer kPets[kPetCount] = {{1600, 6, 9, 14}, {1600, 8, 9, 14}, {1600, 10, 9, 14}, {3000, 15, 9, 15}};
    static constexpr const char* kBackground = "menu/pet_house_bg.png";

    static eng::Ptr<PetLayer> create();
    bool init() override;

    void onClose(eng::Ref* sender);
    void onLeft(eng::Ref* sender);
    void onRight(eng::Ref* sender);
    void onShowSkillMsg(eng::Ref* sender);
    void onUnlock(eng::Ref* sender);
    // The unlock prompt's two buttons, for the pet it was opened for.
    void onBuyPetByMoney(eng::Ref* sender);
    void onGetPetByWatchAd(eng::Ref* sender);
    // Opens the unlock prompt for the pet of the current page.
    void showUnlockPrompt();
    void removeUnlockPrompt();
    void keyBackHandler() override;

    // The page shown (0 when the view has none yet).
    int getCurrentPet() const;
    eng::Sprite* getBackground() const { return background_; }
    eng::PageView* getPageView() const { return pageView_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }
    eng::MenuItem* getLeftButton() const { return leftButton_; }
    eng::MenuItem* getRightButton() const { return rightButton_; }
    // The open unlock prompt (null when none is open) and the pet it offers.
    PromptLayer* getUnlockPrompt() const;
    int getPromptPet() const { return promptPet_; }
    eng::MenuItem* getPromptBuyButton() const { return promptBuyButton_; }
    eng::MenuItem* getPromptAdButton() const { return promptAdButton_; }
    eng::Label* getPromptMessage() const { return promptMessage_; }

    // What one page shows; the parts a page lacks are null.
    struct Page {
        eng::Node* container = nullptr;
        eng::MenuItem* skillButton = nullptr;
        eng::MenuItem* unlockButton = nullptr;  // locked pets
        eng::Label* lockedInfo = nullptr;       // locked pets: what the pet's skill does
        eng::Sprite* pet = nullptr;             // unlocked pets: the animated pet
        eng::Label* strengthLabel = nullptr;
        eng::Label* levelLabel = nullptr;
        eng::ProgressTimer* expBar = nullptr;
    };
    const Page& getPage(int pet) const { return pages_[static_cast<size_t>(pet)]; }

    // Percent of the experience bar: full above level 9, else exp of the next level's need.
    static float expPercent(int level, int exp);

private:
    void addFrameAndButtons();
    void addPages();
    void fillPage(int pet);
    void fillUnlockedPage(int pet, Page& page);
    void fillLockedPage(int pet, Page& page);
    void addSkillButton(int pet, Page& page);
    // Activates the pet, says so and shows its page unlocked.
    void unlockPet(int pet);
    bool isUnlockPromptOpen() const;
    // The pet the open prompt still offers, or -1 (the prompt is then closed if it was open).
    int petOnOffer();

    SceneResources resources_;
    eng::Sprite* background_ = nullptr;
    eng::PageView* pageView_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
    eng::MenuItem* leftButton_ = nullptr;
    eng::MenuItem* rightButton_ = nullptr;
    std::array<Page, kPetCount> pages_{};
    std::array<bool, kPetCount> atlasLoaded_{};

    // Held so that a prompt closed by its own button is seen as gone (it has no parent then).
    eng::Ptr<PromptLayer> unlockPrompt_;
    int promptPet_ = -1;
    eng::MenuItem* promptBuyButton_ = nullptr;
    eng::MenuItem* promptAdButton_ = nullptr;
    eng::Label* promptMessage_ = nullptr;
};
