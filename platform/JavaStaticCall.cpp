/*
 * Wraps the engine's static Java call in one function per return type. Each goes through call(),
 * whose optional is empty when the call gave no result, and turns that case into a plain default,
 * so callers need no error handling of their own.
 */
#include "platform/JavaStaticCall.h"

#include <optional>

#include "engine/java/JavaBridge.h"

namespace java_call {

namespace {

std::optional<engine::JavaValue> call(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const engine::JavaArgs& args)
{
    return engine::JavaBridge::getInstance()->callStatic(classPath, method, signature, args);
}

}  // namespace

bool callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
              const engine::JavaArgs& args)
{
    // Only the presence of a result counts; its value is dropped.
    return call(classPath, method, signature, args).has_value();
}

bool callBool(const std::string& classPath, const std::string& method, const std::string& signature,
              const engine::JavaArgs& args)
{
    std::optional<engine::JavaValue> result = call(classPath, method, signature, args);
    // A false answer from Java and a failed call look the same to the caller.
    return result && result->asBool();
}

int callInt(const std::string& classPath, const std::string& method, const std::string& signature,
            const engine::JavaArgs& args)
{
    std::optional<engine::JavaValue> result = call(classPath, method, signature, args);
    // Likewise, 0 can be a real answer or a failed call.
    return result ? result->asInt() : 0;
}

float callFloat(const std::string& classPath, const std::string& method, const std::string& signature,
                const engine::JavaArgs& args)
{
    std::optional<engine::JavaValue> result = call(classPath, method, signature, args);
    // The descriptor's return type has to fit the accessor, for example ()F with asFloat.
    return result ? result->asFloat() : 0.0f;
}

std::string callString(const std::string& classPath, const std::string& method, const std::string& signature,
                       const engine::JavaArgs& args)
{
    std::optional<engine::JavaValue> result = call(classPath, method, signature, args);
    return result ? result->asString() : std::string();
}

}  // namespace java_call
