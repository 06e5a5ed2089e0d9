/*
 * Holds the button advertisement records, the index of the current one and the nodes that display
 * it. Records arrive from the document not ready, and become ready when a check finds their
 * pictures on disk. A change of index is passed on by calling updateBtnNode on each registered
 * node. A node can also call back into checkAdReadyStatus when the current record is not ready.
 */
#include "config/KivBtnAdManager.h"

#include "config/KivBtnAdNode.h"
#include "config/KivConfigUtils.h"

#include <algorithm>

namespace {
eng::Ptr<KivBtnAdManager> g_instance;
} // namespace

void KivBtnAdData::setDataByJsonValue(const rapidjson::Value& element) {
    ConfigJson::readUrl(element, "nor_ad_url", norUrl_);
    ConfigJson::readUrl(element, "dow_ad_url", dowUrl_);
    ConfigJson::readUrl(element, "click_url", clickUrl_);
}

bool KivBtnAdData::checkReadyStatus() {
    if (!ready_)
        ready_ = !norUrl_.empty() && KivConfigUtils::isImgDownloaded(norUrl_) && KivConfigUtils::isImgDownloaded(dowUrl_);
    return ready_;
}

KivBtnAdManager* KivBtnAdManager::getInstance() {
    if (!g_instance) g_instance = eng::Ptr<KivBtnAdManager>(new KivBtnAdManager());
    return g_instance.get();
}

// Drops the records and registrations held here; the next getInstance starts with an empty
// manager.
void KivBtnAdManager::releaseInstance() { g_instance = nullptr; }

void KivBtnAdManager::setDataByJsonValue(const rapidjson::Value& doc) { readSection(doc, "kiv_btn_ad", ads_); }

std::vector<std::string> KivBtnAdManager::getAllAdImgUrl() const {
    std::vector<std::string> urls;
    if (!enabled_) return urls;
    for (const auto& ad : ads_) {
        if (!ad->getNorImgUrl().empty()) urls.push_back(ad->getNorImgUrl());
        if (!ad->getDowImgUrl().empty()) urls.push_back(ad->getDowImgUrl());
    }
    return urls;
}

void KivBtnAdManager::checkAdReadyStatus() {
    if (ads_.empty()) return;
    // A new document may bring a shorter list while the index stays: index 5 with three records
    // becomes 0.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(ads_.size())) currentIndex_ = 0;
    if (ads_[static_cast<size_t>(currentIndex_)]->getIsAdReady()) return;
    for (size_t i = 0; i < ads_.size(); ++i) {
        // The lowest ready index wins: if record 0 is not ready but 1 and 2 are, 1 becomes
        // current. If none is ready, the index stays and no node is told.
        if (!ads_[i]->checkReadyStatus()) continue;
        currentIndex_ = static_cast<int>(i);
        updateBtnAdNodes();
        return;
    }
}

void KivBtnAdManager::updateBtnAdNodes() {
    // A node may unregister while it updates: walk a copy.
    std::vector<eng::Ptr<KivBtnAdNode>> nodes = nodes_;
    for (const auto& node : nodes) node->updateBtnNode();
}

KivBtnAdData* KivBtnAdManager::getBtnAdDataByIndex(int index) const {
    // Also answers the -1 that a node holds while it shows nothing.
    if (index < 0 || index >= static_cast<int>(ads_.size())) return nullptr;
    return ads_[static_cast<size_t>(index)].get();
}

void KivBtnAdManager::btnAdClicked() {
    if (ads_.empty()) return;
    // Wraps round: with three records, 2 is followed by 0. A single record is followed by itself
    // and stays current.
    int next = (currentIndex_ + 1) % static_cast<int>(ads_.size());
    // Only the immediate successor is tried; if it is not ready, the current record stays.
    if (next != currentIndex_ && ads_[static_cast<size_t>(next)]->checkReadyStatus()) currentIndex_ = next;
    updateBtnAdNodes();
}

void KivBtnAdManager::addBtnAdNode(KivBtnAdNode* node) {
    // A node registered twice would be updated twice for each change, so repeats are ignored.
    if (std::none_of(nodes_.begin(), nodes_.end(), [&](const auto& held) { return held.get() == node; }))
        nodes_.push_back(node);
}

void KivBtnAdManager::removeBtnAdNode(KivBtnAdNode* node) {
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [&](const auto& held) { return held.get() == node; }),
                 nodes_.end());
}
