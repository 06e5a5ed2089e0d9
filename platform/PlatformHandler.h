#pragma once
// PlatformHandler: the game's own calls to the host (store page, exit dialog, WeChat sharing,
// full-screen advertisements, channel) and the channel's menu-button switches.

#include <functional>
#include <string>

class PlatformHandler {
public:
    static void viewAppInStore();
    static void showExitView();
    static bool isShowStore();
    static bool isSupportWX();
    // scene 1 = a WeChat chat, 2 = the timeline.
    static void shareAppLinkToWX(const std::string& url, const std::string& title,
                                 const std::string& description, int scene);
    // With the channel's ad show type.
    static void loadInterstitial();
    // True when an advertisement was shown.
    static bool showInterstitial();
    // Runs `then` once the advertisement just shown has left the screen.
    static void afterAdvertisement(std::function<void()> then);
    // "kivan" when the host has none.
    static std::string getChannelId();

    // Channel settings; no host call.
    static bool isShowMoreGameBtn();
    static bool isShowFreeGoldBtn();
    static bool isShowShareBtn();
    static bool isShowCommentBtn();
    // Never shown.
    static bool isShowLeaderboardBtn();
    // Opens the channel's more-games page.
    static void showMoreGame();
};
