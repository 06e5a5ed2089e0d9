// The remote configuration document: any body as the fetch would hand it over, read into
// every section the configuration manager applies (prompts, update, channel, house ads).

#include "tools/fuzz/FuzzSupport.h"

#include "config/ConfigJson.h"
#include "config/KivBtnAdManager.h"
#include "config/KivChannelData.h"
#include "config/KivCommentData.h"
#include "config/KivDialogAdManager.h"
#include "config/KivInterstitialManager.h"
#include "config/KivShareData.h"
#include "config/KivUpdateData.h"

namespace {
void applyAll(const rapidjson::Value& object) {
    KivCommentData::create()->setDataByJsonValue(object);
    KivShareData::create()->setDataByJsonValue(object);
    KivUpdateData::create()->setDataByJsonValue(object);
    KivChannelData::getInstance()->setDataByJsonValue(object);
    KivDialogAdManager::getInstance()->setDataByJsonValue(object);
    KivBtnAdManager::getInstance()->setDataByJsonValue(object);
    KivInterstitialManager::getInstance()->setDataByJsonValue(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch(); // quiet logging, a writable folder for any picture bookkeeping
    rapidjson::Document doc;
    if (!ConfigJson::parseDocument(fuzz::text(data, size), doc)) return 0;
    applyAll(doc);
    // A channel's own section is applied over the document, as the manager does.
    for (const auto& member : doc.GetObject())
        if (member.value.IsObject()) applyAll(member.value);
    return 0;
}
