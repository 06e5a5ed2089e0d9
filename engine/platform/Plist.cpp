/*
 * Turns property list XML into a Value tree and back. Parsing loads the text into a pugixml tree,
 * steps inside the <plist> wrapper and lets a Reader walk down from the first element there. The
 * Reader keeps the first error it meets, and an error discards the whole result, so callers get
 * either a complete tree or Null. Writing goes the other way: one element per value is appended to
 * a fresh pugixml document, which is then saved as text.
 */
#include "engine/platform/Plist.h"

#include "engine/base/Log.h"
#include "engine/base/RealChars.h"
#include "engine/platform/FileUtils.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

namespace eng {

namespace {

// Text between elements appears as sibling nodes of its own, so the walks over children skip
// whatever fails this test.
bool isElement(const pugi::xml_node& n) { return n.type() == pugi::node_element; }

// Text of an element with leading and trailing white space removed (numbers, dates).
std::string trimmedText(const pugi::xml_node& n) {
    // child_value() is "" for an element without text, so <integer/> and a blank <integer> both
    // come back empty and fail as bad integers.
    std::string s = n.child_value();
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Strict number reads: "12abc" is a bad document, not 12.
bool readInteger(const std::string& text, long long& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars accepts a minus sign but not a plus, so "+12" has its sign stepped over and reads
    // as 12.
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // Both tests are needed: a number too large for long long sets ec, while "12abc" sets no error
    // and only leaves r.ptr short of the end.
    return r.ec == std::errc() && r.ptr == e;
}

bool readReal(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    return parseReal(b, e, out);
}

// Recursive descent in which `error` doubles as the stop signal: once it is set, each level
// returns Null without reading further.
class Reader {
public:
    // Empty error means success.
    std::string error;

    Value read(const pugi::xml_node& n, int depth) {
        if (!error.empty()) return {};
        // The root is depth 0 and each container adds one, so 64 is still read and 65 fails. Plain
        // values count too: 65 nested arrays pass if the innermost is empty, but not if it holds
        // an item. The bound also limits the recursion.
        if (depth > Plist::kMaxDepth) return fail("nesting deeper than " + std::to_string(Plist::kMaxDepth));
        const char* name = n.name();
        if (!std::strcmp(name, "dict")) return readDict(n, depth);
        if (!std::strcmp(name, "array")) return readArray(n, depth);
        // Taken untrimmed, since white space belongs to a string. The parse_ws_pcdata_single flag
        // in parseString keeps a string made only of blanks from being lost.
        if (!std::strcmp(name, "string")) return Value(std::string(n.child_value()));
        // Data is not decoded: its encoded text is kept as a string, and writeValue would write it
        // back as <string>.
        if (!std::strcmp(name, "data") || !std::strcmp(name, "date")) return Value(trimmedText(n));
        if (!std::strcmp(name, "true")) return Value(true);
        if (!std::strcmp(name, "false")) return Value(false);
        if (!std::strcmp(name, "integer")) {
            long long v = 0;
            if (!readInteger(trimmedText(n), v)) return fail("bad integer \"" + trimmedText(n) + "\"");
            return Value(v);
        }
        if (!std::strcmp(name, "real")) {
            double v = 0;
            if (!readReal(trimmedText(n), v)) return fail("bad real \"" + trimmedText(n) + "\"");
            return Value(v);
        }
        return fail(std::string("unknown element <") + name + ">");
    }

private:
    // Returns Null so that callers can fail and return in one statement; a later failure does not
    // replace the first reason.
    Value fail(const std::string& why) {
        if (error.empty()) error = why;
        return {};
    }

    // Expects <key> and value elements in turn, as siblings. The loop variable stands on a key at
    // the top of each round.
    Value readDict(const pugi::xml_node& n, int depth) {
        ValueMap map;
        for (pugi::xml_node key = n.first_child(); key; key = key.next_sibling()) {
            if (!isElement(key)) continue;
            if (std::strcmp(key.name(), "key") != 0) return fail("dict entry without <key>");
            pugi::xml_node value = key.next_sibling();
            while (value && !isElement(value)) value = value.next_sibling();
            if (!value) return fail(std::string("no value for key \"") + key.child_value() + "\"");
            // A repeated key overwrites the earlier value, so the last one in the document wins.
            map[key.child_value()] = read(value, depth + 1);
            if (!error.empty()) return {};
            // Moves onto the value, so the loop's next_sibling() goes on to the following key
            // instead of taking the value for one.
            key = value;
        }
        return Value(std::move(map));
    }

    Value readArray(const pugi::xml_node& n, int depth) {
        ValueVector items;
        for (pugi::xml_node item = n.first_child(); item; item = item.next_sibling()) {
            if (!isElement(item)) continue;
            items.push_back(read(item, depth + 1));
            if (!error.empty()) return {};
        }
        return Value(std::move(items));
    }
};

std::string realText(double v) { return formatReal(v); }

// Appends `v` as the last child of `parent`, so call order is document order.
void writeValue(pugi::xml_node parent, const Value& v) {
    switch (v.getType()) {
    case Value::Type::NONE:
        // The format has no null, so this empty string reads back as "" and not as Null.
        parent.append_child("string");
        break;
    case Value::Type::BOOLEAN:
        parent.append_child(v.asBool() ? "true" : "false");
        break;
    case Value::Type::INTEGER:
        parent.append_child("integer").text().set(std::to_string(v.asLongLong()).c_str());
        break;
    case Value::Type::DOUBLE:
        parent.append_child("real").text().set(realText(v.asDouble()).c_str());
        break;
    case Value::Type::STRING:
        parent.append_child("string").text().set(v.asString().c_str());
        break;
    case Value::Type::VECTOR: {
        pugi::xml_node array = parent.append_child("array");
        for (const auto& item : v.asValueVector()) writeValue(array, item);
        break;
    }
    case Value::Type::MAP: {
        pugi::xml_node dict = parent.append_child("dict");
        for (const auto& [key, item] : v.asValueMap()) {
            // The key must come directly before its value, because readDict pairs them by position
            // alone.
            dict.append_child("key").text().set(key.c_str());
            writeValue(dict, item);
        }
        break;
    }
    }
}

} // namespace

Value Plist::parseString(std::string_view xml, const std::string& what) {
    pugi::xml_document doc;
    // pugixml expands no DOCTYPE entities, so a document cannot grow beyond its own size.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        log("property list %s does not parse: %s at offset %lld", what.c_str(), parsed.description(),
            static_cast<long long>(parsed.offset));
        return {};
    }
    pugi::xml_node root = doc.document_element();
    // The wrapper is optional: a document whose root is a bare <dict> is read as it stands. Inside
    // <plist> only the first element counts.
    if (!std::strcmp(root.name(), "plist")) {
        root = root.first_child();
        while (root && !isElement(root)) root = root.next_sibling();
    }
    if (!root) {
        log("property list %s is empty", what.c_str());
        return {};
    }
    Reader reader;
    Value value = reader.read(root, 0);
    if (!reader.error.empty()) {
        log("property list %s is not valid: %s", what.c_str(), reader.error.c_str());
        return {};
    }
    return value;
}

Value Plist::parseFile(const std::string& name) {
    std::string text = FileUtils::getInstance()->getStringFromFile(name);
    // Empty text ends here silently, whereas text of blanks alone reaches the parser and is logged
    // as a failure.
    if (text.empty()) return {};
    return parseString(text, name);
}

std::string Plist::write(const Value& value) {
    pugi::xml_document doc;
    // With a declaration node present, save() does not add its own default one, which would carry
    // no encoding.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeValue(plist, value);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default);
    return out.str();
}

bool Plist::writeToFile(const Value& value, const std::string& path) {
    return FileUtils::getInstance()->writeStringToFile(write(value), path);
}

} // namespace eng
