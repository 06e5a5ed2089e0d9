/*
 * Builds the hearts panel from the player record and keeps it in step with that record while
 * hearts are missing. init draws the title, plate and buttons, and starts the per-frame tick only
 * if the hearts are not full. The button handlers change nothing on the panel but the record; tick
 * then reads hearts, time and price back from it and redraws the labels. When the count reaches
 * the maximum, tick calls showFullState, which swaps texts and buttons and stops the tick. Labels
 * and buttons that exist only in the not-full build stay null otherwise, so shared code tests them
 * first.
 */
#include "screens/HeartLayer.h"

#include "config/WatchAdsManager.h"
#include "engine/scene/Menu.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/KivPlatformHandler.h"
#include "progress/GameData.h"
#include "screens/StoreLayer.h"
#include "ui/PanelParts.h"

#include <algorithm>
#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {

constexpr const char* kBackground = "common/bg651_531.png";
constexpr float kTextSize = 35;
constexpr float kAdviceSize = 28;
constexpr float kButtonsY = 0.22f;   // of the background
constexpr float kButtonScale = 0.9f;
// On the middle plate: the heart and its count at the left, the status in the rest.
constexpr float kHeartX = 0.08f, kCountX = 0.16f, kCountScale = 1.5f;
constexpr float kStatusLeft = 0.36f, kStatusRight = 0.97f;
constexpr float kStatusGap = 12;    // points between the countdown and "until full"

// Read from the record at each call, so the count, the price and the full test do not work from a
// stored copy.
int hearts() { return static_cast<int>(GameData::getInstance()->getPlayerHeart().getValue()); }

std::string heartsText() {
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", hearts(), HeartLayer::kMaxHearts);
    return text;
}

void toastText(const std::string& key) { KivPlatformHandler::showToast(KivTextManager::getStringByName(key)); }

// A red offer button as the panel draws it: grows when pressed, drawn at 90 %.
Ptr<MenuItem> offerButton(const std::string& frameName, MenuCallback callback) {
    auto button = frameButton(frameName, 1.1f, std::move(callback));
    button->setScale(kButtonScale);
    return button;
}

// Only the node's own horizontal scale counts here, not that of its parents.
float drawnWidth(const Node* node) { return node->getContentSize().width * node->getScaleX(); }

// Shrinks `node` (never grows it) until it is at most `width` × `height` points.
void shrinkToFit(Node* node, float width, float height) {
    // The content size leaves out the scale, so repeated calls do not shrink the node further. A
    // node of 400 × 50 put into 300 × 40 gets 0.75 from its width; its height is then 37.5 and
    // fits, so 0.75 stands.
    const Size size = node->getContentSize();
    float scale = 1;
    if (size.width > width) scale = width / size.width;
    if (size.height * scale > height) scale = height / size.height;
    node->setScale(scale);
}

} // namespace

Ptr<HeartLayer> HeartLayer::create() { return createWith<HeartLayer>(); }

// The hours are not padded, the minutes and seconds are: 3725 seconds give "1:02:05".
std::string HeartLayer::countdownText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

// Nine hearts or more count as full, so a record above the maximum does not start a countdown.
bool HeartLayer::isHeartFull() const { return hearts() > kMaxHearts - 1; }

bool HeartLayer::init() {
    if (!Layer::init()) return false;
    background_ = addBackdrop(this, kBackground);

    // Read once, so that the choice of buttons and the start of the tick agree.
    const bool full = isHeartFull();
    addTitleAndHearts();
    addButtons(full);
    if (!full) schedule([this](float dt) { tick(dt); }, kTickKey);
    swallowTouches(this);
    return true;
}

