/*
 * Lays out one store row from the pack table. setInfo() empties the layer, rebuilds the cell with
 * its labels and ties the pack's index to the buy button, whose tap passes through onOk() to the
 * host's purchase call. Nothing is credited on the way.
 */
#include "screens/StoreBanner.h"

#include "engine/platform/Device.h"
#include "engine/scene/Menu.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/KivPlatformHandler.h"
#include "ui/PanelParts.h"

#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {
// Text sizes are given for a cell 526 points wide.
constexpr float kDesignCellWidth = 526;
// The price is created at size 40 and drawn at 0.7 of it, so it looks like size 28. Unlike the
// coin and bonus texts it does not follow the cell's width.
constexpr float kPriceSize = 40;
constexpr float kPriceScale = 0.7f;

bool isPack(int index) { return index >= 0 && index < StoreBanner::kPackCount; }
} // namespace

Ptr<StoreBanner> StoreBanner::create() { return createWith<StoreBanner>(); }

bool StoreBanner::init() { return Layer::init(); }

std::string StoreBanner::priceText(int index) {
    if (!isPack(index)) return "";
    char price[32];
    // The language picks the amount as well as the format: index 1 gives 12.0 in Chinese and "$
    // 1.99" in any other language.
    if (Device::getLanguageType() == LanguageType::CHINESE) {
        std::snprintf(price, sizeof price, "\xEF\xBF\xA5 %0.1f", static_cast<double>(kPacks[index].yuan));
    } else {
        std::snprintf(price, sizeof price, "$ %0.2f", static_cast<double>(kPacks[index].dollars));
    }
    return price;
}

void StoreBanner::setInfo(int index) {
    // Clearing first lets the same row be laid out again for another pack, and leaves it blank for
    // an index out of range.
    removeAllChildren();
    index_ = index;
    if (!isPack(index)) return;
    const Pack& pack = kPacks[index];
    auto cell = frame("cell_store.png");
    // Anchored at the middle of its top edge, the cell hangs down from the layer's position, which
    // is how the store places its rows.
    cell->setAnchorPoint(Vec2(0.5f, 1));
    cell_ = cell.get();
    addChild(cell);
    // A cell 263 points wide gives 0.5, so the coin text of size 35 is made at 17.5.
    const float textScale = cell->getContentSize().width / kDesignCellWidth;

    addAt(cell_, frame("bg_info_store.png"), 0.39f, 0.28f);
    auto coins = text(KivTools::getFormattedString(KivTextManager::getStringByName("store_item"), pack.coins),
                      textScale * 35, Color3B{90, 146, 244});
    addAt(cell_, coins, 0.39f, 0.7f);
    coinsLabel_ = coins.get();
    auto bonus = text(KivTools::getFormattedString(KivTextManager::getStringByName("store_item_ex"), pack.bonus),
                      textScale * 25, Color3B::WHITE);
    addAt(cell_, bonus, 0.39f, 0.28f);
    bonusLabel_ = bonus.get();

    auto shadow = frame("shadow_store.png");
    shadow->setScale(0.8f);
    addAt(cell_, shadow, 0.12f, 0.12f);
    auto bubble = frame("btn_bubble.png");
    bubble->setScale(0.8f);
    addAt(cell_, bubble, 0.12f, 0.5f);
    auto coin = frame("icon_coin.png");
    coin->setScale(0.8f);
    addAt(cell_, coin, 0.12f, 0.5f);

    // The index is captured by value, so the button keeps selling the pack it was laid out for.
    auto buy = scaleButton(frame("btn_store.png"), frame("btn_store.png"), nullptr,
                           [this, index](Ref* sender) { onOk(sender, index); }, 0.9f);
    buy->setPosition(at(cell_, 0.78f, 0.5f));
    auto price = Label::createWithTTF(priceText(index), kFont, kPriceSize);
    price->setScale(kPriceScale);
    addAt(buy, price, 0.5f, 0.5f);
    priceLabel_ = price.get();
    buyButton_ = buy.get();
    auto menu = Menu::create(buy);
    menu->setPosition(Vec2::ZERO);
    cell_->addChild(menu);
}

void StoreBanner::onOk(Ref*, int index) {
    playButtonSound();
    KivPlatformHandler::purchaseItemByIndex(index);
}
