#pragma once
// KivInterstitialManager: house full-screen advertisements (section "kiv_insterstitial_ad"):
// a downloaded picture with a close button, one at a time in turn, only once its picture is
// on disk. The main menu tries one when it opens and no dialog ad was shown.

#include "config/KivRotatingAdManager.h"

#include <string>
#include <vector>

// One interstitial: its picture and its page; ready once the picture is on disk.
class KivInterstitialData : public eng::Ref {
public:
    static eng::Ptr<KivInterstitialData> create() { return eng::Ptr<KivInterstitialData>(new KivInterstitialData()); }
    void setDataByJsonValue(const rapidjson::Value& element);
    // Once ready, stays ready.
    bool checkReadyStatus();
    const std::string& getAdImgUrl() const { return imgUrl_; }
    const std::string& getClickUrl() const { return clickUrl_; }
    bool getIsAdReady() const { return ready_; }

private:
    KivInterstitialData() = default;
    std::string imgUrl_;
    std::string clickUrl_;
    bool ready_ = false;
};

// Key of the stored turn.
extern const char* const data_intes_ad_index;

class KivInterstitialManager : public KivRotatingAdManager {
public:
    // z-order of the advertisement on the running scene.
    static constexpr int kZOrder = 99;

    static KivInterstitialManager* getInstance();
    static void releaseInstance();

    void setDataByJsonValue(const rapidjson::Value& doc);
    // Every picture URL to download; none while switched off.
    std::vector<std::string> getAllAdImgUrl() const;
    // Shows the first ready advertisement from the current turn on; true when shown.
    bool showKivInterstitial();
    const std::vector<eng::Ptr<KivInterstitialData>>& getAdList() const { return ads_; }

private:
    KivInterstitialManager();
    void clearRecords() override { ads_.clear(); }

    std::vector<eng::Ptr<KivInterstitialData>> ads_;
};
