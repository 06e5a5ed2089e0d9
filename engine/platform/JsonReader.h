#pragma once
// JsonReader: the one way this code base turns outside text into a RapidJSON document. A size
// cap and a nesting bound come first, so a hostile file (megabytes of "[[[[") is a document
// that does not read instead of a stack overflow in the parser or in whoever walks the tree.

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

struct JsonLimits {
    size_t maxBytes = 16u << 20; // larger texts are refused unread
    int maxDepth = 64;           // arrays and objects nested deeper make the document unreadable
};

class JsonReader {
public:
    // Parses `text` into `doc`. False, with a one-line reason in `reason` (when given), for a
    // text that is too large, nested too deeply or not JSON; `doc` is then left a Null value.
    static bool parse(std::string_view text, rapidjson::Document& doc, std::string* reason = nullptr,
                      const JsonLimits& limits = {});
    // The deepest nesting of arrays and objects in `text`, counted outside strings; stops
    // counting past `stopAt` (returns a number larger than it).
    static int nestingDepth(std::string_view text, int stopAt);
};

} // namespace eng