void HeartLayer::addTitleAndHearts() {
    auto title = text(KivTextManager::getStringByName("energy_recovery_title"), 50, Color3B{170, 74, 242});
    addAt(background_, title, 0.5f, 0.75f);

    auto plate = frame("bg_mid_prompt.png");
    plate->setPosition(at(background_, 0.5f, 0.6f));
    plate_ = plate.get();
    background_->addChild(plate);
    auto heart = frame("icon_heart.png");
    heart->setPosition(at(plate, kHeartX, 0.5f));
    heart->setScale(1.2f);
    plate->addChild(heart);
    // Beside the heart, not on it: the count must stay readable.
    auto count = charMapLabel("num/num_heart.png", 11, '/');
    count->setString(heartsText());
    count->setAnchorPoint(Vec2(0, 0.5f));
    count->setScale(kCountScale); // the strip's glyphs are small for a plate this tall
    count->setPosition(at(plate, kCountX, 0.5f));
    heartsLabel_ = count.get();
    plate->addChild(count);

    if (isHeartFull()) {
        auto info = text(KivTextManager::getStringByName("energy_full_str"), kTextSize, Color3B{96, 149, 243});
        infoLabel_ = info.get();
        plate->addChild(info);
    } else {
        auto info = text(KivTextManager::getStringByName("str_info_heart_full"), kTextSize, Color3B{219, 112, 219});
        infoLabel_ = info.get();
        plate->addChild(info);
        auto countdown = text(countdownText(GameData::getInstance()->getFillHeartTimeSec()), kTextSize,
                              Color3B{213, 74, 71});
        countdownLabel_ = countdown.get();
        plate->addChild(countdown);
    }
    // The labels must exist by now: the layout measures them, and tells the two states apart by
    // whether there is a countdown.
    layOutStatus();

    auto advice = text("", kAdviceSize, Color3B{92, 51, 23});
    advice->setWidth(0.8f * background_->getContentSize().width);
    advice->setHorizontalAlignment(TextHAlignment::CENTER);
    adviceLabel_ = advice.get();
    background_->addChild(advice);
    setAdvice(isHeartFull() ? "energy_full_advise" : "energy_recovery_advise");
}

void HeartLayer::layOutStatus() {
    const Size plate = plate_->getContentSize();
    const float left = kStatusLeft * plate.width, right = kStatusRight * plate.width;
    const float centreY = 0.5f * plate.height;
    // False both when the panel was built full, with no countdown label, and after showFullState
    // has hidden it.
    const bool counting = countdownLabel_ && countdownLabel_->isVisible();
    if (!counting) {
        shrinkToFit(infoLabel_, right - left, plate.height);
        infoLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
        infoLabel_->setPosition((left + right) / 2, centreY);
        return;
    }
    // The countdown and "until full" as one line, shrunk together when a language runs long.
    countdownLabel_->setScale(1);
    // Both scales return to 1 before measuring, because drawnWidth includes the scale and an
    // earlier shrink would falsify the line's length.
    infoLabel_->setScale(1);
    const float line = drawnWidth(countdownLabel_) + kStatusGap + drawnWidth(infoLabel_);
    const float scale = std::min(1.0f, (right - left) / line);
    countdownLabel_->setScale(scale);
    infoLabel_->setScale(scale);
    // Centres the scaled line in the status area. With 300 points free, a line of 400 gets scale
    // 0.75 and starts at the left edge; a line of 200 keeps scale 1 and starts 50 points in.
    const float start = (left + right - line * scale) / 2;
    countdownLabel_->setAnchorPoint(Vec2(0, 0.5f));
    countdownLabel_->setPosition(start, centreY);
    infoLabel_->setAnchorPoint(Vec2(0, 0.5f));
    // The countdown's width is measured again after scaling, and the gap is scaled with it, so the
    // two parts together fill exactly line * scale.
    infoLabel_->setPosition(start + (drawnWidth(countdownLabel_) + kStatusGap * scale), centreY);
}

void HeartLayer::setAdvice(const std::string& key) {
    adviceLabel_->setString(KivTextManager::getStringByName(key));
    // Between the plate and the buttons, whatever the language's length.
    const Size panel = background_->getContentSize();
    const float top = plate_->getPositionY() - 0.5f * plate_->getContentSize().height;
    // Measured on a fresh picture, not on a button: the first call comes from addTitleAndHearts,
    // before addButtons has made any.
    const float buttonHalf = 0.5f * kButtonScale * frame("btn_red297-139.png")->getContentSize().height;
    const float bottom = kButtonsY * panel.height + buttonHalf;
    const float margin = 8;
    adviceLabel_->setScale(1);
    // The margin is taken off at both ends: 100 points between plate and buttons leave 84 for the
    // text.
    shrinkToFit(adviceLabel_, 0.8f * panel.width, top - bottom - 2 * margin);
    adviceLabel_->setPosition(0.5f * panel.width, (top + bottom) / 2);
}

