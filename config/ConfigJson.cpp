#include "config/ConfigJson.h"

#include "config/KivConfigUtils.h"

namespace ConfigJson {

bool nestsDeeperThan(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool parseDocument(const std::string& body, rapidjson::Document& doc) {
    if (body.size() > kMaxDocumentBytes || nestsDeeperThan(body, kMaxDepth)) return false;
    doc.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    return !doc.HasParseError() && doc.IsObject();
}

const rapidjson::Value* findObject(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsObject()) return nullptr;
    return &it->value;
}

namespace {
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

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
    if (value && value->IsInt()) field = value->GetInt();
}

void readIntIn(const rapidjson::Value& object, const char* name, int low, int high, int& field) {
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
        if (boundedText(value)) {
            field.assign(value->GetString(), value->GetStringLength());
            return;
        }
    }
    readText(object, name, field);
}

void readUrl(const rapidjson::Value& object, const char* name, std::string& field) {
    const rapidjson::Value* value = findMember(object, name);
    if (!boundedText(value)) return;
    std::string url(value->GetString(), value->GetStringLength());
    // Empty stands for "none" (a button ad without a pressed picture).
    if (url.empty() || KivConfigUtils::isWebUrl(url)) field = url;
}

} // namespace ConfigJson
