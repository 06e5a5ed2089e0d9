#pragma once
// KivPlatformHandler: the toolkit's calls to the host — purchases, version, rating and share
// prompts, toasts, web pages. Fire-and-forget; outcomes come back through HostCallbacks.

#include <string>

class KivPlatformHandler {
public:
    // Leaderboards do not exist on the hosts we run on: these do nothing.
    static void initGameCenter();
    static void submitScore(int score, const std::string& board);
    static void submitScoreAndShowLB(int score, const std::string& board);
    static void showLeadboard(const std::string& board);

    static void purchaseItemByIndex(int index);
    // "1.0.0" when the host cannot tell.
    static std::string getAppVersion();
    // Empty prompts are not shown.
    static void showCommentDialog(const std::string& text);
    static void showShareDialog(const std::string& text);
    static void simpleShareGame();
    static void showToast(const std::string& message);
    static void openWebUrl(const std::string& url);
    static void showWebDialog(const std::string& message, const std::string& url, bool forced);
};
