/*
 * Offers one unit of a prop, either for coins or for watching an ad. createWithPropIndex refuses a
 * bad index, then the init steps build the panel; initBg must come first because the others place
 * their nodes on background_. Both offers end in giveOneProp, and only the purchase takes money.
 * The panel stays open after either, until the close button or the back key removes it.
 */
#include "panels/PurchasePropLayer.h"

#include "config/WatchAdsManager.h"
#include "engine/platform/Device.h"
#include "engine/scene/Menu.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivTextManager.h"
#include "ui/CaptionButton.h"
#include "ui/PanelActions.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {

constexpr int kPropCount = 3;
// Prices and pictures are both indexed by prop, so the two tables must keep the same order and
// length.
constexpr int kPrices[kPropCount] = {50, 50, 50};
constexpr const char* kPropFrames[kPropCount] = {"bomb.png", "aiming.png", "double_score.png"};
constexpr Color3B kTextColour{182, 31, 243};

// Chinese lettering stays readable larger; English sentences need the room.
float textSize() { return Device::getLanguageType() == LanguageType::CHINESE ? 36.0f : 28.0f; }

} // namespace

int PurchasePropLayer::priceOfProp(int propIndex) {
    // The 0 for an unknown prop never becomes a free offer, since initWithPropIndex turns such an
    // index away first.
    return propIndex >= 0 && propIndex < kPropCount ? kPrices[propIndex] : 0;
}

Ptr<PurchasePropLayer> PurchasePropLayer::createWithPropIndex(int propIndex) {
    // Held by a Ptr from the start, so a layer whose init fails is released on return.
    Ptr<PurchasePropLayer> layer(new PurchasePropLayer());
    return layer->initWithPropIndex(propIndex) ? layer : nullptr;
}

bool PurchasePropLayer::initWithPropIndex(int propIndex) {
    // The index is tested before anything is built, because initProp uses it as an array subscript
    // without a check of its own.
    if (propIndex < 0 || propIndex >= kPropCount || !Layer::init()) return false;
    propIndex_ = propIndex;
    initBg();
    initProp();
    initPrice();
    initAdTips();
    initButtons();
    swallowTouches(this);
    return true;
}

void PurchasePropLayer::initBg() {
    background_ = addBackdrop(this, "common/bg651_531.png");
}

void PurchasePropLayer::initProp() {
    auto holder = frame("purchase_prop_frame.png");
    addAt(background_, holder, 0.22f, 0.6f);
    auto picture = frame(kPropFrames[propIndex_]);
    // The picture is a sibling of its holder, not a child, so it can copy the position directly;
    // addAt must have placed the holder by then.
    picture->setPosition(holder->getPosition());
    propPicture_ = picture.get();
    background_->addChild(picture);
}

void PurchasePropLayer::initPrice() {
    // The price is stored once, so onPurchase charges exactly the amount shown on the plate.
    price_ = priceOfProp(propIndex_);
    auto label = text(KivTextManager::getStringByName("buy_prop_price"), textSize(), kTextColour);
    addAt(background_, label, 0.45f, 0.72f);

    auto plate = frame("purchase_money_bg.png");
    addAt(background_, plate, 0.72f, 0.72f);
    auto amount = charMapLabel("num/purchase_num.png", 10);
    amount->setString(std::to_string(price_));
    amount->setAnchorPoint(Vec2(0.5f, 0.5f));
    amount->setPosition(at(plate.get(), 0.55f, 0.5f));
    plate->addChild(amount);
    auto coin = frame("purchase_coin.png");
    coin->setPosition(at(plate.get(), 0.1f, 0.5f));
    coin->setScale(0.7f);
    plate->addChild(coin);
}

void PurchasePropLayer::initAdTips() {
    auto tips = text(KivTextManager::getStringByName("buy_prop_advise"), textSize(), kTextColour);
    // The width makes the advice wrap in the space right of the picture.
    tips->setWidth(0.45f * background_->getContentSize().width);
    tips->setHorizontalAlignment(TextHAlignment::CENTER);
    addAt(background_, tips, 0.63f, 0.53f);
}

void PurchasePropLayer::initButtons() {
    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu, 2);

    auto buy = createCaptionButton("btn_red297-139.png", "str_sure.png", [this](Ref* sender) { onPurchase(sender); }, 0.9f);
    buy->setPosition(at(background_, 0.3f, 0.22f));
    buyButton_ = buy.get();
    menu->addChild(buy);

    auto ad = createCaptionButton("btn_red297-139.png", "btn_prompt_ad.png", [this](Ref* sender) { onViewAd(sender); },
                                  0.9f, "btn_red_dis.png");
    ad->setPosition(at(background_, 0.7f, 0.22f));
    // The flag lives in LevelData, so reopening the panel in the same level finds the button still
    // disabled. It is kept per prop: an ad watched for prop 0 leaves those for 1 and 2 open.
    ad->setEnabled(!LevelData::getInstance()->getHasGotPropByWatchAd(propIndex_));
    adButton_ = ad.get();
    menu->addChild(ad);

    auto close = frameButton("btn_close.png", 1.0f, [this](Ref* sender) { onClose(sender); }, "btn_close.png");
    close->setPosition(at(background_, 0.88f, 0.9f));
    closeButton_ = close.get();
    menu->addChild(close);
}

// Takes no payment; each caller settles its own side, coins in onPurchase and the once-per-level
// flag in onViewAd.
void PurchasePropLayer::giveOneProp() {
    PanelActions::toast("purchased_prop_success");
    GameData::getInstance()->addOnePropCountByPropIndex(propIndex_);
}

void PurchasePropLayer::onPurchase(Ref*) {
    playButtonSound();
    // Having exactly the price is enough: 50 coins buy the prop and leave 0, while 49 lead to the
    // coin store. The toast appears only when the store could not be opened.
    if (PanelActions::coins() < price_) {
        if (!PanelActions::openCoinStore()) PanelActions::toast("not_enough_gold");
        return;
    }
    giveOneProp();
    GameData::getInstance()->addMoney(-price_);
}

void PurchasePropLayer::onViewAd(Ref*) {
    playButtonSound();
    LevelData* level = LevelData::getInstance();
    // Guards direct calls as well, which the disabled button would not stop.
    if (level->getHasGotPropByWatchAd(propIndex_)) return;
    // The callback may run after the player has closed the panel. This reference keeps the layer
    // and its button alive until then, so propIndex_ and adButton_ can still be used.
    Ptr<PurchasePropLayer> keep(this);
    WatchAdsManager::getInstance()->watchAd([keep, level] {
        keep->giveOneProp();
        level->setHasGotPropByWatchAd(keep->propIndex_);
        // One free prop per level: the button must not keep paying out while the panel is open.
        keep->adButton_->setEnabled(false);
    });
}

void PurchasePropLayer::onClose(Ref*) {
    playButtonSound();
    // Comes last because leaving the parent may release the layer; nothing may touch its members
    // afterwards.
    removeFromParent();
}

// Goes through onClose, so the back key sounds and acts like the button.
void PurchasePropLayer::keyBackHandler() { onClose(this); }
