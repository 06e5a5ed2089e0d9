#pragma once
// KivChannelData: what the distribution channel shows, section "channel_setting" of the
// configuration — menu buttons, the more-games page, the ad show type the host's
// interstitial calls take, and the version that is under store review.

#include "engine/base/Ref.h"

#include <rapidjson/document.h>

#include <string>

class KivChannelData : public eng::Ref {
public:
    // The more-games page until the document names one (BUBBLE_MORE_GAMES_URL overrides it).
    static constexpr const char* kDefaultMoreGameUrl = "https://bubble.example.com/games/";

    static KivChannelData* getInstance();
    static void releaseInstance();

    // A missing section changes nothing.
    void setDataByJsonValue(const rapidjson::Value& doc);
    // true hides the share, more-games, rating and free-coins buttons; false changes nothing.
    void setAppIsInReview(bool inReview);

    const std::string& getInReviewVersion() const { return inReviewVersion_; }
    int getAdShowType() const { return adShowType_; }
    bool getIsShowLeaderboardBtn() const { return showLeaderboardBtn_; }
    bool getIsShowMoreGameBtn() const { return showMoreGameBtn_; }
    const std::string& getMoreGameUrl() const { return moreGameUrl_; }
    bool getIsShowShareBtn() const { return showShareBtn_; }
    bool getIsShowStoreBtn() const { return showStoreBtn_; }
    bool getIsShowCommentBtn() const { return showCommentBtn_; }
    bool getIsShowFreeGoldBtn() const { return showFreeGoldBtn_; }

private:
    KivChannelData();

    std::string inReviewVersion_ = "1.0.0";
    int adShowType_ = 0;
    bool showLeaderboardBtn_ = true;
    bool showMoreGameBtn_ = false;
    std::string moreGameUrl_;
    bool showShareBtn_ = false;
    bool showStoreBtn_ = true;
    bool showCommentBtn_ = false;
    bool showFreeGoldBtn_ = false;
};
