#pragma once
// KivGameUtils: what the game does with the host's reports — credit purchases, pay the share
// reward, toast the outcome of a share.

#include <string>

class KivGameUtils {
public:
    // The next successful WeChat share earns the share reward (set just before sharing).
    static void setShareReward(bool pending);
    static bool getShareReward();
    static void loginWithWXCode(const std::string& code, int kind);
    // Pays the pending share reward or toasts the outcome; the pending reward is used up
    // either way.
    static void wxShareHandler(bool success);
    // Adds `coins`, tells the coin displays and toasts "gold_reward".
    static void receiveExtraReward(int coins);
    // Credits store item `index` to the player record.
    static void purchaseItemSuccess(int index);

    // Forget the pending share reward (a new game session in tests).
    static void reset();
};
