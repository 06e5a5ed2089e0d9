/*
 * Fetches the configuration document, spreads its sections over the data objects and managers, and
 * acts on the result. An answer is parsed, applied first in general and then for the channel, cut
 * down by review mode, and followed by the picture downloads. Separately, the game count and the
 * last answered keys are loaded from the store and decide whether a rating or share prompt
 * appears; the host's reports write those keys back. Requests call back into the instance, so
 * destroying it cancels them.
 */
#include "config/KivConfigManager.h"

#include "config/ConfigJson.h"
#include "config/KivAdImgCheck.h"
#include "config/KivBtnAdManager.h"
#include "config/KivChannelData.h"
#include "config/KivCommentData.h"
#include "config/KivConfigUtils.h"
#include "config/KivDialogAdManager.h"
#include "config/KivInterstitialManager.h"
#include "config/KivShareData.h"
#include "config/KivUpdateData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"

#include <algorithm>

// These strings name values already in players' stores. With a changed string readData would find
// nothing: the count would restart at 0 and answered prompts would come up again.
const char* const data_last_comment_key = "kivkeycomment160906";
const char* const data_last_share_key = "kivkeyshare160906";
const char* const data_game_count_key = "kivgamecdkaljfa160907";

namespace {
// Never destroyed at exit: its destructor cancels transfers through the HTTP client, whose own
// static may already be gone by then. releaseInstance() frees it in order.
eng::Ptr<KivConfigManager>& g_instance = *new eng::Ptr<KivConfigManager>();
// Kept outside the instance, so time-outs set before the first getInstance() or after a release
// still hold for later requests.
double g_connectTimeout = KivConfigManager::kConnectTimeoutSeconds;
double g_transferTimeout = KivConfigManager::kTransferTimeoutSeconds;

constexpr const char* kConfigTag = "kiv_config";
constexpr const char* kImgTag = "kiv_ad_img";
constexpr const char* kNoKey = "nil";
constexpr const char* kReviewChannel = "google";

// The tag is what the destructor cancels by, so a request sent under another tag would outlive the
// manager. maxBytes caps the body, with a separate limit for the document and for pictures.
eng::HttpRequest makeRequest(const std::string& url, const char* tag, size_t maxBytes) {
    eng::HttpRequest request;
    request.url = url;
    request.tag = tag;
    request.connectTimeout = g_connectTimeout;
    request.timeout = g_transferTimeout;
    request.maxBodyBytes = maxBytes;
    return request;
}
} // namespace

KivConfigManager* KivConfigManager::getInstance() {
    if (!g_instance) {
        g_instance = eng::Ptr<KivConfigManager>(new KivConfigManager());
        // Must come before addGameCount(), which saves all three values: without it the stored
        // count would be overwritten with 1 and both keys with "nil".
        g_instance->readData();
        g_instance->addGameCount();
        // A stand-in link installed first (a test's channel switches) keeps its place.
        if (!ConfigLink::hasCurrent()) ConfigLink::setCurrent(g_instance.get());
    }
    return g_instance.get();
}

void KivConfigManager::releaseInstance() { g_instance = nullptr; }

void KivConfigManager::setRequestTimeouts(double connectSeconds, double transferSeconds) {
    g_connectTimeout = connectSeconds;
    g_transferTimeout = transferSeconds;
}

KivConfigManager::KivConfigManager()
    : comment_(KivCommentData::create()), share_(KivShareData::create()), update_(KivUpdateData::create()) {}

KivConfigManager::~KivConfigManager() {
    // Clears the link only when it is this object; a link installed by someone else stays in
    // place.
    if (ConfigLink::current() == this) ConfigLink::setCurrent(nullptr);
    // Answers still on their way must not reach a manager that is gone.
    if (sentRequests_) {
        // Both callbacks hold a plain `this`, which cancelling keeps from being used after
        // destruction. The flag spares the HTTP client when nothing was ever sent.
        eng::HttpClient::getInstance()->cancel(kConfigTag);
        eng::HttpClient::getInstance()->cancel(kImgTag);
    }
}

// --- store -----------------------------------------------------------------------------------

void KivConfigManager::readData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    lastCommentKey_ = store->getStringForKey(data_last_comment_key, kNoKey);
    lastShareKey_ = store->getStringForKey(data_last_share_key, kNoKey);
    gameCount_ = store->getIntegerForKey(data_game_count_key, 0);
}

void KivConfigManager::saveData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setStringForKey(data_last_comment_key, lastCommentKey_);
    store->setStringForKey(data_last_share_key, lastShareKey_);
    store->setIntegerForKey(data_game_count_key, gameCount_);
    store->flush();
}

void KivConfigManager::addGameCount() {
    // A damaged store may hold any count; it stops growing rather than wrapping round.
    if (gameCount_ < 0x7fffffff) ++gameCount_;
    saveData();
}

// --- the document ----------------------------------------------------------------------------

