#pragma once
// ConfigLink: what the host bridge reads from, and reports to, the remote configuration
// (channel settings, the share reward, the rating and share bookkeeping). The configuration
// manager installs its own link when it is created; until then the built-in defaults of the
// configuration apply and the reports change nothing.

#include <string>

class ConfigLink {
public:
    virtual ~ConfigLink() = default;

    // Channel settings.
    virtual int getAdShowType() { return 0; }
    virtual bool getIsShowMoreGameBtn() { return false; }
    virtual std::string getMoreGameUrl() { return ""; }
    virtual bool getIsShowCommentBtn() { return false; }
    virtual bool getIsShowShareBtn() { return false; }
    virtual bool getIsShowFreeGoldBtn() { return false; }
    // Coins for a rewarded share.
    virtual int getShareRewardCount() { return 0; }

    // The host reports that the rating flow ended.
    virtual void commentEnd() {}
    // The host asks the game to share; false when no share action is registered.
    virtual bool shareGame() { return false; }
    // A share finished; `reward` says whether the share reward is to be paid.
    virtual void shareEnd(bool reward) { (void)reward; }

    // The installed link, or the defaults.
    static ConfigLink* current();
    // Not owned; the owner resets it to null before it goes away.
    static void setCurrent(ConfigLink* link);
    // Whether a link is installed (else current() answers the defaults).
    static bool hasCurrent();
};
