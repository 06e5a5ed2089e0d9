/*
 * Converts a dynamic value to the type the caller asks for, by switching on the type it holds.
 * Lists and maps sit behind shared pointers, so copying a value is cheap and the contents are
 * duplicated only when a writable reference is requested.
 */
#include "engine/base/Value.h"

#include <cstdlib>

namespace eng {

const Value Value::Null;

namespace {
// The const accessors return references, so the empty results need storage that outlives the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
} // namespace

Value::Value(ValueVector v) : type_(Type::VECTOR), vec_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_shared<ValueMap>(std::move(v))) {}

bool Value::asBool() const {
    switch (type_) {
    case Type::BOOLEAN: return b_;
    case Type::INTEGER: return i_ != 0;
    case Type::DOUBLE: return d_ != 0;
    // Only these spellings are false; other text, such as "0.0" or "no", is true.
    case Type::STRING: return !(s_.empty() || s_ == "0" || s_ == "false" || s_ == "NO");
    default: return false;
    }
}

long long Value::asLongLong() const {
    switch (type_) {
    case Type::BOOLEAN: return b_ ? 1 : 0;
    case Type::INTEGER: return i_;
    case Type::DOUBLE: return static_cast<long long>(d_);
    case Type::STRING: return std::atoll(s_.c_str());
    default: return 0;
    }
}

int Value::asInt() const { return static_cast<int>(asLongLong()); }

double Value::asDouble() const {
    switch (type_) {
    case Type::BOOLEAN: return b_ ? 1 : 0;
    case Type::INTEGER: return static_cast<double>(i_);
    case Type::DOUBLE: return d_;
    case Type::STRING: return std::atof(s_.c_str());
    default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
    switch (type_) {
    case Type::BOOLEAN: return b_ ? "true" : "false";
    case Type::INTEGER: return std::to_string(i_);
    case Type::DOUBLE: {
        // to_string writes six decimals: 2.5 gives "2.500000" and is trimmed to "2.5", while 3
        // passes through "3." to "3".
        std::string s = std::to_string(d_);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    case Type::STRING: return s_;
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const { return vec_ ? *vec_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }

// A value of another type is overwritten with an empty list. A shared list is copied first, so the
// other holders keep theirs. Fetch the reference again after copying the Value, as writes through
// an older one reach both copies.
ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) *this = Value(ValueVector{});
    else if (vec_.use_count() > 1) vec_ = std::make_shared<ValueVector>(*vec_);
    return *vec_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) *this = Value(ValueMap{});
    else if (map_.use_count() > 1) map_ = std::make_shared<ValueMap>(*map_);
    return *map_;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

} // namespace eng
