/*
 * Parses a configuration document under size and depth limits, then copies single members into the
 * caller's fields. The readers share one pattern: look the member up, test its type and bounds,
 * and assign only on success, so defaults set beforehand survive a missing or unsuitable value.
 * Links also depend on a file-wide base URL, which must be set before they are read.
 */
#include "config/ConfigJson.h"

#include "config/KivConfigUtils.h"
#include "engine/platform/JsonReader.h"

namespace ConfigJson {

bool parseDocument(const std::string& body, rapidjson::Document& doc) {
    eng::JsonLimits limits;
    limits.maxBytes = kMaxDocumentBytes;
    limits.maxDepth = kMaxDepth;
    return eng::JsonReader::parse(body, doc, nullptr, limits) && doc.IsObject();
}

const rapidjson::Value* findObject(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsObject()) return nullptr;
    return &it->value;
}

namespace {
// The object test comes first because RapidJSON's FindMember may only be called on an object.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Accepts null, so callers can pass a lookup result directly. The length counts bytes, not
// characters.
bool boundedText(const rapidjson::Value* value) {
    return value && value->IsString() && value->GetStringLength() <= kMaxTextBytes;
}
} // namespace

void readBool(const rapidjson::Value& object, const char* name, bool& field) {
    const rapidjson::Value* value = findMember(object, name);
    if (value && value->IsBool()) field = value->GetBool();
}

void readInt(const rapidjson::Value& object, const char* name, int& field) {
    const rapidjson::Value* value = findMember(object, name);
    // IsInt is false for 3.0 and for numbers outside 32 bits, so neither is rounded or cut.
    if (value && value->IsInt()) field = value->GetInt();
}

void readIntIn(const rapidjson::Value& object, const char* name, int low, int high, int& field) {
    // Works on a copy so an out-of-range number never reaches the field: with bounds 0 to 100 and
    // a field of 10, a member of -5 leaves 10.
    int value = field;
    readInt(object, name, value);
    if (value >= low && value <= high) field = value;
}

void readText(const rapidjson::Value& object, const char* name, std::string& field) {
    const rapidjson::Value* value = findMember(object, name);
    if (boundedText(value)) field.assign(value->GetString(), value->GetStringLength());
}

void readLocalText(const rapidjson::Value& object, const char* name, std::string& field) {
    std::string localName = KivConfigUtils::converToLocalKey(name);
    if (localName != name) {
        const rapidjson::Value* value = findMember(object, localName.c_str());
        // A localized text of the wrong type or too long falls through to the plain name.
        if (boundedText(value)) {
            field.assign(value->GetString(), value->GetStringLength());
            return;
        }
    }
    readText(object, name, field);
}

namespace {
std::string g_documentUrl;
} // namespace

DocumentUrl::DocumentUrl(const std::string& url) { g_documentUrl = url; }
// Clears the base instead of restoring an earlier one, so these objects must not be nested.
DocumentUrl::~DocumentUrl() { g_documentUrl.clear(); }

void readUrl(const rapidjson::Value& object, const char* name, std::string& field) {
    const rapidjson::Value* value = findMember(object, name);
    if (!boundedText(value)) return;
    std::string url(value->GetString(), value->GetStringLength());
    // Empty stands for "none" (a button ad without a pressed picture).
    if (url.empty()) {
        field = url;
        return;
    }
    url = KivConfigUtils::resolveUrl(g_documentUrl, url);
    // The scheme is tested after resolving, so a relative link is judged by the full URL it
    // becomes.
    if (KivConfigUtils::isWebUrl(url)) field = url;
}

} // namespace ConfigJson
