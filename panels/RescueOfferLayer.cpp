/*
 * Builds a modal offer panel in init and gives each button one handler. The two reward paths pay
 * through virtual methods that a subclass fills in, then finishWith runs the stored callback and
 * takes the panel down; closing uses the same exit without paying. Because init already calls
 * texts() and hasGotAdReward(), it must run on a finished object, never from this class's
 * constructor.
 */
#include "panels/RescueOfferLayer.h"

#include "config/WatchAdsManager.h"
#include "engine/scene/Menu.h"
#include "kit/KivTextManager.h"
#include "ui/CaptionButton.h"
#include "ui/PanelActions.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {

Ptr<MenuItem> offerButton(MenuCallback callback, const std::string& caption) {
    return createCaptionButton("btn_red297-139.png", caption, std::move(callback), 0.9f, "btn_red_dis.png");
}

} // namespace

bool RescueOfferLayer::init() {
    if (!Layer::init()) return false;
    addChild(createDimLayer(), -1);
    auto background = Sprite::create("common/bg651_531.png");
    background->setPosition(screenCentre());
    background_ = background.get();
    addChild(background);
    addButtons();
    addTexts();
    swallowTouches(this);
    return true;
}

void RescueOfferLayer::addButtons() {
    auto offers = Menu::create();
    offers->setPosition(Vec2::ZERO);
    background_->addChild(offers);
    auto coin = offerButton([this](Ref* sender) { onOkCallback(sender); }, "str_game_buy.png");
    coin->setPosition(at(background_, 0.3f, 0.22f));
    coinButton_ = coin.get();
    offers->addChild(coin);
    auto ad = offerButton([this](Ref* sender) { onViewAdCallback(sender); }, "str_game_ad.png");
    ad->setPosition(at(background_, 0.7f, 0.22f));
    // Read once, while the panel is built. The button does not follow later changes, so
    // onViewAdCallback asks again at the tap.
    ad->setEnabled(!hasGotAdReward());
    adButton_ = ad.get();
    offers->addChild(ad);

    auto closeMenu = Menu::create();
    addAt(background_, closeMenu, 0.9f, 0.87f);
    auto close = frameButton("btn_close.png", 1.0f, [this](Ref* sender) { onCloseCallback(sender); }, "btn_close.png");
    closeButton_ = close.get();
    closeMenu->addChild(close);
}

void RescueOfferLayer::addTexts() {
    auto title = text(KivTextManager::getStringByName(texts().title), 50, Color3B{179, 34, 242});
    title->setPosition(at(background_, 0.5f, 0.75f));
    titleLabel_ = title.get();
    background_->addChild(title);

    auto offer = text(KivTextManager::getStringByName(texts().offer), 38, Color3B{65, 153, 245});
    offer->setWidth(0.75f * background_->getContentSize().width);
    offer->setHorizontalAlignment(TextHAlignment::CENTER);
    offer->setPosition(at(background_, 0.5f, 0.55f));
    offerLabel_ = offer.get();
    background_->addChild(offer);
}

void RescueOfferLayer::storeCallbacks(MenuCallback onReward, MenuCallback onQuit) {
    rewardCallback_ = std::move(onReward);
    quitCallback_ = std::move(onQuit);
}

// The callback may itself remove the panel, which could drop the last reference to it. `keep`
// holds the object, and with it the member that `callback` refers to, until removeFromParent has
// returned. An empty callback is skipped and the panel still closes.
void RescueOfferLayer::finishWith(const MenuCallback& callback) {
    Ptr<RescueOfferLayer> keep(this);
    if (callback) callback(this);
    removeFromParent();
}

void RescueOfferLayer::onOkCallback(Ref*) {
    playButtonSound();
    // Exactly 50 coins are enough and leave 0; with 49 the method returns before anything is given
    // or charged, and neither callback runs.
    if (PanelActions::coins() < kCoinPrice) {
        PanelActions::toast("not_enough_gold");
        PanelActions::openCoinStore();
        return;
    }
    PanelActions::toast(texts().rewardToast);
    giveCoinReward();
    GameData::getInstance()->addMoney(-kCoinPrice);
    finishWith(rewardCallback_);
}

void RescueOfferLayer::onViewAdCallback(Ref*) {
    playButtonSound();
    if (hasGotAdReward()) return;
    Ptr<RescueOfferLayer> keep(this);
    // The lambda owns a reference, so the panel can be closed during the advertisement and still
    // be asked isRunning() afterwards. In that case giveAdReward is not called, so the level's
    // flag is not marked here either.
    WatchAdsManager::getInstance()->watchAd([keep] {
        // Closed while the advertisement showed: the player chose to end the level.
        if (!keep->isRunning()) return;
        PanelActions::toast(keep->texts().rewardToast);
        keep->giveAdReward();
        keep->finishWith(keep->rewardCallback_);
    });
}

void RescueOfferLayer::onCloseCallback(Ref*) {
    playButtonSound();
    finishWith(quitCallback_);
}

void RescueOfferLayer::keyBackHandler() { onCloseCallback(this); }
