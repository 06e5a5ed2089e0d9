#pragma once
// KivPromptData: what the rating and the share prompts have in common — a switch, a key that
// marks the prompt as answered, when it is due (base game count and interval), a coin reward
// and the localised text shown. KivCommentData and KivShareData name their members.

#include "engine/base/Ref.h"

#include <rapidjson/document.h>

#include <string>

class KivPromptData : public eng::Ref {
public:
    // Member names of the document section and the fields' defaults.
    struct Layout {
        const char* section;
        const char* enable;
        const char* key;
        const char* baseCount;
        const char* intervalCount;
        const char* reward;
        const char* info; // localised
        const char* defaultKey;
        const char* defaultInfo;
    };

    // Reads the section from the configuration object `doc`; a missing section changes nothing.
    void setDataByJsonValue(const rapidjson::Value& doc);
    // true switches the prompt off; false changes nothing.
    void setAppIsInReview(bool inReview);
    // The prompt rule: (n - base) is a multiple of the interval; an interval of 0 means n = base.
    bool isDueAtGameCount(int gameCount) const;

    bool getIsEnable() const { return enable_; }
    const std::string& getKey() const { return key_; }
    int getBaseGameCount() const { return baseCount_; }
    int getIntervalGameCount() const { return intervalCount_; }
    int getReward() const { return reward_; }
    const std::string& getInfo() const { return info_; }

protected:
    explicit KivPromptData(const Layout& layout);

private:
    const Layout& layout_;
    bool enable_ = false;
    std::string key_;
    int baseCount_ = 100;
    int intervalCount_ = 100;
    int reward_ = 0;
    std::string info_;
};
