#pragma once
// ConfigJson: reading the remote configuration document, which comes from outside and is
// trusted in nothing. The document is refused whole when it is too large, nested too deeply
// or not a JSON object; a member replaces its field only when it is present, of the field's
// type and within bounds, so a hostile value leaves the field as it was.

#include <rapidjson/document.h>

#include <string>

namespace ConfigJson {

constexpr size_t kMaxDocumentBytes = 256u << 10;
constexpr int kMaxDepth = 16;
constexpr size_t kMaxTextBytes = 2048;
constexpr int kMaxReward = 100000;

// True when `body` parsed into `doc` as an object within the bounds above (the engine's
// bounded reader, so no reader recurses over a hostile document).
bool parseDocument(const std::string& body, rapidjson::Document& doc);

// The member `name` of `object` when it is itself an object; null otherwise.
const rapidjson::Value* findObject(const rapidjson::Value& object, const char* name);

// Each replaces `field` only when the member is present and of the stated type.
void readBool(const rapidjson::Value& object, const char* name, bool& field);   // literal true/false
void readInt(const rapidjson::Value& object, const char* name, int& field);     // 32-bit integers
// An integer within [low, high] (coin rewards: a document must not take coins away).
void readIntIn(const rapidjson::Value& object, const char* name, int low, int high, int& field);
void readText(const rapidjson::Value& object, const char* name, std::string& field);
// A text looked up first under the name with the device language's suffix, then plain.
void readLocalText(const rapidjson::Value& object, const char* name, std::string& field);
// A text that is empty or an http or https URL; a link without a scheme is read against the
// document's own URL (set by DocumentUrl while the document is applied).
void readUrl(const rapidjson::Value& object, const char* name, std::string& field);

// While it lives, links in the document are read against `url`.
class DocumentUrl {
public:
    explicit DocumentUrl(const std::string& url);
    ~DocumentUrl();
    DocumentUrl(const DocumentUrl&) = delete;
    DocumentUrl& operator=(const DocumentUrl&) = delete;
};

} // namespace ConfigJson
