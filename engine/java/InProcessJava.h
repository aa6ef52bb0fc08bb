#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/java/JavaCall.h"

namespace engine {

// A Java side that lives in the native process: static methods registered by class path, name and
// descriptor. The desktop program fills it with its own implementation of the app's Java classes;
// tests fill it with recorders. Every call it receives is recorded, found or not.
class InProcessJava : public JavaBridge {
public:
    using Method = std::function<JavaValue(const JavaArgs& args)>;

    // Adds or replaces a method. A malformed or unsupported descriptor is refused (false, one log line).
    bool registerStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                        Method body);
    void unregisterStatic(const std::string& classPath, const std::string& method, const std::string& signature);
    bool hasStatic(const std::string& classPath, const std::string& method, const std::string& signature) const;
    void clearMethods();

    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const JavaArgs& args) override;

    // Calls received since the last take, oldest first; the record is emptied.
    std::vector<JavaCall> takeCalls();
    const std::vector<JavaCall>& getCalls() const { return m_calls; }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Method> m_methods;
    std::vector<JavaCall> m_calls;
};

}  // namespace engine
