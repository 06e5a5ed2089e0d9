/*
 * Passes the game's requests on to two places, each looked up again on every call, so a replaced
 * host or configuration takes effect at once. Store, exit, WeChat, channel and advertisement calls
 * go to Host::current(), while the menu-button switches come from ConfigLink::current().
 * Advertisements need both: the configuration supplies the type and the host does the work. The
 * class keeps no state of its own.
 */
#include "platform/PlatformHandler.h"

#include "platform/ConfigLink.h"
#include "platform/Host.h"
#include "platform/KivPlatformHandler.h"

void PlatformHandler::viewAppInStore() { Host::current()->viewAppInStore(); }
void PlatformHandler::showExitView() { Host::current()->showExitView(); }
bool PlatformHandler::isShowStore() { return Host::current()->isShowStore(); }
bool PlatformHandler::isSupportWX() { return Host::current()->isSupportWX(); }

void PlatformHandler::shareAppLinkToWX(const std::string& url, const std::string& title,
                                       const std::string& description, int scene) {
    Host::current()->shareAppLinkToWX(url, title, description, scene);
}

void PlatformHandler::loadInterstitial() {
    Host::current()->loadInterstitial(ConfigLink::current()->getAdShowType());
}

// The type is read again here, not remembered from loadInterstitial(), so the two calls agree only
// while the configuration stays the same.
bool PlatformHandler::showInterstitial() {
    return Host::current()->showInterstitial(ConfigLink::current()->getAdShowType());
}

void PlatformHandler::afterAdvertisement(std::function<void()> then) {
    Host::current()->afterAdvertisement(std::move(then));
}

std::string PlatformHandler::getChannelId() { return Host::current()->getChannelId(); }

bool PlatformHandler::isShowMoreGameBtn() { return ConfigLink::current()->getIsShowMoreGameBtn(); }
bool PlatformHandler::isShowFreeGoldBtn() { return ConfigLink::current()->getIsShowFreeGoldBtn(); }
bool PlatformHandler::isShowShareBtn() { return ConfigLink::current()->getIsShowShareBtn(); }
bool PlatformHandler::isShowCommentBtn() { return ConfigLink::current()->getIsShowCommentBtn(); }
bool PlatformHandler::isShowLeaderboardBtn() { return false; }

void PlatformHandler::showMoreGame() {
    KivPlatformHandler::openWebUrl(ConfigLink::current()->getMoreGameUrl());
}
