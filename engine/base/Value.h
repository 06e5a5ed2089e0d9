#pragma once
// Value: the dynamic value of property lists (and of anything read from data files).
// Reading a value as the wrong type gives that type's empty/zero value, never a failure.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v) : type_(Type::BOOLEAN), b_(v) {}
    Value(int v) : type_(Type::INTEGER), i_(v) {}
    Value(long long v) : type_(Type::INTEGER), i_(v) {}
    Value(double v) : type_(Type::DOUBLE), d_(v) {}
    Value(float v) : type_(Type::DOUBLE), d_(v) {}
    Value(const char* v) : type_(Type::STRING), s_(v ? v : "") {}
    Value(std::string v) : type_(Type::STRING), s_(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Conversions follow the loose rules of property lists: "12" reads as 12, 3.7 as 3.
    bool asBool() const;
    int asInt() const;
    long long asLongLong() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // Empty containers for values of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    static const Value Null;

private:
    Type type_ = Type::NONE;
    bool b_ = false;
    long long i_ = 0;
    double d_ = 0;
    std::string s_;
    std::shared_ptr<ValueVector> vec_;
    std::shared_ptr<ValueMap> map_;
};

// Looks a key up in a map; Value::Null when absent.
const Value& valueAt(const ValueMap& map, const std::string& key);

} // namespace eng
