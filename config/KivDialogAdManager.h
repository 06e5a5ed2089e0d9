#pragma once
// KivDialogAdManager: house dialog advertisements (section "kiv_dialog_ad"): a web dialog
// with a message and a link, one a time in turn. The main menu tries one when it opens.

#include "config/KivRotatingAdManager.h"

#include <string>
#include <vector>

// One dialog advertisement: its localised message and its page.
class KivDialogAdData : public eng::Ref {
public:
    static eng::Ptr<KivDialogAdData> create() { return eng::Ptr<KivDialogAdData>(new KivDialogAdData()); }
    void setDataByJsonValue(const rapidjson::Value& element);
    const std::string& getAdMsg() const { return msg_; }
    const std::string& getAdUrl() const { return url_; }

private:
    KivDialogAdData() = default;
    std::string msg_;
    std::string url_;
};

// Key of the stored turn.
extern const char* const data_dialog_ad_index;

class KivDialogAdManager : public KivRotatingAdManager {
public:
    static KivDialogAdManager* getInstance();
    static void releaseInstance();

    void setDataByJsonValue(const rapidjson::Value& doc);
    // Asks the host for the web dialog of the advertisement whose turn it is; true when asked.
    bool showKivDialogAd();
    const std::vector<eng::Ptr<KivDialogAdData>>& getAdList() const { return ads_; }

private:
    KivDialogAdManager();
    void clearRecords() override { ads_.clear(); }

    std::vector<eng::Ptr<KivDialogAdData>> ads_;
};
