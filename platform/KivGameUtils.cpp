/*
 * Pays the coins that a finished share or purchase has earned and tells the player in a toast. The
 * pending flag has to be set before a share's result arrives, since wxShareHandler reads it to
 * choose between paying and only thanking.
 */
#include "platform/KivGameUtils.h"

#include "engine/platform/UserDefault.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/ConfigLink.h"
#include "platform/KivPlatformHandler.h"
#include "progress/GameData.h"

namespace {
bool g_shareRewardPending = false;
} // namespace

void KivGameUtils::setShareReward(bool pending) { g_shareRewardPending = pending; }
bool KivGameUtils::getShareReward() { return g_shareRewardPending; }
void KivGameUtils::loginWithWXCode(const std::string&, int) {}
void KivGameUtils::reset() { g_shareRewardPending = false; }

void KivGameUtils::wxShareHandler(bool success) {
    if (!success) {
        KivPlatformHandler::showToast(KivTextManager::getInstance()->getStringByName("share_failed"));
    } else if (g_shareRewardPending) {
        eng::UserDefault::Transaction change; // the coins and the share's mark together
        receiveExtraReward(ConfigLink::current()->getShareRewardCount());
        // False because the coins were already paid by the line above; true would ask the link to
        // pay the share reward too.
        ConfigLink::current()->shareEnd(false);
    } else {
        KivPlatformHandler::showToast(KivTextManager::getInstance()->getStringByName("share_success"));
    }
    // Cleared on every outcome, so one setShareReward(true) pays at most once and a failed share
    // must set it again.
    g_shareRewardPending = false;
}

void KivGameUtils::receiveExtraReward(int coins) {
    GameData* data = GameData::getInstance();
    data->addMoney(coins);
    data->dataChanged();
    std::string text = KivTextManager::getInstance()->getStringByName("gold_reward");
    KivPlatformHandler::showToast(KivTools::getFormattedString(text, coins));
}

void KivGameUtils::purchaseItemSuccess(int index) {
    const std::string thanks = GameData::getInstance()->buyItemSuccess(index);
    if (!thanks.empty()) KivPlatformHandler::showToast(KivTextManager::getStringByName(thanks));
}
