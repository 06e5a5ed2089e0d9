/*
 * Builds the main menu in init and then answers taps, timers, the back key and changes in
 * GameData. The left column and bottom row come from tables of entries that are laid into screen
 * slots; what the channel or host leaves out is not built, and its member pointer stays null.
 * Those members are plain pointers to nodes the layer or its menus hold as children, so optional
 * ones are tested before use. Work that needs the menu on screen (the pet house guide, the day's
 * reward, the house advertisement) is put off by short keyed timers. Panels go onto the running
 * scene rather than this layer, which is also where the back key looks for them.
 */
#include "screens/MenuLayer.h"

#include "config/KivBtnAdNode.h"
#include "config/KivConfigManager.h"
#include "config/KivDialogAdManager.h"
#include "config/KivInterstitialManager.h"
#include "config/WatchAdsManager.h"
#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"
#include "kit/KivSoundEngine.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"
#include "progress/GameData.h"
#include "progress/Saturating.h"
#include "screens/BuyMoneyButton.h"
#include "screens/CheckHeartButton.h"
#include "screens/ChooseLevelScene.h"
#include "screens/DailyRewardLayer.h"
#include "screens/PetLayer.h"
#include "screens/SettingLayer.h"
#include "screens/ValuePackLayer.h"
#include "screens/WXSharePanel.h"
#include "ui/BackKeyChain.h"
#include "ui/NoticeBanner.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

#include <vector>

using namespace eng;
using namespace PanelParts;

namespace {

constexpr float kPressedScale = 1.1f;
// The caption hangs over the lower edge of its round button.
constexpr float kCaptionHeight = 0.0f;

// A place as fractions of the visible size, so one table serves every screen shape: on a 640 ×
// 1000 screen {0.5, 0.35} becomes (320, 350).
struct Slot {
    float fx, fy;
};
// Top to bottom, 0.12 of the height apart. The one entry that may be missing, the comment button,
// is last in its table, so its absence leaves no gap.
constexpr Slot kLeftSlots[] = {{0.11f, 0.69f}, {0.11f, 0.57f}, {0.11f, 0.45f}};
// The first slot is the large one in the middle and belongs to whichever shown entry comes first,
// so the start button must stay at the head of its table. The other three lie on the lower edge:
// left, right, middle.
constexpr Slot kBottomSlots[] = {{0.5f, 0.35f}, {0.12f, 0}, {0.9f, 0}, {0.5f, 0}};
// This button and the value pack have fixed places instead of a filled column: when one is missing
// the other does not move.
constexpr Slot kFreeGoldSlot{0.89f, 0.88f};
constexpr Slot kValuePackSlot{0.89f, 0.76f};

// One button of a column or row: what it shows, what it does, and whether this build has it.
struct MenuEntry {
    const char* picture;
    const char* caption; // "" for none
    MenuCallback action;
    bool shown;
    // Address of the layer's member that receives the finished button; not written when the entry
    // is skipped.
    MenuItem** slot;
};

Vec2 onScreen(const Slot& slot) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return {slot.fx * visible.width, slot.fy * visible.height};
}

// A button picture with its caption (in the device language) centred across it.
Ptr<Node> face(const std::string& picture, const std::string& caption) {
    auto sprite = frame(picture);
    if (!caption.empty()) addAt(sprite, localFrame(caption), 0.5f, kCaptionHeight);
    return sprite;
}

Ptr<MenuItem> menuButton(const std::string& picture, const std::string& caption, MenuCallback action,
                         const std::string& disabledPicture = "", const std::string& disabledCaption = "") {
    // Without a disabled picture the button gets a null disabled face. The normal and pressed
    // faces are built separately below, as two nodes with the same look.
    auto disabled = disabledPicture.empty() ? nullptr : face(disabledPicture, disabledCaption);
    return scaleButton(face(picture, caption), face(picture, caption), std::move(disabled), std::move(action),
                       kPressedScale);
}

