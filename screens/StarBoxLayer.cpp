/*
 * Shows one star box's progress and pays its coins. init builds the panel with empty labels and a
 * disabled take button, so setBoxIndex has to follow before the panel says anything or can pay.
 * That call reads the star total and the received mark from GameData and from them fills the
 * labels and sets the button. A tap then runs onOK, which quiets the map's button, puts up a
 * notice, records the payment and removes the panel.
 */
#include "screens/StarBoxLayer.h"

#include "engine/platform/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/KivTextManager.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"
#include "ui/PromptLayer.h"

#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {
constexpr const char* kBackground = "common/bg737_728.png";

// box_ starts at -1 and setBoxIndex stores whatever it is given, so this test stands before each
// lookup in kStarsNeeded and kCoins.
bool isBox(int box) { return box >= 0 && box < StarBoxLayer::kBoxCount; }

// A button face: the button picture with its caption centred on it.
Ptr<Node> captioned(const std::string& buttonFrame, const std::string& captionFrame) {
    auto face = frame(buttonFrame);
    auto caption = localFrame(captionFrame);
    addAt(face, caption, 0.5f, 0.5f);
    return face;
}
} // namespace

Ptr<StarBoxLayer> StarBoxLayer::create() { return createWith<StarBoxLayer>(); }

bool StarBoxLayer::init() {
    if (!Layer::init()) return false;
    // The pictures are registered before anything is built from them, and background_ is set
    // before the add methods, which place their parts relative to it.
    resources_.addAtlas("staraward.plist", "staraward.png");
    resources_.addPicture(kBackground);
    background_ = addBackdrop(this, kBackground);
    addTitleAndStars();
    addPay();
    addButtons();
    swallowTouches(this);
    return true;
}

void StarBoxLayer::addTitleAndStars() {
    auto title = frame("bg_staraward_title.png");
    addAt(background_, title, 0.5f, 0.93f);
    auto caption = localFrame("str_staraward_title.png");
    addAt(title, caption, 0.5f, 0.5f);

    auto chest = frame("icon_box.png");
    addAt(background_, chest, 0.5f, 0.53f);

    auto plate = frame("bg_bottom_top.png");
    addAt(background_, plate, 0.5f, 0.75f);
    auto star = frame("icon_star.png");
    addAt(plate, star, 0.2f, 0.5f);
    // Created empty because the box is not known yet; setBoxIndex writes the text.
    auto stars = text("", 40, Color3B{157, 77, 226});
    stars->setPosition(at(plate, 0.63f, 0.5f));
    // A plain pointer is kept for later updates; the label stays alive as a child of the plate.
    starsLabel_ = stars.get();
    plate->addChild(stars);
}

void StarBoxLayer::addPay() {
    auto plate = frame("bg_bottom_prompt.png");
    addAt(background_, plate, 0.5f, 0.325f);
    addAt(plate, frame("icon_coin.png"), 0.2f, 0.5f);
    auto pay = text("", 40, Color3B{233, 75, 60});
    pay->setPosition(at(plate, 0.6f, 0.5f));
    payLabel_ = pay.get();
    plate->addChild(pay);
}

void StarBoxLayer::addButtons() {
    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.9f, 0.9f));
    // Each call builds a new node, so the first two faces look alike but are separate objects; the
    // third uses the disabled artwork.
    auto take = scaleButton(captioned("btn_red297-139.png", "str_prompt_get.png"),
                            captioned("btn_red297-139.png", "str_prompt_get.png"),
                            captioned("btn_red_dis.png", "str_prompt_get_dis.png"),
                            [this](Ref* sender) { onOK(sender); }, 0.9f);
    take->setPosition(at(background_, 0.5f, 0.15f));
    // Nothing to take until a box is named.
    take->setEnabled(false);
    takeButton_ = take.get();
    auto menu = Menu::create(close, take);
    // With the menu at the origin, the button positions worked out from background_ hold as they
    // are.
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu);
}

// With 75 stars, box 1 shows "75/60" and "+600" and can be taken unless it already was; with 45 it
// shows "45/60" and stays disabled. An index outside 0-5 gives a threshold of 0, no pay text and a
// disabled button.
void StarBoxLayer::setBoxIndex(int box) {
    box_ = box;
    const int total = GameData::getInstance()->getTotalStarsCount();
    const int needed = isBox(box) ? kStarsNeeded[box] : 0;
    char label[32];
    std::snprintf(label, sizeof label, "%d/%d", total, needed);
    starsLabel_->setString(label);
    char pay[16] = "";
    if (isBox(box)) std::snprintf(pay, sizeof pay, "+%d", kCoins[box]);
    payLabel_->setString(pay);
    // isBox comes first so that the received mark is not looked up for an index that is no box.
    takeButton_->setEnabled(isBox(box) && total >= needed &&
                            !GameData::getInstance()->getIsStarAwardReceived(box));
}

// Stars and the received mark are not tested again here: the enabled state set by setBoxIndex is
// what guards them.
void StarBoxLayer::onOK(Ref*) {
    playButtonSound();
    if (!isBox(box_)) return;
    // The map's button is optional; without setMenuItem this step is skipped.
    if (boxButton_) {
        boxButton_->setEnabled(false);
        boxButton_->stopAllActions();
    }
    showRewardNotice(kCoins[box_]);
    GameData* record = GameData::getInstance();
    // Paid and marked together: a crash between the two would pay the chest again.
    eng::UserDefault::Transaction change;
    record->addMoney(kCoins[box_]);
    record->setStarAwardReceived(box_);
    change.commit();
    // Comes last, since leaving the parent may release this panel and its members.
    removeFromParent();
}

void StarBoxLayer::showRewardNotice(int coins) {
    auto notice = PromptLayer::create();
    const Size size = notice->getBgSize();
    auto message = text(KivTextManager::getStringByName("start_award"), 45, Color3B{65, 153, 245});
    message->setWidth(0.75f * size.width);
    message->setHorizontalAlignment(TextHAlignment::CENTER);
    message->setPosition(0.5f * size.width, 0.6f * size.height);
    notice->addPromptMsg(message);

    auto plate = frame("bg_bottom_prompt.png");
    plate->setPosition(0.5f * size.width, 0.25f * size.height);
    auto coin = frame("icon_coin.png");
    addAt(plate, coin, 0.2f, 0.5f);
    char reward[16];
    std::snprintf(reward, sizeof reward, "+%d", coins);
    auto amount = text(reward, 30, Color3B::RED);
    addAt(plate, amount, 0.6f, 0.5f);
    notice->addPromptMsg(plate);
    // The notice hangs on the scene, not on this panel, so it outlives the panel's removal in
    // onOK.
    Director::getInstance()->getRunningScene()->addChild(notice, Z_TOP_PANEL, TAG_TOP_PANEL);
}

void StarBoxLayer::onClose(Ref*) {
    playButtonSound();
    removeFromParent();
}

// onClose ignores its sender, so passing the panel itself is enough; the back key also plays the
// button sound.
void StarBoxLayer::keyBackHandler() { onClose(this); }
