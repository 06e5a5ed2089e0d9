#pragma once
// Plist: XML property lists <-> Value. dict → ValueMap, array → ValueVector, string/data/date
// → string, integer → integer, real → double, true/false → boolean. A document that does not
// parse gives Value::Null and one log line.

#include "engine/base/Value.h"

#include <string>
#include <string_view>

namespace eng {

class Plist {
public:
    // Containers nested deeper than this end the parse as a bad document.
    static constexpr int kMaxDepth = 64;

    // Reads an asset through FileUtils; a missing file is Null without a log line.
    static Value parseFile(const std::string& name);
    // `what` names the document in the log line.
    static Value parseString(std::string_view xml, const std::string& what = "string");

    // A complete XML property list document for the value (Null writes an empty string).
    static std::string write(const Value& value);
    // Atomic write to a path.
    static bool writeToFile(const Value& value, const std::string& path);
};

} // namespace eng
