/*
 * Picks one of two bodies in init(), depending on whether the host sells coins: a scrolling list
 * of pack rows, or a notice that coins are short. Both builders set background_ before they call
 * addCloseButton(), which places its button on it. Opening goes through showOnRunningScene(),
 * which uses the panel's tag to keep to one store per scene; the close button and the back key
 * remove it.
 */
#include "screens/StoreLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
#include "platform/PlatformHandler.h"
#include "screens/StoreBanner.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

using namespace eng;
using namespace PanelParts;

namespace {
constexpr const char* kShopBackground = "common/bg742_889.png";
constexpr const char* kNoticeBackground = "common/bg651_531.png";
constexpr int kBannerZ = 2;
} // namespace

Ptr<StoreLayer> StoreLayer::create() { return createWith<StoreLayer>(); }

void StoreLayer::showOnRunningScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // dynamic_cast turns a null pointer into null, so a scene with no child of this tag, or with
    // another kind of node under it, counts as having no store open.
    if (!scene || dynamic_cast<StoreLayer*>(scene->getChildByTag(TAG_STORE_PANEL))) return;
    scene->addChild(create(), Z_STORE_PANEL, TAG_STORE_PANEL);
}

bool StoreLayer::init() {
    if (!Layer::init()) return false;
    resources_.addAtlas("common/storelayer.plist", "common/storelayer.png");
    resources_.addPicture(kShopBackground);
    addChild(createDimLayer());
    if (PlatformHandler::isShowStore()) {
        buildShop();
    } else {
        buildShortOfCoinsNotice();
    }
    swallowTouches(this);
    return true;
}

// Needs background_ to be set. The exact comparison with 1.0f works because the callers pass the
// literals 0.9f and 1.0f, with no arithmetic in between.
void StoreLayer::addCloseButton(float pressedScale) {
    auto close = frameButton("btn_close.png", pressedScale, [this](Ref* sender) { onClose(sender); },
                             pressedScale == 1.0f ? "btn_close.png" : "");
    close->setPosition(at(background_, 0.88f, 0.9f));
    closeButton_ = close.get();
    auto menu = Menu::create(close);
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu, 1);
}

void StoreLayer::buildShop() {
    auto background = Sprite::create(kShopBackground);
    background->setPosition(screenCentre());
    background_ = background.get();
    addChild(background);
    const Size b = background_->getContentSize();

    auto plate = frame("bg_title_store.png");
    addAt(background_, plate, 0.46f, 0.95f);
    addAt(plate, localFrame("title_store.png"), 0.55f, 0.5f);
    addCloseButton(0.9f);

    auto view = ScrollView::create();
    view->setDirection(ScrollView::Direction::VERTICAL);
    // The window covers the background from 0.13 to 0.81 of its height, while the inner container
    // is as tall as the whole background, so 0.32 of that height can be scrolled.
    view->setContentSize(Size(b.width, 0.68f * b.height));
    view->setInnerContainerSize(b);
    view->setBounceEnabled(true);
    view->setPosition(0, 0.13f * b.height);
    scrollView_ = view.get();
    background_->addChild(view);
    // Rows share the full inner height. If it were 900, each row would take 180 and their top
    // edges would lie at 900, 720, 540, 360 and 180, with pack 0 uppermost.
    const float rowHeight = b.height / kPackCount;
    for (int index = 0; index < kPackCount; ++index) {
        auto banner = StoreBanner::create();
        // This class has its own kPackCount; if it grew beyond the banner's, setInfo() would leave
        // the extra rows blank.
        banner->setInfo(index);
        banner->setPosition(0.525f * b.width, b.height - static_cast<float>(index) * rowHeight);
        // The list only points at the banners; the scroll view owns them as its children.
        banners_.push_back(banner.get());
        view->addChild(banner, kBannerZ);
    }
}

// Leaves banners_ empty and scrollView_ null, so code that uses getScrollView() has to allow for
// null on such a host.
void StoreLayer::buildShortOfCoinsNotice() {
    auto background = Sprite::create(kNoticeBackground);
    background->setPosition(screenCentre());
    background_ = background.get();
    addChild(background);
    addCloseButton(1.0f);
    auto notice = text(KivTextManager::getStringByName("not_enough_gold"), 50, Color3B{238, 62, 57});
    notice->setWidth(0.8f * background_->getContentSize().width);
    notice->setHorizontalAlignment(TextHAlignment::CENTER);
    addAt(background_, notice, 0.5f, 0.62f);
    // Nothing to buy here: say where coins come from instead.
    auto hint = text(KivTextManager::getStringByName("not_enough_gold_hint"), 30, Color3B{92, 51, 23});
    hint->setWidth(0.8f * background_->getContentSize().width);
    hint->setHorizontalAlignment(TextHAlignment::CENTER);
    addAt(background_, hint, 0.5f, 0.36f);
}

void StoreLayer::onClose(Ref*) {
    playButtonSound();
    // Comes last, since dropping out of the parent may destroy this layer.
    removeFromParent();
}

void StoreLayer::keyBackHandler() { onClose(this); }
