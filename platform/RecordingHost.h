#pragma once
// RecordingHost: the host of tests. It records every call in order and answers what the test
// scripted (the defaults of Host until then). Purchases do not complete by themselves: the
// test decides with completePurchase(), as a real store would call back later.

#include "platform/Host.h"

#include <string>
#include <vector>

class RecordingHost : public Host {
public:
    struct Call {
        std::string method;             // the Host method's name, e.g. "showToast"
        std::vector<std::string> args;  // arguments as text (numbers in decimal, bools 0/1)
    };

    // --- what the game asked -----------------------------------------------------------------
    const std::vector<Call>& calls() const { return calls_; }
    // Number of calls of `method`.
    int count(const std::string& method) const;
    // Messages of every showToast, in order; the last one, "" when none.
    std::vector<std::string> toasts() const;
    std::string lastToast() const;
    // Indices passed to purchaseItemByIndex, in order.
    std::vector<int> purchases() const;
    void clear() { calls_.clear(); }

    // --- scripted answers ----------------------------------------------------------------------
    void setAppVersion(const std::string& version) { appVersion_ = version; }
    void setChannelId(const std::string& channel) { channelId_ = channel; }
    void setShowStore(bool on) { showStore_ = on; }
    void setSupportWX(bool on) { supportWX_ = on; }
    // What showInterstitial answers (a rewarded advertisement that was shown, or not).
    void setInterstitialResult(bool shown) { interstitialResult_ = shown; }

    // --- the host's reports, as the real host would send them --------------------------------
    void completePurchase(int index);
    void finishComment();
    bool requestShareGame();
    void finishShare();
    void finishWxShare(bool success);

    // --- Host ----------------------------------------------------------------------------------
    void purchaseItemByIndex(int index) override;
    std::string getAppVersion() override;
    void showCommentDialog(const std::string& text) override;
    void showShareDialog(const std::string& text) override;
    void simpleShareGame() override;
    void showToast(const std::string& message) override;
    void openWebUrl(const std::string& url) override;
    void showWebDialog(const std::string& message, const std::string& url, bool forced) override;
    void viewAppInStore() override;
    void showExitView() override;
    bool isShowStore() override;
    bool isSupportWX() override;
    void shareAppLinkToWX(const std::string& url, const std::string& title,
                          const std::string& description, int scene) override;
    void loadInterstitial(int adShowType) override;
    bool showInterstitial(int adShowType) override;
    std::string getChannelId() override;

private:
    void record(const char* method, std::vector<std::string> args = {});

    std::vector<Call> calls_;
    std::string appVersion_ = kDefaultAppVersion;
    std::string channelId_ = kDefaultChannelId;
    bool showStore_ = false;
    bool supportWX_ = false;
    bool interstitialResult_ = false;
};
