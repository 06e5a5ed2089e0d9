/*
 * Fills a prompt's settings from one configuration section and decides at which game counts the
 * prompt is due.
 */
#include "config/KivPromptData.h"

#include "config/ConfigJson.h"

// Keeps a reference to the layout, not a copy, so the layout must outlive this object.
KivPromptData::KivPromptData(const Layout& layout)
    : layout_(layout), key_(layout.defaultKey), info_(layout.defaultInfo) {}

void KivPromptData::setDataByJsonValue(const rapidjson::Value& doc) {
    const rapidjson::Value* section = ConfigJson::findObject(doc, layout_.section);
    if (!section) return;
    ConfigJson::readBool(*section, layout_.enable, enable_);
    ConfigJson::readText(*section, layout_.key, key_);
    ConfigJson::readInt(*section, layout_.baseCount, baseCount_);
    ConfigJson::readInt(*section, layout_.intervalCount, intervalCount_);
    ConfigJson::readIntIn(*section, layout_.reward, 0, ConfigJson::kMaxReward, reward_);
    ConfigJson::readLocalText(*section, layout_.info, info_);
}

void KivPromptData::setAppIsInReview(bool inReview) {
    if (inReview) enable_ = false;
}

bool KivPromptData::isDueAtGameCount(int gameCount) const {
    // In 64 bits: the document may hold any int, and INT_MIN / -1 must not trap.
    long long difference = static_cast<long long>(gameCount) - baseCount_;
    // Handled apart because a remainder by 0 is undefined. With base 100 and interval 50, count
    // 200 is due (100 % 50 = 0) and 120 is not.
    if (intervalCount_ == 0) return difference == 0;
    return difference % intervalCount_ == 0;
}
