/*
 * Shows house full-screen ads in rotation, passing over those whose picture is not on disk yet.
 * KivConfigManager takes the URLs from getAllAdImgUrl and downloads them; finished downloads are
 * not reported here, since showKivInterstitial asks the records through checkReadyStatus when an
 * ad is wanted.
 */
#include "config/KivInterstitialManager.h"

#include "config/KivConfigUtils.h"
#include "config/KivInterstitialNode.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

const char* const data_intes_ad_index = "kivins4tsiti_uuddex934";

namespace {
eng::Ptr<KivInterstitialManager> g_instance;
} // namespace

void KivInterstitialData::setDataByJsonValue(const rapidjson::Value& element) {
    ConfigJson::readUrl(element, "ad_img_url", imgUrl_);
    ConfigJson::readUrl(element, "click_url", clickUrl_);
}

// The test for an empty URL is needed because isImgDownloaded answers true for one.
bool KivInterstitialData::checkReadyStatus() {
    // Without a picture there is nothing to show.
    if (!ready_) ready_ = !imgUrl_.empty() && KivConfigUtils::isImgDownloaded(imgUrl_);
    return ready_;
}

KivInterstitialManager* KivInterstitialManager::getInstance() {
    if (!g_instance) {
        g_instance = eng::Ptr<KivInterstitialManager>(new KivInterstitialManager());
        g_instance->readData();
    }
    return g_instance.get();
}

void KivInterstitialManager::releaseInstance() { g_instance = nullptr; }

KivInterstitialManager::KivInterstitialManager() : KivRotatingAdManager(data_intes_ad_index) {}

void KivInterstitialManager::setDataByJsonValue(const rapidjson::Value& doc) {
    readSection(doc, "kiv_insterstitial_ad", ads_);
}

std::vector<std::string> KivInterstitialManager::getAllAdImgUrl() const {
    std::vector<std::string> urls;
    if (!enabled_) return urls;
    for (const auto& ad : ads_)
        if (!ad->getAdImgUrl().empty()) urls.push_back(ad->getAdImgUrl());
    return urls;
}

bool KivInterstitialManager::showKivInterstitial() {
    if (!mayShow(ads_.size())) return false;
    int count = static_cast<int>(ads_.size());
    int start = ((currentIndex_ % count) + count) % count;
    int taken = -1;
    // Goes once round from the stored turn: with three ads and start 2 the order is 2, 0, 1. The
    // first ready one ends the loop; -1 afterwards means none was.
    for (int i = 0; i < count && taken < 0; ++i) {
        int index = (start + i) % count;
        if (ads_[static_cast<size_t>(index)]->checkReadyStatus()) taken = index;
    }
    if (taken < 0) return false;
    const KivInterstitialData& ad = *ads_[static_cast<size_t>(taken)];
    eng::Ptr<KivInterstitialNode> node =
        KivInterstitialNode::createWithArguments(KivConfigUtils::getAdImgPath(ad.getAdImgUrl()), ad.getClickUrl());
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    bool shown = node && scene;
    if (shown) scene->addChild(node, kZOrder);
    // Counts from the ad taken, not from start, and runs even when the node or the scene was
    // missing, so an ad that could not be shown does not hold the turn.
    advancePast(taken, ads_.size());
    return shown;
}
