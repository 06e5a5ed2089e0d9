/*
 * Loads the update prompt's settings from the configuration; call setAppIsInReview(true) after
 * setDataByJsonValue(), because a later read can switch both flags on again.
 */
#include "config/KivUpdateData.h"

#include "config/ConfigJson.h"

void KivUpdateData::setDataByJsonValue(const rapidjson::Value& doc) {
    const rapidjson::Value* section = ConfigJson::findObject(doc, "update_setting");
    if (!section) return;
    ConfigJson::readBool(*section, "is_update_enable", enable_);
    ConfigJson::readBool(*section, "is_force_update", force_);
    ConfigJson::readText(*section, "update_version", version_);
    ConfigJson::readUrl(*section, "update_url", url_);
    ConfigJson::readLocalText(*section, "update_msg", msg_);
}

void KivUpdateData::setAppIsInReview(bool inReview) {
    if (!inReview) return;
    enable_ = false;
    force_ = false;
}
