/*
 * Routes each request of the game either to the host's C callback or, when that entry is null, to
 * a fallback Host. The choice is made entry by entry at each call, so a host may fill in just part
 * of the table. The fallback is built once in the constructor and always exists, which is why no
 * method checks it for null. String answers take a longer path through askString, since the host
 * writes them into a buffer lent to it.
 */
#include "embed/EmbedHost.h"

#include "platform/DesktopHost.h"
#include "screens/ExitConfirm.h"
#include "screens/WebDialog.h"

#include <cstring>

namespace {

// Room for a version or channel name; longer answers are cut by the host's own bound.
constexpr int kAnswerCapacity = 256;

// The two dialogs are set while the concrete type is still known, as the caller sees a plain Host.
// Without builtin services, sandboxStore has no effect.
std::unique_ptr<Host> makeFallback(bool builtinServices, bool sandboxStore) {
    if (!builtinServices) return std::make_unique<Host>();
    DesktopHost::Settings settings;
    settings.sandboxStore = sandboxStore;
    auto host = std::make_unique<DesktopHost>(settings);
    host->setExitConfirm(showExitConfirm);
    host->setWebDialog(showWebDialogPanel);
    return host;
}

} // namespace

EmbedHost::EmbedHost(const bubble_host_callbacks* callbacks, bool builtinServices, bool sandboxStore)
    : fallback_(makeFallback(builtinServices, sandboxStore)) {
    // The table is copied, so the caller's struct may go after construction, but its user pointer
    // must stay valid. With null callbacks all entries stay null and each request goes to the
    // fallback.
    if (callbacks) table_ = *callbacks;
}

EmbedHost::~EmbedHost() = default;

// A zero result from the entry means it declined, and whatever it wrote is dropped. An accepted
// answer ends at its first NUL and keeps at most 255 bytes.
std::string EmbedHost::askString(StringEntry entry, const std::string& fallback) {
    if (!entry) return fallback;
    char out[kAnswerCapacity];
    // Zeroed first, so an entry that accepts but writes nothing yields an empty string rather than
    // stray stack bytes.
    std::memset(out, 0, sizeof out);
    if (!entry(table_.user, out, kAnswerCapacity)) return fallback;
    out[kAnswerCapacity - 1] = '\0'; // a host that wrote to the brim still ends here
    return out;
}

void EmbedHost::purchaseItemByIndex(int index) {
    if (table_.purchase_item) table_.purchase_item(table_.user, index);
    else fallback_->purchaseItemByIndex(index);
}

// The fallback's answer is an argument, so it is fetched before the host is asked, even when the
// host then answers.
std::string EmbedHost::getAppVersion() { return askString(table_.app_version, fallback_->getAppVersion()); }

void EmbedHost::showCommentDialog(const std::string& text) {
    if (table_.show_comment_dialog) table_.show_comment_dialog(table_.user, text.c_str());
    else fallback_->showCommentDialog(text);
}

void EmbedHost::showShareDialog(const std::string& text) {
    if (table_.show_share_dialog) table_.show_share_dialog(table_.user, text.c_str());
    else fallback_->showShareDialog(text);
}

void EmbedHost::simpleShareGame() {
    if (table_.simple_share) table_.simple_share(table_.user);
    else fallback_->simpleShareGame();
}

void EmbedHost::showToast(const std::string& message) {
    if (table_.show_toast) table_.show_toast(table_.user, message.c_str());
    else fallback_->showToast(message);
}

void EmbedHost::openWebUrl(const std::string& url) {
    if (table_.open_web_url) table_.open_web_url(table_.user, url.c_str());
    else fallback_->openWebUrl(url);
}

void EmbedHost::showWebDialog(const std::string& message, const std::string& url, bool forced) {
    // The C interface carries the flag as an int, 1 for forced and 0 otherwise.
    if (table_.show_web_dialog) table_.show_web_dialog(table_.user, message.c_str(), url.c_str(), forced ? 1 : 0);
    else fallback_->showWebDialog(message, url, forced);
}

void EmbedHost::viewAppInStore() {
    if (table_.view_app_in_store) table_.view_app_in_store(table_.user);
    else fallback_->viewAppInStore();
}

void EmbedHost::showExitView() {
    if (table_.show_exit_view) table_.show_exit_view(table_.user);
    else fallback_->showExitView();
}

bool EmbedHost::isShowStore() {
    // Any nonzero answer counts as yes, so a host returning 2 is read as true.
    return table_.is_show_store ? table_.is_show_store(table_.user) != 0 : fallback_->isShowStore();
}

bool EmbedHost::isSupportWX() {
    return table_.is_support_wx ? table_.is_support_wx(table_.user) != 0 : fallback_->isSupportWX();
}

void EmbedHost::shareAppLinkToWX(const std::string& url, const std::string& title, const std::string& description,
                                 int scene) {
    if (table_.share_app_link_to_wx)
        table_.share_app_link_to_wx(table_.user, url.c_str(), title.c_str(), description.c_str(), scene);
    else fallback_->shareAppLinkToWX(url, title, description, scene);
}

void EmbedHost::loadInterstitial(int adShowType) {
    if (table_.load_interstitial) table_.load_interstitial(table_.user, adShowType);
    else fallback_->loadInterstitial(adShowType);
}

bool EmbedHost::showInterstitial(int adShowType) {
    return table_.show_interstitial ? table_.show_interstitial(table_.user, adShowType) != 0
                                    : fallback_->showInterstitial(adShowType);
}

std::string EmbedHost::getChannelId() { return askString(table_.channel_id, fallback_->getChannelId()); }
