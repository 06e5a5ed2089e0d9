#pragma once
// JniHost: the phone host, reached through JNI static methods of its two classes. A method the
// host lacks (or one that throws) gives Host's default. Needs the VM kept by JNI_OnLoad.

#include "platform/Host.h"

class JniHost : public Host {
public:
    static constexpr const char* kPlatformClass = "com/kivan/plumo/KivPlatformHandler";
    static constexpr const char* kActivityClass = "com/kivan/bubble/AppActivity";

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
};
