/*
 * Carries out the host services with the engine's own scene and scheduler. Toasts and
 * advertisements are nodes that showOverlay lays over the running scene, while delayed results are
 * timers registered on the host, so they survive a scene change and end with the host.
 * showInterstitial raises a flag that makes afterAdvertisement queue its callers until the timer
 * clears it, so the advertisement must be shown before its follow-up is registered.
 */
#include "platform/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Scheduler.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
#include "platform/AdvertisementStandIn.h"
#include "platform/HostCallbacks.h"
#include "platform/ProgramLauncher.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kFont = "Arial";
constexpr int kOverlayZ = 10000;

// From outside a host's own methods: the host current by then says it.
void toastText(const std::string& key) { Host::current()->showToast(KivTextManager::getStringByName(key)); }

// The label wraps at 80% of the screen width, and the box adds 24 units on the left and right and
// 14 above and below: a text of 200 by 40 gets a box of 248 by 68. Returns null when the label
// cannot be made, which showOverlay ignores.
eng::Ptr<eng::Node> makeToast(const std::string& message) {
    eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    auto label = eng::Label::createWithSystemFont(message, kFont, 30, eng::Size(screen.width * 0.8f, 0),
                                                  eng::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    eng::Size text = label->getContentSize();
    auto box = eng::LayerColor::create(eng::Color4B(40, 40, 40, 200), text.width + 48, text.height + 28);
    box->setPosition(eng::Vec2((screen.width - box->getContentSize().width) / 2, screen.height * 0.18f));
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(eng::Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
    box->addChild(label);
    return box;
}

} // namespace

DesktopHost::DesktopHost() : DesktopHost(Settings{}) {}

DesktopHost::DesktopHost(Settings settings) : settings_(std::move(settings)), launcher_([](const std::vector<std::string>& argv) {
          // An opener that starts but finds no browser exits with a failure: the player is told.
          return launchDetached(argv, [] { toastText("desktop_no_browser"); });
      }) {}

// The advertisement timer captures `this`, so it must not fire after the host is gone. A sandbox
// purchase still waiting is dropped too and is never credited.
DesktopHost::~DesktopHost() { eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool DesktopHost::isOpenableUrl(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    if (url.size() == colon + 3) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

void DesktopHost::showOverlay(eng::Node* overlay, int tag, int zOrder, float seconds) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || !overlay) return;
    // Removing by tag first means a second toast replaces the first instead of covering it. The
    // closing timer belongs to the overlay, not to the tag, so an earlier toast's timer does not
    // aim at its successor.
    scene->removeChildByTag(tag);
    scene->addChild(overlay, zOrder, tag);
    overlay->scheduleOnce([overlay](float) { overlay->removeFromParent(); }, seconds, "close");
}

void DesktopHost::purchaseItemByIndex(int index) {
    if (!settings_.sandboxStore) {
        eng::log("store: purchases need --sandbox-store (item %d)", index);
        showToast(KivTextManager::getStringByName("store_unavailable"));
        return;
    }
    // Completes later, through the same report a real store sends.
    std::string key = "purchase" + std::to_string(++purchaseCount_);
    // The counter gives each purchase its own key ("purchase1", "purchase2"), so two started
    // within the half second are separate timers and each reports its own index.
    eng::Director::getInstance()->getScheduler()->schedule(
        [index](float) { HostCallbacks::purchaseSuccess(index); }, this, 0, 0, kSandboxPurchaseSeconds, false, key);
}

void DesktopHost::showCommentDialog(const std::string& text) {
    if (commentDialog_) commentDialog_(text);
    else showToast(text);
}
void DesktopHost::showShareDialog(const std::string& text) { showToast(text); }
void DesktopHost::simpleShareGame() { eng::log("share: not available on the desktop"); }

void DesktopHost::showToast(const std::string& message) {
    eng::log("toast: %s", message.c_str());
    eng::Ptr<eng::Node> toast = makeToast(message);
    showOverlay(toast.get(), kToastTag, kOverlayZ + 1, kToastSeconds);
}

void DesktopHost::openWebUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        eng::log("web: refused to open a URL that is not http or https");
        showToast(KivTextManager::getStringByName("desktop_bad_link"));
        return;
    }
    // The address is one element of the argument list, so characters such as & stay part of it.
    // False covers only a failed start; an opener that starts and then fails is reported by the
    // callback set in the constructor.
    if (!launcher_({"xdg-open", url})) {
        eng::log("web: could not start the browser");
        showToast(KivTextManager::getStringByName("desktop_no_browser"));
    }
}

void DesktopHost::showWebDialog(const std::string& message, const std::string& url, bool forced) {
    if (webDialog_) {
        webDialog_(message, url, forced);
        return;
    }
    eng::log("web: dialog offers %s", url.c_str());
    showToast(message);
}

void DesktopHost::viewAppInStore() {
    eng::log("store: no app store page on the desktop");
    showToast(KivTextManager::getStringByName("desktop_no_store"));
}
void DesktopHost::showExitView() {
    if (exitConfirm_) {
        exitConfirm_();
    } else {
        eng::Director::getInstance()->end();
    }
}

void DesktopHost::loadInterstitial(int adShowType) {
    (void)adShowType;
    // Its countdown and touches wait, as any node's, until it is on stage.
    if (!loadedAdvertisement_) loadedAdvertisement_ = AdvertisementStandIn::create(kAdvertisementSeconds);
}

bool DesktopHost::showInterstitial(int adShowType) {
    (void)adShowType;
    // Moving the panel out empties the member, so the next loadInterstitial builds a fresh one. If
    // none was loaded, it is built here.
    eng::Ptr<eng::Node> ad = std::move(loadedAdvertisement_);
    if (!ad) ad = AdvertisementStandIn::create(kAdvertisementSeconds);
    showOverlay(ad.get(), kAdvertisementTag, kOverlayZ, kAdvertisementSeconds);
    // Set even when no scene was running to show the panel, so queued callers still wait the full
    // time and are then run.
    advertisementShowing_ = true;
    // Held by the host, not by the panel: a scene change while it shows must not lose a reward.
    eng::Director::getInstance()->getScheduler()->schedule(
        [this](float) {
            // The panel's own closing timer has the same length, and which fires first should not
            // matter: removing it here makes sure it is gone before the callers run. After a scene
            // change there may be nothing left under the tag.
            if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
                scene->removeChildByTag(kAdvertisementTag);
            advertisementShowing_ = false;
            std::vector<std::function<void()>> waiting;
            // The flag is cleared and the list emptied before any caller runs. A caller may
            // therefore use afterAdvertisement and be run at once, or show another advertisement
            // and queue for it, without changing the vector being walked.
            waiting.swap(afterAdvertisement_);
            for (auto& then : waiting) then();
        },
        this, 0, 0, kAdvertisementSeconds, false, "advertisement");
    return true;
}

void DesktopHost::afterAdvertisement(std::function<void()> then) {
    if (!then) return;
    if (advertisementShowing_) afterAdvertisement_.push_back(std::move(then));
    else then();
}
