/*
 * Shows house dialog ads in rotation. setDataByJsonValue fills the list through the base class,
 * and showKivDialogAd takes the ad at the stored turn, hands its message and link to the host and
 * moves the turn on.
 */
#include "config/KivDialogAdManager.h"

#include "platform/KivPlatformHandler.h"

const char* const data_dialog_ad_index = "kiv7ad8iudig_wieninxed";

namespace {
eng::Ptr<KivDialogAdManager> g_instance;
} // namespace

void KivDialogAdData::setDataByJsonValue(const rapidjson::Value& element) {
    ConfigJson::readLocalText(element, "ad_msg", msg_);
    ConfigJson::readUrl(element, "ad_url", url_);
}

KivDialogAdManager* KivDialogAdManager::getInstance() {
    if (!g_instance) {
        g_instance = eng::Ptr<KivDialogAdManager>(new KivDialogAdManager());
        g_instance->readData();
    }
    return g_instance.get();
}

void KivDialogAdManager::releaseInstance() { g_instance = nullptr; }

KivDialogAdManager::KivDialogAdManager() : KivRotatingAdManager(data_dialog_ad_index) {}

void KivDialogAdManager::setDataByJsonValue(const rapidjson::Value& doc) { readSection(doc, "kiv_dialog_ad", ads_); }

bool KivDialogAdManager::showKivDialogAd() {
    if (!mayShow(ads_.size())) return false;
    // With three ads a stored 7 gives 1 and a stored -1 gives 2; the second % count keeps a sum
    // such as 1 + 3 inside the list.
    int count = static_cast<int>(ads_.size());
    // The stored turn may be anything after a damaged store: fold it into the list.
    int taken = ((currentIndex_ % count) + count) % count;
    const KivDialogAdData& ad = *ads_[static_cast<size_t>(taken)];
    KivPlatformHandler::showWebDialog(ad.getAdMsg(), ad.getAdUrl(), false);
    advancePast(taken, ads_.size());
    return true;
}
