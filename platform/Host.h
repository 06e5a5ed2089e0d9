#pragma once
// Host: the services of the application that hosts the game (store billing, toasts, dialogs,
// web pages, sharing, advertisements, channel and version). One virtual method per service;
// each default answers what the game assumes when the host lacks the service, so a host
// overrides only what it really offers. Results of user actions come back later through
// HostCallbacks.
//
//   JniHost        the phone host, over JNI (platform/jni/)
//   DesktopHost    the desktop executable
//   RecordingHost  tests: records every call, answers what the test scripted

#include <functional>
#include <string>

class Host {
public:
    static constexpr const char* kDefaultAppVersion = "1.0.0";
    static constexpr const char* kDefaultChannelId = "kivan";

    virtual ~Host() = default;

    // Starts buying store item `index`; success arrives through HostCallbacks::purchaseSuccess.
    virtual void purchaseItemByIndex(int index) { (void)index; }
    virtual std::string getAppVersion() { return kDefaultAppVersion; }
    virtual void showCommentDialog(const std::string& text) { (void)text; }
    virtual void showShareDialog(const std::string& text) { (void)text; }
    virtual void simpleShareGame() {}
    virtual void showToast(const std::string& message) { (void)message; }
    virtual void openWebUrl(const std::string& url) { (void)url; }
    virtual void showWebDialog(const std::string& message, const std::string& url, bool forced) {
        (void)message, (void)url, (void)forced;
    }
    virtual void viewAppInStore() {}
    // The host's quit confirmation.
    virtual void showExitView() {}
    // Whether coin purchases are offered.
    virtual bool isShowStore() { return false; }
    // Whether WeChat link sharing is available.
    virtual bool isSupportWX() { return false; }
    // scene 1 = a chat, 2 = the timeline; the outcome arrives through HostCallbacks::wxShareEnd.
    virtual void shareAppLinkToWX(const std::string& url, const std::string& title,
                                  const std::string& description, int scene) {
        (void)url, (void)title, (void)description, (void)scene;
    }
    virtual void loadInterstitial(int adShowType) { (void)adShowType; }
    // True when an advertisement was shown (the game then gives its reward).
    virtual bool showInterstitial(int adShowType) { (void)adShowType; return false; }
    // Runs `then` once the advertisement just shown is off the screen: at once where the host's
    // advertisement covers the game by itself (a phone's), later where the game draws it.
    virtual void afterAdvertisement(std::function<void()> then) {
        if (then) then();
    }
    virtual std::string getChannelId() { return kDefaultChannelId; }

    // The host the game talks to; a built-in one answering the defaults when none was set.
    static Host* current();
    // Does not take ownership: the owner keeps `host` alive while it is current and sets
    // null (back to the built-in default) before destroying it.
    static void setCurrent(Host* host);
};