// The shown entries take the slots in table order, standing on their lower edge.
template <size_t N>
void fillSlots(Menu* menu, const std::vector<MenuEntry>& entries, const Slot (&slots)[N]) {
    size_t next = 0;
    for (const MenuEntry& entry : entries) {
        // A hidden entry uses up no slot, so later ones move forward. Entries beyond the last slot
        // are dropped silently: a longer table needs a longer slot array.
        if (!entry.shown || next == N) continue;
        auto button = menuButton(entry.picture, entry.caption, entry.action);
        // With the anchor at the bottom centre, a slot at height 0 shows the whole button instead
        // of cutting off its lower half.
        button->setAnchorPoint(Vec2(0.5f, 0));
        button->setPosition(onScreen(slots[next++]));
        *entry.slot = button.get();
        // The menu keeps the button alive from here on; the pointer stored above does not own it.
        menu->addChild(button);
    }
}

Ptr<Action> breathing() {
    // A 1.2 second cycle without end: wider and lower (1.05 × 0.95), then narrower and taller
    // (0.98 × 1.02), which looks like soft squeezing rather than growing.
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(0.6f, 1.05f, 0.95f), ScaleTo::create(0.6f, 0.98f, 1.02f)}));
}

Scene* runningScene() { return Director::getInstance()->getRunningScene(); }

void toastText(const std::string& text) { KivPlatformHandler::showToast(text); }

// A panel opened by a button of the menu, in the ordinary slot.
void openPanel(Ptr<Node> panel) {
    playButtonSound();
    runningScene()->addChild(std::move(panel), Z_PANEL, TAG_PANEL);
}

} // namespace

Ptr<MenuLayer> MenuLayer::create() { return createWith<MenuLayer>(); }

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    auto background = Sprite::create("menu/menu_bg.png");
    background->setPosition(screenCentre());
    addChild(background);

    addLeftButtons();
    addRightButtons();
    addBottomButtons();
    addTopSigns();
    addTitle();
    addBubbleEffect();
    addSaveNotice();
    // The guide points at the pet button, so this must come after the left column is built. The
    // delay lets init return and the layer get into its scene first.
    if (GuideManager::getInstance()->needShowOpenPetHouseGuide())
        scheduleOnce([this](float dt) { showOpenPetHouseGuide(dt); }, kGuideDelay, kGuideKey);
    checkContinuousLogon();
    listenToBackKey();

    // May yield nothing; then the menu simply has no such button and the member stays null.
    if (auto houseAd = KivBtnAdNode::create()) {
        houseAd->setPosition(onScreen({0.39f, 0.12f}));
        houseAdButton_ = houseAd.get();
        addChild(houseAd, kHouseAdZ);
        houseAd->updateBtnNode();
    }
    return true;
}

void MenuLayer::addLeftButtons() {
    Menu* menu = addMenuOn(this);
    fillSlots(menu,
              {{"btn_pet_menu.png", "str_pet_menu.png", [this](Ref* s) { onPet(s); }, true, &petButton_},
               {"btn_logon_menu.png", "str_logon_menu.png", [this](Ref* s) { onDailyReward(s); }, true, &logonButton_},
               {"btn_commit_menu.png", "str_commit_menu.png", [this](Ref* s) { onComment(s); },
                PlatformHandler::isShowCommentBtn(), &commentButton_}},
              kLeftSlots);
}

void MenuLayer::addRightButtons() {
    Menu* menu = addMenuOn(this);
    if (PlatformHandler::isShowFreeGoldBtn()) {
        auto freeGold = menuButton("btn_freegold_menu.png", "str_freegold_menu.png", [this](Ref* s) { onFreeGold(s); },
                                   "btn_freegold_menu_dis.png", "str_freegold_menu_dis.png");
        freeGold->setPosition(onScreen(kFreeGoldSlot));
        freeGoldButton_ = freeGold.get();
        menu->addChild(freeGold);
    }
    // Checked only while building. A purchase made while the menu is open is handled by
    // dataChangeHandler.
    if (PlatformHandler::isShowStore() && !GameData::getInstance()->getHasBoughtValuePack()) {
        auto valuePack = menuButton("btn_gift_menu.png", "str_gift_menu.png", [this](Ref* s) { onValuePack(s); });
        valuePack->setPosition(onScreen(kValuePackSlot));
        valuePackButton_ = valuePack.get();
        menu->addChild(valuePack);
    }
}

