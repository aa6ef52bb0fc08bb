#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The few Java types that cross the bridge: the game only passes text, booleans and 32-bit ints,
// and reads back those plus floats.
enum class JavaType { Void, Boolean, Int, Float, String };

const char* javaTypeName(JavaType type);

// One argument or result of a static Java call. A String value may be Java's null, which every
// reader treats as "".
class JavaValue {
public:
    JavaValue() = default;  // void
    JavaValue(bool value) : m_value(value) {}
    JavaValue(int32_t value) : m_value(value) {}
    JavaValue(float value) : m_value(value) {}
    JavaValue(std::string value) : m_value(std::move(value)) {}
    JavaValue(const char* value) : m_value(std::string(value ? value : "")), m_null(value == nullptr) {}

    static JavaValue nullString();

    JavaType type() const;
    bool isNull() const { return m_null; }

    // Readers answer the neutral value of their type when the value holds another type.
    bool asBool() const;
    int32_t asInt() const;
    float asFloat() const;
    std::string asString() const;

    // Short human-readable form for logs and call records: 7, true, 1.5, "text", null.
    std::string describe() const;

    bool operator==(const JavaValue& other) const;

private:
    std::variant<std::monostate, bool, int32_t, float, std::string> m_value;
    bool m_null = false;
};

using JavaArgs = std::vector<JavaValue>;

}  // namespace engine
