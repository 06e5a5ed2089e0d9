#pragma once
// EmbedHost: the game's Host over the callbacks table a host gave at create. An entry the host
// left null answers what the fallback answers: Host's defaults, or with builtin services the
// desktop's on-screen stand-ins (toasts, the advertisement panel, the exit confirm, the
// web-page dialog). Strings cross as NUL-terminated UTF-8, valid only during the call.

#include "embed/bubble_embed.h"
#include "platform/Host.h"

#include <memory>

class EmbedHost : public Host {
public:
    EmbedHost(const bubble_host_callbacks* callbacks, bool builtinServices, bool sandboxStore);
    ~EmbedHost() override;
    EmbedHost(const EmbedHost&) = delete;
    EmbedHost& operator=(const EmbedHost&) = delete;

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
    void shareAppLinkToWX(const std::string& url, const std::string& title, const std::string& description,
                          int scene) override;
    void loadInterstitial(int adShowType) override;
    bool showInterstitial(int adShowType) override;
    std::string getChannelId() override;

private:
    // Asks a string-writing entry; `fallback` when it is null or declined.
    using StringEntry = int (*)(void*, char*, int);
    std::string askString(StringEntry entry, const std::string& fallback);

    bubble_host_callbacks table_{};
    std::unique_ptr<Host> fallback_;
};