void MenuLayer::addBottomButtons() {
    Menu* menu = addMenuOn(this);
    // Example of the shifting: without the leaderboard, settings takes {0.12, 0} and sharing {0.9,
    // 0}, leaving the lower middle empty.
    fillSlots(menu,
              {{"btn_start.png", "", [this](Ref* s) { onStart(s); }, true, &startButton_},
               {"btn_rank_menu.png", "", [this](Ref* s) { onLeaderboard(s); }, PlatformHandler::isShowLeaderboardBtn(),
                &leaderboardButton_},
               {"btn_setting_men.png", "", [this](Ref* s) { onSetting(s); }, true, &settingButton_},
               {"share_btn.png", "", [this](Ref* s) { onShare(s); }, PlatformHandler::isSupportWX(), &shareButton_}},
              kBottomSlots);
    // Goes over the menu's children, not the members, so buttons that were left out need no null
    // checks.
    for (const auto& button : menu->getChildren()) button->runAction(breathing());
}

void MenuLayer::addTopSigns() {
    const Size visible = Director::getInstance()->getVisibleSize();
    auto ivyRight = frame("ivy_1.png");
    ivyRight->setAnchorPoint(Vec2(0, 0.8f));
    ivyRight->setPosition(0.37f * visible.width, 0.93f * visible.height);
    addChild(ivyRight);
    auto ivyLeft = frame("ivy_2.png");
    ivyLeft->setAnchorPoint(Vec2(1, 1));
    ivyLeft->setPosition(0.27f * visible.width, 0.93f * visible.height);
    addChild(ivyLeft);

    auto hearts = CheckHeartButton::create();
    hearts->setPosition(0.3f * visible.width, visible.height);
    heartSign_ = hearts.get();
    addChild(hearts);
    if (auto coins = BuyMoneyButton::create()) {
        coins->setPosition(0.5f * visible.width, visible.height);
        coinSign_ = coins.get();
        addChild(coins);
    }

    auto leaf = frame("leaf.png");
    leaf->setPosition(0.4f * visible.width, 0.97f * visible.height);
    addChild(leaf);
}

void MenuLayer::addTitle() {
    auto title = localFrame("title_menu.png");
    title->setPosition(onScreen({0.5f, kTitleY}));
    title_ = title.get();
    addChild(title);
}

void MenuLayer::addBubbleEffect() {
    auto bubbles = ParticleSystem::create("paticles/bubble_raise_effect.plist");
    if (!bubbles) return;
    bubbles->setPosition(0.5f * Director::getInstance()->getVisibleSize().width, 0);
    addChild(bubbles);
}

void MenuLayer::addSaveNotice() {
    // Below the start button, over the hills: seen before the first level is played.
    auto notice = NoticeBanner::createIfProgressCannotBeSaved(0.93f * Director::getInstance()->getVisibleSize().width);
    // Null when there is nothing to warn about.
    if (!notice) return;
    notice->setPosition(onScreen({0.5f, 0.29f}));
    saveNotice_ = notice.get();
    addChild(notice, kSaveNoticeZ);
}

void MenuLayer::listenToBackKey() {
    listenToKeys(this, [this](EventKeyboard::KeyCode key, Event* event) { onKeyHandler(key, event); });
}

void MenuLayer::onEnter() {
    Layer::onEnter();
    // Paired with the removal in onExit, so GameData notifies this layer only between entering and
    // leaving and keeps no pointer to it afterwards.
    GameData::getInstance()->addDataChangeListener(this);
    KivSoundEngine::playBGM(kMusic, true);
    // When this reports true, neither the dialog nor the interstitial is scheduled for this visit.
    if (KivConfigManager::getInstance()->checkUpgrade()) return;
    scheduleOnce([this](float dt) { showKivDialogAndInterstitial(dt); }, kHouseAdDelay, kHouseAdKey);
}

void MenuLayer::onExit() {
    GameData::getInstance()->removeDataChangeListener(this);
    Layer::onExit();
}

void MenuLayer::checkContinuousLogon() {
    GameData* record = GameData::getInstance();
    // Whole division turns the clock into a day number, so visits are compared by date, not by
    // hours passed: 23:59 and 00:01 UTC are one day apart.
    const int64_t today = KivTools::kivGetMillisecond() / kMillisecondsPerDay;
    const int64_t days = today - record->getLastLogonDaysFrom1970();
    if (days >= 1) {
        // With a streak of 4, coming back the next day (days == 1) makes it 5; after three days it
        // starts again at 1. On the same day the block is skipped and streak and reward flag stay
        // as they are. The saturating add stops at the type's limit instead of overflowing.
        record->setContinuousLogonDays(days == 1 ? saturating::add(record->getContinuousLogonDays(), 1) : 1);
        record->setHasReceivedLogonReward(false);
        scheduleOnce([this](float dt) { showDailyRewardLayer(dt); }, kDailyRewardDelay, kDailyRewardKey);
    }
    // Must follow the comparison above: stored earlier, today would be measured against itself and
    // no day would count as new.
    record->setLastLogonDaysFrom1970(today);
}

