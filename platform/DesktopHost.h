#pragma once
// DesktopHost: the host of the desktop executable. Toasts show on screen for 2 s (and go to
// the log); rewarded and full-screen advertisements are a 2-second labelled stand-in panel
// with a countdown (AdvertisementStandIn) that answers true, and what comes after it (the
// reward and its thank-you) waits until the panel is gone; purchases complete after a short
// delay only with the sandbox store (without it a purchase toasts that the store is not
// available and credits nothing); web pages open in the desktop's browser (http and https
// only, never through a shell); the exit view, web dialogs and the rating prompt show the panels
// the application installs — without them the exit view quits at once and a web dialog only
// toasts its message, never opening a page the player did not ask for. What the desktop lacks
// (an app store, a browser that starts, a link it may open) is said in a toast, not only logged.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "platform/Host.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

class DesktopHost : public Host {
public:
    static constexpr float kToastSeconds = 2.0f;
    static constexpr float kAdvertisementSeconds = 2.0f;
    static constexpr float kSandboxPurchaseSeconds = 0.5f;
    // Tags of the overlays in the running scene.
    static constexpr int kToastTag = 65400;
    static constexpr int kAdvertisementTag = 65401;

    struct Settings {
        bool sandboxStore = false;    // --sandbox-store
        std::string appVersion = BUBBLE_VERSION;
    };
    // Starts a program with these arguments (no shell); false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    // Shows a web offer the way showWebDialog describes it.
    using WebDialog = std::function<void(const std::string& message, const std::string& url, bool forced)>;
    // Shows the rating prompt with a button that rates (viewAppInStore) and one that closes.
    using CommentDialog = std::function<void(const std::string& message)>;

    DesktopHost();
    explicit DesktopHost(Settings settings);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Replaces the program starter (tests).
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // What the exit view shows: the game's own confirm panel, which the application installs
    // (this folder draws no game panels). Empty: the exit view quits at once.
    void setExitConfirm(std::function<void()> confirm) { exitConfirm_ = std::move(confirm); }
    // What showWebDialog shows: the game's own dialog, installed likewise.
    void setWebDialog(WebDialog dialog) { webDialog_ = std::move(dialog); }
    // What showCommentDialog shows, installed likewise; without it the prompt is only a toast.
    void setCommentDialog(CommentDialog dialog) { commentDialog_ = std::move(dialog); }
    // Whether openWebUrl hands `url` to the browser: http and https only.
    static bool isOpenableUrl(const std::string& url);

    void purchaseItemByIndex(int index) override;
    std::string getAppVersion() override { return settings_.appVersion; }
    void showCommentDialog(const std::string& text) override;
    void showShareDialog(const std::string& text) override;
    void simpleShareGame() override;
    void showToast(const std::string& message) override;
    void openWebUrl(const std::string& url) override;
    void showWebDialog(const std::string& message, const std::string& url, bool forced) override;
    void viewAppInStore() override;
    void showExitView() override;
    bool isShowStore() override { return settings_.sandboxStore; }
    // Builds the next stand-in now, so that showing it costs its frame nothing but the drawing.
    void loadInterstitial(int adShowType) override;
    bool showInterstitial(int adShowType) override;
    // The stand-in built ahead and not shown yet, or null (tests).
    const eng::Node* loadedAdvertisement() const { return loadedAdvertisement_.get(); }
    void afterAdvertisement(std::function<void()> then) override;

private:
    // Puts `overlay` on the running scene under `tag` (replacing one there) for `seconds`.
    void showOverlay(eng::Node* overlay, int tag, int zOrder, float seconds);

    Settings settings_;
    Launcher launcher_;
    std::function<void()> exitConfirm_;
    WebDialog webDialog_;
    CommentDialog commentDialog_;
    int purchaseCount_ = 0;
    bool advertisementShowing_ = false;
    eng::Ptr<eng::Node> loadedAdvertisement_; // off stage until shown
    std::vector<std::function<void()>> afterAdvertisement_;
};
