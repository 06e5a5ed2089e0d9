/*
 * Logs host calls in one ordered list instead of acting on them, and answers those with a result
 * from preset fields. The query methods search that list by method name. Nothing completes by
 * itself: a test sends the outcome through the completion methods, which enter the game through
 * HostCallbacks as a real host does.
 */
#include "platform/RecordingHost.h"

#include "platform/HostCallbacks.h"

#include <algorithm>
#include <cstdlib>

namespace {
std::string flag(bool on) { return on ? "1" : "0"; }
} // namespace

void RecordingHost::record(const char* method, std::vector<std::string> args) {
    // Arguments are kept as text in parameter order, so one record type fits every method.
    calls_.push_back(Call{method, std::move(args)});
}

int RecordingHost::count(const std::string& method) const {
    // Names are compared exactly, so a misspelt one counts as 0 and raises no error.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& c) { return c.method == method; }));
}

std::vector<std::string> RecordingHost::toasts() const {
    // Oldest first. Taking argument 0 works because showToast records exactly one.
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.method == "showToast") out.push_back(c.args.at(0));
    return out;
}

std::string RecordingHost::lastToast() const {
    std::vector<std::string> all = toasts();
    // No toast and an empty toast look the same here; count("showToast") tells them apart.
    return all.empty() ? std::string() : all.back();
}

std::vector<int> RecordingHost::purchases() const {
    // Turns the recorded text back into numbers: a purchase of item 3 is stored as "3" and read as
    // 3.
    std::vector<int> out;
    for (const Call& c : calls_)
        if (c.method == "purchaseItemByIndex") out.push_back(std::atoi(c.args.at(0).c_str()));
    return out;
}

// Needs no recorded purchase before it, so a test can report any index at any time.
void RecordingHost::completePurchase(int index) { HostCallbacks::purchaseSuccess(index); }
void RecordingHost::finishComment() { HostCallbacks::commentEnd(); }
bool RecordingHost::requestShareGame() { return HostCallbacks::shareGame(); }
void RecordingHost::finishShare() { HostCallbacks::shareEnd(); }
void RecordingHost::finishWxShare(bool success) { HostCallbacks::wxShareEnd(success); }

void RecordingHost::purchaseItemByIndex(int index) { record("purchaseItemByIndex", {std::to_string(index)}); }
// Questions are recorded like actions, so count also shows how often the game asked.
std::string RecordingHost::getAppVersion() { record("getAppVersion"); return appVersion_; }
void RecordingHost::showCommentDialog(const std::string& text) { record("showCommentDialog", {text}); }
void RecordingHost::showShareDialog(const std::string& text) { record("showShareDialog", {text}); }
void RecordingHost::simpleShareGame() { record("simpleShareGame"); }
void RecordingHost::showToast(const std::string& message) { record("showToast", {message}); }
void RecordingHost::openWebUrl(const std::string& url) { record("openWebUrl", {url}); }

void RecordingHost::showWebDialog(const std::string& message, const std::string& url, bool forced) {
    // The arguments sit at 0, 1 and 2, with forced stored as "1" or "0".
    record("showWebDialog", {message, url, flag(forced)});
}

void RecordingHost::viewAppInStore() { record("viewAppInStore"); }
void RecordingHost::showExitView() { record("showExitView"); }
bool RecordingHost::isShowStore() { record("isShowStore"); return showStore_; }
bool RecordingHost::isSupportWX() { record("isSupportWX"); return supportWX_; }

void RecordingHost::shareAppLinkToWX(const std::string& url, const std::string& title,
                                     const std::string& description, int scene) {
    record("shareAppLinkToWX", {url, title, description, std::to_string(scene)});
}

void RecordingHost::loadInterstitial(int adShowType) { record("loadInterstitial", {std::to_string(adShowType)}); }

bool RecordingHost::showInterstitial(int adShowType) {
    // Recorded whatever the preset answer is, so refused advertisements are counted too.
    record("showInterstitial", {std::to_string(adShowType)});
    return interstitialResult_;
}

std::string RecordingHost::getChannelId() { record("getChannelId"); return channelId_; }
