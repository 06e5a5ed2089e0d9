#pragma once
// MenuLayer: the main menu — the way to the level map, the pet house, the daily reward, the
// settings, sharing and the value pack; the hearts and coin signs at the top; free coins for
// an advertisement. It counts the daily log-on streak once per build and opens the day's
// reward by itself on the first visit of a new day. Which buttons exist follows the channel
// and the host at build time.

#include "engine/event/Event.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KivDataChangeListener.h"

#include <cstdint>

class CheckHeartButton;
class BuyMoneyButton;
class KivBtnAdNode;
class NoticeBanner;

class MenuLayer : public eng::Layer, public KivDataChangeListener {
public:
    static constexpr int kFreeGoldCoins = 100;
    static constexpr float kFreeGoldPauseSeconds = 15.0f;
    static constexpr float kDailyRewardDelay = 0.1f;
    static constexpr float kGuideDelay = 0.1f;
    static constexpr float kHouseAdDelay = 0.5f;
    static constexpr int kHouseAdZ = 10;
    static constexpr int kSaveNoticeZ = 11;
    static constexpr int64_t kMillisecondsPerDay = 86400000;
    static constexpr const char* kLeaderboardId = "vodidaviv_evade";
    static constexpr const char* kMusic = "sound/music_menu.mp3";
    static constexpr const char* kDailyRewardKey = "MenuLayer.dailyReward";
    static constexpr const char* kHouseAdKey = "MenuLayer.houseAd";
    static constexpr const char* kGuideKey = "MenuLayer.guide";
    static constexpr const char* kFreeGoldKey = "MenuLayer.freeGold";
    // The background's emblem of bubbles reaches up to this fraction of the screen's height;
    // the title stands between it and the signs.
    static constexpr float kEmblemTop = 0.749f;
    static constexpr float kTitleY = 0.79f;

    static eng::Ptr<MenuLayer> create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onPet(eng::Ref* sender);
    void onDailyReward(eng::Ref* sender);
    void onComment(eng::Ref* sender);
    void onFreeGold(eng::Ref* sender);
    void onValuePack(eng::Ref* sender);
    void onStart(eng::Ref* sender);
    void onLeaderboard(eng::Ref* sender);
    void onSetting(eng::Ref* sender);
    void onShare(eng::Ref* sender);

    void showDailyRewardLayer(float dt);
    void showKivDialogAndInterstitial(float dt);
    void showOpenPetHouseGuide(float dt);
    void enableFreeGoldButton(float dt);

    // Raises, keeps or resets the streak by the whole UTC days since the last visit; on a new
    // day the reward opens shortly after.
    void checkContinuousLogon();
    void onKeyHandler(eng::EventKeyboard::KeyCode keyCode, eng::Event* event);
    // The value-pack button hides once the pack is bought.
    void dataChangeHandler();
    void datachangeHandler() override { dataChangeHandler(); }

    // Buttons that the channel or the host leave out are null.
    eng::MenuItem* getPetButton() const { return petButton_; }
    eng::Sprite* getTitle() const { return title_; }
    eng::MenuItem* getLogonButton() const { return logonButton_; }
    eng::MenuItem* getCommentButton() const { return commentButton_; }
    eng::MenuItem* getFreeGoldButton() const { return freeGoldButton_; }
    eng::MenuItem* getValuePackButton() const { return valuePackButton_; }
    eng::MenuItem* getStartButton() const { return startButton_; }
    eng::MenuItem* getLeaderboardButton() const { return leaderboardButton_; }
    eng::MenuItem* getSettingButton() const { return settingButton_; }
    eng::MenuItem* getShareButton() const { return shareButton_; }
    CheckHeartButton* getHeartSign() const { return heartSign_; }
    BuyMoneyButton* getCoinSign() const { return coinSign_; }
    KivBtnAdNode* getHouseAdButton() const { return houseAdButton_; }
    // The notice that progress cannot be saved; null while the store saves.
    NoticeBanner* getSaveNotice() const { return saveNotice_; }

private:
    void addLeftButtons();
    void addRightButtons();
    void addBottomButtons();
    void addTopSigns();
    void addTitle();
    void addBubbleEffect();
    void addSaveNotice();
    void listenToBackKey();

    eng::MenuItem* petButton_ = nullptr;
    eng::MenuItem* logonButton_ = nullptr;
    eng::MenuItem* commentButton_ = nullptr;
    eng::MenuItem* freeGoldButton_ = nullptr;
    eng::MenuItem* valuePackButton_ = nullptr;
    eng::MenuItem* startButton_ = nullptr;
    eng::MenuItem* leaderboardButton_ = nullptr;
    eng::MenuItem* settingButton_ = nullptr;
    eng::MenuItem* shareButton_ = nullptr;
    CheckHeartButton* heartSign_ = nullptr;
    BuyMoneyButton* coinSign_ = nullptr;
    KivBtnAdNode* houseAdButton_ = nullptr;
    NoticeBanner* saveNotice_ = nullptr;
    eng::Sprite* title_ = nullptr;
};