void MenuLayer::showDailyRewardLayer(float) {
    // Pets get their strength back once per new day.
    GameData::getInstance()->recorverAllPetsPhysical();
    // Added directly instead of through openPanel, since no button was pressed and no click should
    // sound; it also takes its own depth.
    runningScene()->addChild(DailyRewardLayer::create(), Z_DAILY_PANEL, TAG_PANEL);
}

void MenuLayer::showKivDialogAndInterstitial(float) {
    KivDialogAdManager* dialog = KivDialogAdManager::getInstance();
    dialog->setIsOnlyShowOneTime(true);
    // At most one of the two appears: the interstitial is tried only if the dialog did not show.
    if (dialog->showKivDialogAd()) return;
    KivInterstitialManager* interstitial = KivInterstitialManager::getInstance();
    interstitial->setIsOnlyShowOneTime(true);
    interstitial->showKivInterstitial();
}

void MenuLayer::showOpenPetHouseGuide(float) {
    // convertToWorldSpace takes a point in the button's own space, counted from its lower left
    // corner, so half the content size is the centre even though the anchor is at the bottom. For
    // a 100 × 80 button that is (50, 40).
    const Size size = petButton_->getContentSize();
    GuideManager::getInstance()->showOpenPetHouseGuide(
        petButton_->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

void MenuLayer::enableFreeGoldButton(float) {
    if (freeGoldButton_) freeGoldButton_->setEnabled(true);
}

void MenuLayer::dataChangeHandler() {
    // The button is only hidden, not removed, so its pointer stays valid and repeated
    // notifications do no harm.
    if (valuePackButton_ && GameData::getInstance()->getHasBoughtValuePack()) valuePackButton_->setVisible(false);
}

void MenuLayer::onPet(Ref*) {
    openPanel(PetLayer::create());
}

void MenuLayer::onDailyReward(Ref*) {
    openPanel(DailyRewardLayer::create());
}

void MenuLayer::onComment(Ref*) {
    playButtonSound();
    PlatformHandler::viewAppInStore();
}

void MenuLayer::onFreeGold(Ref*) {
    playButtonSound();
    // Disabled before the advertisement is requested, so a second tap cannot ask for another while
    // the first is under way.
    if (freeGoldButton_) freeGoldButton_->setEnabled(false);
    // The coins are given in the callback, not on the tap. It captures nothing, so it does not
    // depend on this layer still existing when it runs.
    const bool shown = WatchAdsManager::getInstance()->watchAd([] {
        toastText(KivTools::getFormattedString(KivTextManager::getStringByName("view_ad_reward"), kFreeGoldCoins));
        GameData::getInstance()->addMoney(kFreeGoldCoins);
    });
    if (!shown) {
        toastText(KivTextManager::getStringByName("ad_not_load"));
    }
    // Runs whether or not an advertisement was shown: after a failure the button also rests for 15
    // seconds.
    scheduleOnce([this](float dt) { enableFreeGoldButton(dt); }, kFreeGoldPauseSeconds, kFreeGoldKey);
}

void MenuLayer::onValuePack(Ref*) {
    openPanel(ValuePackLayer::create());
}

void MenuLayer::onStart(Ref*) {
    playButtonSound();
    Director::getInstance()->replaceScene(ChooseLevelScene::create());
}

void MenuLayer::onLeaderboard(Ref*) {
    playButtonSound();
    KivPlatformHandler::showLeadboard(kLeaderboardId);
}

void MenuLayer::onSetting(Ref*) {
    openPanel(SettingLayer::create());
}

void MenuLayer::onShare(Ref*) {
    playButtonSound();
    WXSharePanel::showSharePanel();
}

void MenuLayer::onKeyHandler(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode != EventKeyboard::KeyCode::KEY_BACK) return;
    // Open panels get the key first; the exit view comes up only when none of them took it.
    if (!dispatchBackKeyToPanels(runningScene())) PlatformHandler::showExitView();
}
