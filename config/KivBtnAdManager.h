#pragma once
// KivBtnAdManager: house button advertisements (section "kiv_btn_ad"): the pulsing button
// of the main menu, whose picture rotates through the list with each click. An advertisement
// is shown only once its pictures are on disk; every KivBtnAdNode on stage follows the
// current one.

#include "config/KivAdManagerBase.h"
// Whole, not declared: the manager holds its nodes, and clang instantiates their release
// wherever the manager is destroyed.
#include "config/KivBtnAdNode.h"

#include <string>
#include <vector>

// One button advertisement: normal and pressed pictures and its page.
class KivBtnAdData : public eng::Ref {
public:
    static eng::Ptr<KivBtnAdData> create() { return eng::Ptr<KivBtnAdData>(new KivBtnAdData()); }
    void setDataByJsonValue(const rapidjson::Value& element);
    // Ready when the normal picture (which it must have) and the pressed one (if any) are on
    // disk; once ready, stays ready.
    bool checkReadyStatus();
    const std::string& getNorImgUrl() const { return norUrl_; }
    const std::string& getDowImgUrl() const { return dowUrl_; }
    const std::string& getClickUrl() const { return clickUrl_; }
    bool getIsAdReady() const { return ready_; }

private:
    KivBtnAdData() = default;
    std::string norUrl_;
    std::string dowUrl_;
    std::string clickUrl_;
    bool ready_ = false;
};

class KivBtnAdManager : public KivAdManagerBase {
public:
    static KivBtnAdManager* getInstance();
    static void releaseInstance();

    void setDataByJsonValue(const rapidjson::Value& doc);
    // Normal then pressed picture of each record; none while switched off.
    std::vector<std::string> getAllAdImgUrl() const;
    // Makes the first ready record current when the current one is not ready.
    void checkAdReadyStatus();
    void updateBtnAdNodes();
    // Null for an index outside the list.
    KivBtnAdData* getBtnAdDataByIndex(int index) const;
    // After a click: the next record becomes current when it is ready.
    void btnAdClicked();
    // Nodes register while on stage (held until removed).
    void addBtnAdNode(KivBtnAdNode* node);
    void removeBtnAdNode(KivBtnAdNode* node);
    size_t getAdCount() const { return ads_.size(); }

private:
    KivBtnAdManager() = default;
    void clearRecords() override { ads_.clear(); }

    std::vector<eng::Ptr<KivBtnAdData>> ads_;
    std::vector<eng::Ptr<KivBtnAdNode>> nodes_;
};
