/*
 * Gives the prompt fields inherited from KivPromptData their rating names and adds no state of its
 * own, so KivConfigManager can hand it to checkPrompt as a plain prompt.
 */
#pragma once
// KivCommentData: the rating prompt, section "comment_setting" of the configuration.

#include "config/KivPromptData.h"

class KivCommentData : public KivPromptData {
public:
    static eng::Ptr<KivCommentData> create() { return eng::Ptr<KivCommentData>(new KivCommentData()); }

    bool getIsCommentEnable() const { return getIsEnable(); }
    const std::string& getCommentKey() const { return getKey(); }
    int getCommentReward() const { return getReward(); }
    const std::string& getCommentInfo() const { return getInfo(); }

private:
    KivCommentData();
};
