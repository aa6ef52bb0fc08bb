#include "engine/java/InProcessJava.h"

#include "engine/java/JavaSignature.h"
#include "engine/java/JavaLog.h"

namespace engine {

namespace {
// Bounded so that a desktop session whose driver never collects the record does not grow without end.
constexpr size_t kCallRecordLimit = 4096;
}  // namespace

bool InProcessJava::registerStatic(const std::string& classPath, const std::string& method,
                                   const std::string& signature, Method body)
{
    if (!JavaSignature::parse(signature) || !body) {
        javaLog("InProcessJava: refused %s.%s%s", classPath.c_str(), method.c_str(), signature.c_str());
        return false;
    }
    m_methods[Key{classPath, method, signature}] = std::move(body);
    return true;
}

void InProcessJava::unregisterStatic(const std::string& classPath, const std::string& method,
                                     const std::string& signature)
{
    m_methods.erase(Key{classPath, method, signature});
}

bool InProcessJava::hasStatic(const std::string& classPath, const std::string& method,
                              const std::string& signature) const
{
    return m_methods.count(Key{classPath, method, signature}) != 0;
}

void InProcessJava::clearMethods()
{
    m_methods.clear();
}

std::optional<JavaValue> InProcessJava::callStatic(const std::string& classPath, const std::string& method,
                                                   const std::string& signature, const JavaArgs& args)
{
    auto it = m_methods.find(Key{classPath, method, signature});
    std::optional<JavaSignature> parsed = JavaSignature::parse(signature);
    std::optional<JavaArgs> fitted = parsed ? parsed->fit(args) : std::nullopt;
    const bool found = it != m_methods.end() && fitted.has_value();
    if (m_calls.size() >= kCallRecordLimit)
        m_calls.erase(m_calls.begin(), m_calls.begin() + kCallRecordLimit / 2);
    m_calls.push_back(JavaCall{classPath, method, signature, fitted ? *fitted : args, found});
    if (!found)
        return std::nullopt;

    // A copy, because the body may register or remove methods (or call back into native code
    // that does) while it runs.
    Method body = it->second;
    JavaValue result = body(*fitted);
    if (result.type() != parsed->result) {
        // A body that answers the wrong type is a bug of the Java side; callers get the neutral value.
        javaLog("InProcessJava: %s.%s%s answered %s", classPath.c_str(), method.c_str(), signature.c_str(),
                javaTypeName(result.type()));
        switch (parsed->result) {
        case JavaType::Void: return JavaValue();
        case JavaType::Boolean: return JavaValue(false);
        case JavaType::Int: return JavaValue(int32_t{0});
        case JavaType::Float: return JavaValue(0.0f);
        case JavaType::String: return JavaValue::nullString();
        }
    }
    return result;
}

std::vector<JavaCall> InProcessJava::takeCalls()
{
    std::vector<JavaCall> calls;
    calls.swap(m_calls);
    return calls;
}

}  // namespace engine