void HeartLayer::addButtons(bool full) {
    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu);

    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.88f, 0.9f));
    menu->addChild(close);

    auto resume = offerButton("btn_blue_prompt.png", [this](Ref* sender) { onBackGame(sender); });
    resume->setPosition(at(background_, 0.5f, kButtonsY));
    auto resumeLabel = localFrame("btn_continue_prompt.png");
    addAt(resume, resumeLabel, 0.5f, 0.5f);
    continueButton_ = resume.get();
    menu->addChild(resume);
    if (full) return;
    // The continue button lies between the two offers and would overlap them, so it stays hidden
    // until showFullState swaps them.
    resume->setVisible(false);

    auto fill = offerButton("btn_red297-139.png", [this](Ref* sender) { onFillUp(sender); });
    fill->setPosition(at(background_, 0.3f, kButtonsY));
    auto coin = frame("icon_coin.png");
    coin->setPosition(at(fill, 0.18f, 0.5f));
    coin->setScale(0.7f);
    fill->addChild(coin);
    auto price = charMapLabel("num/num_heart_money.png", 10);
    // Six hearts leave three to buy, which makes 45 coins.
    price->setString(std::to_string(fillUpPrice(hearts())));
    price->setAdditionalKerning(-2);
    // Anchored at its right edge, so the number grows to the left, away from the caption, between
    // 15 coins at eight hearts and 135 at none.
    price->setAnchorPoint(Vec2(1, 0.5f));
    price->setPosition(at(fill, 0.52f, 0.5f));
    priceLabel_ = price.get();
    fill->addChild(price);
    // The caption picture centres its word in a wide box: centre the box, not its edge, by the price.
    auto fillLabel = localFrame("str_full.png");
    fillLabel->setPosition(at(fill, 0.72f, 0.5f));
    fill->addChild(fillLabel);
    fillUpButton_ = fill.get();
    menu->addChild(fill);

    auto watch = offerButton("btn_red297-139.png", [this](Ref* sender) { onWatchAd(sender); });
    watch->setPosition(at(background_, 0.7f, kButtonsY));
    auto watchLabel = localFrame("btn_prompt_ad.png");
    addAt(watch, watchLabel, 0.5f, 0.5f);
    watchAdButton_ = watch.get();
    menu->addChild(watch);
}

void HeartLayer::tick(float) {
    GameData* record = GameData::getInstance();
    if (countdownLabel_) countdownLabel_->setString(countdownText(record->getFillHeartTimeSec()));
    heartsLabel_->setString(heartsText());
    if (priceLabel_) priceLabel_->setString(std::to_string(fillUpPrice(hearts())));
    // Checked last, after the count has been redrawn: the price may have become 0 by then, but its
    // button is hidden in the same frame.
    if (isHeartFull()) showFullState();
}

void HeartLayer::showFullState() {
    if (countdownLabel_) countdownLabel_->setVisible(false);
    infoLabel_->setString(KivTextManager::getStringByName("energy_full_str"));
    infoLabel_->setTextColor(Color4B(96, 149, 243, 255));
    layOutStatus();
    setAdvice("energy_full_advise");
    continueButton_->setVisible(true);
    if (fillUpButton_) fillUpButton_->setVisible(false);
    if (watchAdButton_) watchAdButton_->setVisible(false);
    // Ends the refresh, so the panel stays in its full state even if the record's count drops
    // later.
    unschedule(kTickKey);
}

void HeartLayer::onFillUp(Ref*) {
    playButtonSound();
    GameData* record = GameData::getInstance();
    // The price must be taken before fillHeart, since it depends on how many hearts are missing at
    // this moment.
    const int price = fillUpPrice(hearts());
    // Too few coins open the store over this panel and leave both hearts and coins untouched.
    if (static_cast<int>(record->getPlayerMoney().getValue()) < price) {
        StoreLayer::showOnRunningScene();
        return;
    }
    record->fillHeart();
    record->addMoney(-price);
    // The labels are not touched here; the next tick finds the new count and redraws them.
    toastText("energy_fill_up");
}

void HeartLayer::onWatchAd(Ref*) {
    // The callback captures nothing of the layer, so it may run after the panel has been closed.
    // If the panel is still open, tick shows the added heart.
    WatchAdsManager::getInstance()->watchAd([] {
        KivPlatformHandler::showToast(KivTools::getFormattedString(KivTextManager::getStringByName("heart_reward"), 1));
        GameData::getInstance()->addOneHeart();
    });
}

void HeartLayer::onClose(Ref*) {
    unschedule(kTickKey);
    playButtonSound();
    removeFromParent();
}

// Needs no unschedule: the button shows only in the full state, where the tick has been stopped or
// was never started.
void HeartLayer::onBackGame(Ref*) {
    playButtonSound();
    removeFromParent();
}

void HeartLayer::keyBackHandler() { onClose(this); }
