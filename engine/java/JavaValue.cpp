/*
 * Implements a tagged value: the variant's active alternative gives the type, and a separate flag
 * marks a null string. The readers use get_if, so a mismatch yields a neutral value instead of an
 * exception. They do not convert: asFloat on an int 3 returns 0, so arguments must go through
 * JavaSignature::fit first where conversion is wanted.
 */
#include "engine/java/JavaValue.h"

#include <cstdio>

namespace engine {

const char* javaTypeName(JavaType type)
{
    switch (type) {
    case JavaType::Void: return "void";
    case JavaType::Boolean: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Float: return "float";
    case JavaType::String: return "String";
    }
    return "?";
}

JavaValue JavaValue::nullString()
{
    // Holds an empty string so that type() still reports String; the flag alone sets it apart from
    // "".
    JavaValue value{std::string()};
    value.m_null = true;
    return value;
}

JavaType JavaValue::type() const
{
    // The indices follow the order of the alternatives in m_value, with 0 for monostate.
    // Reordering the variant means changing these cases too.
    switch (m_value.index()) {
    case 1: return JavaType::Boolean;
    case 2: return JavaType::Int;
    case 3: return JavaType::Float;
    case 4: return JavaType::String;
    default: return JavaType::Void;
    }
}

bool JavaValue::asBool() const
{
    const bool* value = std::get_if<bool>(&m_value);
    return value ? *value : false;
}

int32_t JavaValue::asInt() const
{
    const int32_t* value = std::get_if<int32_t>(&m_value);
    return value ? *value : 0;
}

float JavaValue::asFloat() const
{
    const float* value = std::get_if<float>(&m_value);
    return value ? *value : 0.0f;
}

std::string JavaValue::asString() const
{
    const std::string* value = std::get_if<std::string>(&m_value);
    return value && !m_null ? *value : std::string();
}

std::string JavaValue::describe() const
{
    switch (type()) {
    case JavaType::Void: return "void";
    case JavaType::Boolean: return asBool() ? "true" : "false";
    case JavaType::Int: return std::to_string(asInt());
    case JavaType::Float: {
        char buffer[32];
        // %g keeps six significant digits and drops trailing zeros, so 2.0 prints as 2, just like
        // an int.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(asFloat()));
        return buffer;
    }
    case JavaType::String: return m_null ? "null" : "\"" + asString() + "\"";
    }
    return "?";
}

bool JavaValue::operator==(const JavaValue& other) const
{
    // A null string and an empty one hold equal text, so the flag has to be compared as well to
    // tell them apart.
    return m_value == other.m_value && m_null == other.m_null;
}

}  // namespace engine
