#pragma once
// KivUpdateData: the update prompt, section "update_setting" of the configuration.

#include "engine/base/Ref.h"

#include <rapidjson/document.h>

#include <string>

class KivUpdateData : public eng::Ref {
public:
    static eng::Ptr<KivUpdateData> create() { return eng::Ptr<KivUpdateData>(new KivUpdateData()); }

    // A missing section changes nothing.
    void setDataByJsonValue(const rapidjson::Value& doc);
    // true switches the prompt (and forcing) off; false changes nothing.
    void setAppIsInReview(bool inReview);

    bool getIsUpdateEnable() const { return enable_; }
    bool getIsForceUpdate() const { return force_; }
    const std::string& getUpdateVersion() const { return version_; }
    const std::string& getUpdateUrl() const { return url_; }
    const std::string& getUpdateMsg() const { return msg_; }

private:
    KivUpdateData() = default;

    bool enable_ = false;
    bool force_ = false;
    std::string version_ = "1.0.0";
    std::string url_;
    std::string msg_ = "nil";
};
