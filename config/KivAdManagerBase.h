#pragma once
// KivAdManagerBase: what the three house-advertisement managers share — the switch, the
// rotation index, review mode and reading the document section
//   { "is_ad_enable": bool, "ad_list": [ {record}, ... ] }
// into a list of records (at most kMaxAds; elements that are not objects are skipped).

#include "config/ConfigJson.h"
#include "engine/base/Ref.h"

#include <rapidjson/document.h>

#include <vector>

class KivAdManagerBase : public eng::Ref {
public:
    // A document cannot make the game keep more advertisements than this per kind.
    static constexpr size_t kMaxAds = 16;

    // Switches off and forgets every record.
    virtual void cleanUp() { enabled_ = false; clearRecords(); }
    // true switches the advertisements off; false changes nothing.
    void setAppIsInReview(bool inReview) {
        if (inReview) enabled_ = false;
    }
    bool getIsAdEnable() const { return enabled_; }
    int getAdIndex() const { return currentIndex_; }

protected:
    virtual void clearRecords() = 0;

    // Reads section `name` of `doc`: the switch when present, and when "ad_list" is present
    // the records replace the old ones (the index is left alone).
    template <class Record>
    void readSection(const rapidjson::Value& doc, const char* name, std::vector<eng::Ptr<Record>>& records) {
        const rapidjson::Value* section = ConfigJson::findObject(doc, name);
        if (!section) return;
        ConfigJson::readBool(*section, "is_ad_enable", enabled_);
        auto list = section->FindMember("ad_list");
        if (list == section->MemberEnd()) return;
        records.clear();
        if (!list->value.IsArray()) return;
        for (const rapidjson::Value& element : list->value.GetArray()) {
            if (records.size() >= kMaxAds) break;
            if (!element.IsObject()) continue;
            eng::Ptr<Record> record = Record::create();
            record->setDataByJsonValue(element);
            records.push_back(record);
        }
    }

    bool enabled_ = false;
    int currentIndex_ = 0;
};
