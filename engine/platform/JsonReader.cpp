/*
 * Puts two cheap checks in front of RapidJSON's parser: the byte count, then a bracket scan over
 * the raw text. parse() runs them in that order, so the scan never walks more than maxBytes, and
 * each refusal goes through one lambda that also clears the document.
 */
#include "engine/platform/JsonReader.h"

#include <rapidjson/error/en.h>

namespace eng {

int JsonReader::nestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // Only the character right after a backslash is skipped, so an escaped quote does not
            // end the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With stopAt 64 the 65th level returns 65 at once. Bracket kinds are not matched
            // here; the parser does that.
            if (++depth > deepest && (deepest = depth) > stopAt) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return deepest;
}

bool JsonReader::parse(std::string_view text, rapidjson::Document& doc, std::string* reason, const JsonLimits& limits) {
    auto fail = [&](std::string why) {
        doc.SetNull();
        if (reason) *reason = std::move(why);
        return false;
    };
    if (text.size() > limits.maxBytes)
        return fail("too large (" + std::to_string(text.size()) + " bytes, at most " + std::to_string(limits.maxBytes) +
                    ")");
    if (nestingDepth(text, limits.maxDepth) > limits.maxDepth)
        return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    // Bounded nesting keeps the recursive parser's stack small.
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError())
        return fail(std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                    std::to_string(doc.GetErrorOffset()) + ")");
    return true;
}

} // namespace eng
