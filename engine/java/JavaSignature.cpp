/*
 * Parses JNI method descriptors into parameter and result types, and converts argument lists to
 * match them. parse walks the text with one position that readType advances past each type it
 * accepts; fit then pairs arguments with parameters by index and lets fitOne convert each. Both
 * are all-or-nothing: one unsupported type or unsuitable value gives nullopt.
 */
#include "engine/java/JavaSignature.h"

namespace engine {

namespace {

const char kStringDescriptor[] = "Ljava/lang/String;";

// Reads one field type at `pos`; advances `pos` past it.
std::optional<JavaType> readType(const std::string& text, size_t& pos, bool allowVoid)
{
    if (pos >= text.size())
        return std::nullopt;
    switch (text[pos]) {
    case 'Z': ++pos; return JavaType::Boolean;
    case 'I': ++pos; return JavaType::Int;
    case 'F': ++pos; return JavaType::Float;
    case 'V':
        // Void is legal only as a result, so (V)V is rejected.
        if (!allowVoid)
            return std::nullopt;
        ++pos;
        return JavaType::Void;
    case 'L':
        // String is the only object type accepted. The minus 1 leaves out the array's terminating
        // NUL, which the descriptor text does not contain at this point.
        if (text.compare(pos, sizeof kStringDescriptor - 1, kStringDescriptor) != 0)
            return std::nullopt;
        pos += sizeof kStringDescriptor - 1;
        return JavaType::String;
    default: return std::nullopt;
    }
}

// An int 7 becomes 7.0 where a float is wanted, and 0 or 1 becomes a boolean. An int 2 for a
// boolean is refused, and so is a float for an int.
std::optional<JavaValue> fitOne(const JavaValue& value, JavaType wanted)
{
    if (value.type() == wanted)
        return value;
    if (value.type() == JavaType::Int && wanted == JavaType::Float)
        return JavaValue(static_cast<float>(value.asInt()));
    if (value.type() == JavaType::Int && wanted == JavaType::Boolean && (value.asInt() == 0 || value.asInt() == 1))
        return JavaValue(value.asInt() == 1);
    return std::nullopt;
}

}  // namespace

std::optional<JavaSignature> JavaSignature::parse(const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        return std::nullopt;
    JavaSignature signature;
    size_t pos = 1;
    while (pos < descriptor.size() && descriptor[pos] != ')') {
        std::optional<JavaType> type = readType(descriptor, pos, false);
        if (!type)
            return std::nullopt;
        signature.params.push_back(*type);
    }
    // Running out of text here means that the closing parenthesis is absent, as in "(I".
    if (pos >= descriptor.size())
        return std::nullopt;
    ++pos;  // ')'
    std::optional<JavaType> result = readType(descriptor, pos, true);
    // The position must land exactly on the end, so extra text after the result, as in ()VI,
    // fails.
    if (!result || pos != descriptor.size())
        return std::nullopt;
    signature.result = *result;
    return signature;
}

std::optional<JavaArgs> JavaSignature::fit(const JavaArgs& args) const
{
    if (args.size() != params.size())
        return std::nullopt;
    JavaArgs fitted;
    fitted.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        std::optional<JavaValue> value = fitOne(args[i], params[i]);
        if (!value)
            return std::nullopt;
        fitted.push_back(std::move(*value));
    }
    return fitted;
}

}  // namespace engine
