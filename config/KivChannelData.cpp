/*
 * Holds the channel's menu settings in one lazily created instance. Member defaults and the
 * constructor supply the first values, setDataByJsonValue lays the configuration over them, and
 * setAppIsInReview then hides buttons, so it has to run after the last read.
 */
#include "config/KivChannelData.h"

#include "config/ConfigJson.h"
#include "config/KivConfigUtils.h"

#include <cstdlib>

namespace {
eng::Ptr<KivChannelData> g_instance;
} // namespace

KivChannelData* KivChannelData::getInstance() {
    if (!g_instance) g_instance = eng::Ptr<KivChannelData>(new KivChannelData());
    return g_instance.get();
}

void KivChannelData::releaseInstance() { g_instance = nullptr; }

KivChannelData::KivChannelData() {
    const char* setting = std::getenv("BUBBLE_MORE_GAMES_URL");
    // The environment value serves only when isWebUrl accepts it; unset or unusable, the default
    // page stands until a document is read.
    moreGameUrl_ = setting && KivConfigUtils::isWebUrl(setting) ? setting : kDefaultMoreGameUrl;
}

void KivChannelData::setDataByJsonValue(const rapidjson::Value& doc) {
    const rapidjson::Value* section = ConfigJson::findObject(doc, "channel_setting");
    if (!section) return;
    ConfigJson::readText(*section, "in_review_version", inReviewVersion_);
    ConfigJson::readInt(*section, "ad_show_type", adShowType_);
    ConfigJson::readBool(*section, "is_show_leaderboard_btn", showLeaderboardBtn_);
    ConfigJson::readBool(*section, "is_show_more_game_btn", showMoreGameBtn_);
    ConfigJson::readUrl(*section, "more_game_url", moreGameUrl_);
    ConfigJson::readBool(*section, "is_show_comment_btn", showCommentBtn_);
    ConfigJson::readBool(*section, "is_show_share_btn", showShareBtn_);
    ConfigJson::readBool(*section, "is_show_free_gold_btn", showFreeGoldBtn_);
}

void KivChannelData::setAppIsInReview(bool inReview) {
    // Hiding is one way: only another read of the section can bring a button back.
    if (!inReview) return;
    showShareBtn_ = false;
    showMoreGameBtn_ = false;
    showCommentBtn_ = false;
    showFreeGoldBtn_ = false;
}