void KivConfigManager::initWithConfigUrl(const std::string& url) {
    // A URL already asked for is not fetched again, even if its fetch failed.
    if (url == configUrl_) return;
    configUrl_ = url;
    if (loading_) return;
    loading_ = true;
    sentRequests_ = true;
    eng::HttpRequest request = makeRequest(url, kConfigTag, ConfigJson::kMaxDocumentBytes);
    request.callback = [this](const eng::HttpResponse& response) { onConfigLoaded(response); };
    eng::HttpClient::getInstance()->send(std::move(request));
}

void KivConfigManager::onConfigLoaded(const eng::HttpResponse& response) {
    // Cleared before any check, so a failed or unreadable answer does not block a later fetch from
    // another URL. In those cases the values already in force stay.
    loading_ = false;
    if (!response.ok) return;
    rapidjson::Document doc;
    if (!ConfigJson::parseDocument(response.body, doc)) return;
    // A named local, so it lives until the function returns and spans both applyConfig calls.
    const ConfigJson::DocumentUrl linksFrom(configUrl_);
    // The general part goes first and the object named after the channel id second, so the
    // channel's values win. For example, in a section read by readSection, a channel that gives
    // only "is_ad_enable" keeps the general "ad_list", while one that gives its own list replaces
    // it.
    applyConfig(doc);
    if (const rapidjson::Value* channel = ConfigJson::findObject(doc, PlatformHandler::getChannelId().c_str()))
        applyConfig(*channel);
    // Runs after both passes, since either could switch things on again, and before the downloads,
    // so button advertisements that were switched off contribute no pictures.
    applyReviewMode();
    downloadAdImages();
}

void KivConfigManager::applyConfig(const rapidjson::Value& object) {
    comment_->setDataByJsonValue(object);
    share_->setDataByJsonValue(object);
    update_->setDataByJsonValue(object);
    KivChannelData::getInstance()->setDataByJsonValue(object);
    KivDialogAdManager::getInstance()->setDataByJsonValue(object);
    KivBtnAdManager::getInstance()->setDataByJsonValue(object);
    KivInterstitialManager::getInstance()->setDataByJsonValue(object);
}

void KivConfigManager::applyReviewMode() {
    KivChannelData* channel = KivChannelData::getInstance();
    // Equality is that of compareVersions: an in-review version of "1.0.x" also matches app
    // version "1.0.3", because the unreadable part is skipped. An empty in-review version gives 1
    // and so matches no app version.
    if (KivConfigUtils::compareVersions(channel->getInReviewVersion(), KivPlatformHandler::getAppVersion()) == 0) {
        comment_->setAppIsInReview(true);
        share_->setAppIsInReview(true);
        update_->setAppIsInReview(true);
        channel->setAppIsInReview(true);
        KivDialogAdManager::getInstance()->setAppIsInReview(true);
        KivBtnAdManager::getInstance()->setAppIsInReview(true);
        KivInterstitialManager::getInstance()->setAppIsInReview(true);
    }
    // On this channel the prompts and their buttons are off whatever the version says; the update
    // offer and the advertisements are not touched here.
    if (PlatformHandler::getChannelId() == kReviewChannel) {
        comment_->setAppIsInReview(true);
        share_->setAppIsInReview(true);
        channel->setAppIsInReview(true);
    }
}

void KivConfigManager::downloadAdImages() {
    for (const std::string& url : KivBtnAdManager::getInstance()->getAllAdImgUrl()) downloadImg(url);
    for (const std::string& url : KivInterstitialManager::getInstance()->getAllAdImgUrl()) downloadImg(url);
    // Pictures already on disk start no download and so bring no callback. This call is what makes
    // their advertisements ready.
    KivBtnAdManager::getInstance()->checkAdReadyStatus();
}

// --- prompts ---------------------------------------------------------------------------------

bool KivConfigManager::gameOverAndCheck() {
    // Counted first, so the due checks below see the level just finished.
    addGameCount();
    // At most one prompt per level: when the rating is shown, the share check is not run at all.
    return checkComment() || checkShare();
}

bool KivConfigManager::checkComment() {
    return checkPrompt(comment_.get(), lastCommentKey_, KivPlatformHandler::showCommentDialog);
}

bool KivConfigManager::checkShare() {
    return checkPrompt(share_.get(), lastShareKey_, KivPlatformHandler::showShareDialog);
}

// Showing a prompt does not mark it answered. Only commentEnd and shareEnd store the key, so until
// the host reports back the prompt returns at the next due count. A new key in the document makes
// an answered prompt eligible again.
bool KivConfigManager::checkPrompt(const KivPromptData* prompt, const std::string& answeredKey,
                                   void (*show)(const std::string&)) {
    // Not when switched off, nor when the player already answered under this key.
    if (!prompt || !prompt->getIsEnable() || prompt->getKey() == answeredKey) return false;
    if (!prompt->isDueAtGameCount(gameCount_)) return false;
    show(prompt->getInfo());
    return true;
}

