/*
 * Lays out the value pack offer from a small table of contents, then adds the price, the
 * description and the buttons. init() creates background_ before the two builders run, because
 * both attach their parts to it. Buying asks the player record first and then either shows a toast
 * or starts the host's purchase; nothing is granted here. The close button and the back key just
 * remove the panel.
 */
#include "screens/ValuePackLayer.h"

#include "engine/platform/Device.h"
#include "engine/scene/Menu.h"
#include "kit/KivTextManager.h"
#include "platform/KivPlatformHandler.h"
#include "progress/GameData.h"
#include "ui/PanelActions.h"
#include "ui/PanelParts.h"

#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {

// x and y are fractions of the background's size. The count is only for display: changing it
// alters what the panel promises, not what a purchase gives.
struct Content {
    const char* icon;
    const char* caption;
    int count;
    float x, y;
};
constexpr Content kContents[] = {
    {"icon_coin.png", "str_gold.png", 8888, 0.3f, 0.83f},
    {"icon_bomb.png", "str_bomb.png", 10, 0.7f, 0.83f},
    {"icon_pointer.png", "str_pointer.png", 10, 0.2f, 0.53f},
    {"icon_mult.png", "str_mult.png", 10, 0.8f, 0.53f},
};
// The count strip: "/" (drawn as a times sign) and the ten digits.
constexpr int kCountGlyphs = 11;

} // namespace

Ptr<ValuePackLayer> ValuePackLayer::create() { return createWith<ValuePackLayer>(); }

bool ValuePackLayer::init() {
    if (!Layer::init()) return false;
    resources_.addAtlas("menu/gift.plist", "menu/gift.png");
    addChild(createDimLayer());
    auto background = frame("bg_gift.png");
    background->setPosition(screenCentre());
    background_ = background.get();
    addChild(background);
    addAt(background_, localFrame("title_gift.png"), 0.5f, 1.0f);
    addContents();
    addPriceAndButtons();
    swallowTouches(this);
    return true;
}

void ValuePackLayer::addContents() {
    for (const Content& content : kContents) {
        auto plate = frame("bg_icon.png");
        addAt(background_, plate, content.x, content.y);
        addAt(plate, frame(content.icon), 0.5f, 0.5f);
        auto tile = frame("bg_tile.png");
        addAt(plate, tile, 0.5f, 0);

        auto caption = localFrame(content.caption);
        // The strip starts at '/', whose character code comes directly before '0', so eleven codes
        // in a row, '/' to '9', cover all its glyphs.
        auto count = charMapLabel("num/num_gift.png", kCountGlyphs, '/');
        char countText[16];
        // 8888 becomes "/8888". The buffer holds any int: a slash, at most eleven characters and
        // the closing zero.
        std::snprintf(countText, sizeof countText, "/%d", content.count);
        count->setString(countText);
        // Caption and count side by side, centred together on the tile.
        const float captionWidth = caption->getContentSize().width;
        // Measured after setString(), as the count's width depends on its text.
        const float width = captionWidth + count->getContentSize().width;
        // With a caption 60 wide and a count 100 wide, the pair is 160 wide and starts 80 left of
        // the tile's middle: the caption runs from -80 to -20 and the count from -20 to 80.
        const Vec2 start = at(tile, 0.5f, 0.6f) - Vec2(0.5f * width, 0);
        // Anchoring both at the middle of the left edge makes their positions mean where each
        // begins, which the side by side sum relies on.
        caption->setAnchorPoint(Vec2(0, 0.5f));
        caption->setPosition(start);
        count->setAnchorPoint(Vec2(0, 0.5f));
        count->setPosition(start + Vec2(captionWidth, 0));
        tile->addChild(caption);
        tile->addChild(count);
    }
}

void ValuePackLayer::addPriceAndButtons() {
    addAt(background_, frame("icon_gift.png"), 0.5f, 0.55f);
    auto plate = frame("bg_money.png");
    addAt(background_, plate, 0.5f, 0.4f);
    addAt(plate, text(KivTextManager::getStringByName("str_68"), 40, Color3B::WHITE), 0.5f, 0.5f);
    auto info = text(KivTextManager::getStringByName("str_gift_info"), 37, Color3B{170, 74, 242});
    info->setHorizontalAlignment(TextHAlignment::CENTER);
    if (Device::getLanguageType() != LanguageType::CHINESE) info->setScale(0.8f);
    addAt(background_, info, 0.5f, 0.3f);

    auto close = frameButton("btn_close.png", 1.0f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.935f, 0.945f));
    closeButton_ = close.get();
    // The three faces use the same picture, so a press shows only through the 1.1 scale. The
    // button is not disabled once the pack is owned; onBuy() deals with that case.
    auto buy = scaleButton(frame("btn_red297-139.png"), frame("btn_red297-139.png"), frame("btn_red297-139.png"),
                           [this](Ref* sender) { onBuy(sender); }, 1.1f);
    buy->setScale(0.95f);
    addAt(buy, localFrame("str_buy.png"), 0.5f, 0.5f);
    buy->setPosition(at(background_, 0.5f, 0.17f));
    buyButton_ = buy.get();
    auto menu = Menu::create(close, buy);
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu, 1);
}

void ValuePackLayer::onBuy(Ref*) {
    playButtonSound();
    // One time only: a second payment would buy nothing the player does not have.
    if (GameData::getInstance()->getHasBoughtValuePack()) {
        PanelActions::toast("gift_already_bought");
        return;
    }
    // The pack goes through the same call as the coin packs, told apart only by its index. The
    // panel stays open meanwhile.
    KivPlatformHandler::purchaseItemByIndex(GameData::kValuePackIndex);
}

void ValuePackLayer::onClose(Ref*) {
    playButtonSound();
    removeFromParent();
}

void ValuePackLayer::keyBackHandler() { onClose(this); }
