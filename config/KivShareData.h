/*
 * Puts share-specific names on the getters inherited from KivPromptData; the private constructor
 * leaves create() as the way to make one, already held by a Ptr.
 */
#pragma once
// KivShareData: the share prompt, section "share_setting" of the configuration.

#include "config/KivPromptData.h"

class KivShareData : public KivPromptData {
public:
    static eng::Ptr<KivShareData> create() { return eng::Ptr<KivShareData>(new KivShareData()); }

    bool getIsShareEnable() const { return getIsEnable(); }
    const std::string& getShareKey() const { return getKey(); }
    int getShareRewardCount() const { return getReward(); }
    const std::string& getShareInfo() const { return getInfo(); }

private:
    KivShareData();
};