bool KivConfigManager::checkUpgrade() {
    if (!update_->getIsUpdateEnable()) return false;
    // Only a strictly newer version is offered: "1.2.0" against app version "1.1.9" gives 1 and is
    // offered, while equal versions give 0 and are not.
    if (KivConfigUtils::compareVersions(update_->getUpdateVersion(), KivPlatformHandler::getAppVersion()) <= 0)
        return false;
    KivPlatformHandler::showWebDialog(update_->getUpdateMsg(), update_->getUpdateUrl(), update_->getIsForceUpdate());
    return true;
}

void KivConfigManager::commentEnd() {
    // Paid once per key: the rate button of the settings reaches the host's rating flow too.
    bool firstUnderKey = comment_->getKey() != lastCommentKey_;
    // firstUnderKey has to be worked out before lastCommentKey_ is overwritten below, or no rating
    // would ever be paid.
    if (firstUnderKey && extraRewardCallback_) extraRewardCallback_(comment_->getReward());
    lastCommentKey_ = comment_->getKey();
    saveData();
}

bool KivConfigManager::shareGame() {
    // False tells the caller that no share was started, because no callback is set.
    if (!shareCallback_) return false;
    shareCallback_();
    return true;
}

void KivConfigManager::shareEnd(bool reward) {
    bool firstUnderKey = share_->getKey() != lastShareKey_;
    if (reward && firstUnderKey && extraRewardCallback_) extraRewardCallback_(share_->getReward());
    // The key is stored with or without a reward, so checkShare stays quiet until the document
    // names another key.
    lastShareKey_ = share_->getKey();
    saveData();
}

// --- pictures --------------------------------------------------------------------------------

void KivConfigManager::downloadImg(const std::string& url) {
    // An advertisement may lack a picture, such as a button's pressed one; that is not worth a log
    // line.
    if (url.empty()) return;
    if (KivConfigUtils::parseFileNameFromUrl(url).empty() || !KivConfigUtils::isWebUrl(url)) {
        eng::log("house ad: picture URL without a plain file name skipped: %s", url.c_str());
        return;
    }
    if (KivConfigUtils::isImgDownloaded(url)) {
        eng::log("图片已经下载完成：%s", url.c_str());
        return;
    }
    // The same URL can come up twice, for instance as both the normal and the pressed picture. One
    // request serves both.
    if (std::find(imgUrlsInFlight_.begin(), imgUrlsInFlight_.end(), url) != imgUrlsInFlight_.end()) {
        eng::log("正在下载中的图片-----%s", url.c_str());
        return;
    }
    imgUrlsInFlight_.push_back(url);
    sentRequests_ = true;
    eng::HttpRequest request = makeRequest(url, kImgTag, KivAdImgCheck::kMaxBytes);
    // Captures `url` by value, as the caller's string may be gone when the answer arrives.
    request.callback = [this, url](const eng::HttpResponse& response) { onDownloadImgCallback(url, response); };
    eng::HttpClient::getInstance()->send(std::move(request));
    eng::log("下载图片------>%s", url.c_str());
}

void KivConfigManager::onDownloadImgCallback(const std::string& url, const eng::HttpResponse& response) {
    // Done for failed answers too, otherwise the URL would count as in flight for good and could
    // not be requested again. `url` is the callback's own copy, so shifting the vector's elements
    // does not change it.
    imgUrlsInFlight_.erase(std::remove(imgUrlsInFlight_.begin(), imgUrlsInFlight_.end(), url), imgUrlsInFlight_.end());
    if (!response.ok) return;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->createDirectory(KivConfigUtils::getAdImgDir())) return;
    std::string path = KivConfigUtils::getAdImgPath(url);
    if (path.empty() || response.body.empty()) return;
    // Checked before writing, because isImgDownloaded asks only whether the file exists: a bad
    // file on disk would pass for a finished download.
    if (!KivAdImgCheck::isAcceptable(response.body)) {
        eng::log("house ad: %s is not a picture that can be shown; not kept", url.c_str());
        return;
    }
    // Written under a temporary name and renamed: a picture is on disk whole or not at all.
    if (!files->writeStringToFile(response.body, path)) return;
    // Each picture may be the last one an advertisement waits for: with a normal and a pressed
    // picture, the first arrival leaves it unready and the second completes it.
    KivBtnAdManager::getInstance()->checkAdReadyStatus();
}

// --- ConfigLink ------------------------------------------------------------------------------

int KivConfigManager::getAdShowType() { return KivChannelData::getInstance()->getAdShowType(); }
// These getters read the channel data on each call, so the host sees a newly applied document
// without being told.
bool KivConfigManager::getIsShowMoreGameBtn() { return KivChannelData::getInstance()->getIsShowMoreGameBtn(); }
std::string KivConfigManager::getMoreGameUrl() { return KivChannelData::getInstance()->getMoreGameUrl(); }
bool KivConfigManager::getIsShowCommentBtn() { return KivChannelData::getInstance()->getIsShowCommentBtn(); }
bool KivConfigManager::getIsShowShareBtn() { return KivChannelData::getInstance()->getIsShowShareBtn(); }
bool KivConfigManager::getIsShowFreeGoldBtn() { return KivChannelData::getInstance()->getIsShowFreeGoldBtn(); }
int KivConfigManager::getShareRewardCount() { return share_->getReward(); }
