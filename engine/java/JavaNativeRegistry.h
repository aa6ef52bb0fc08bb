#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/java/JavaCall.h"

namespace engine {

// The native methods that the app's Java side calls, by class and name, so that a Java side that
// is not a JVM (the desktop program, the automation driver, tests) can call them as Java would.
// Under a JVM the same handlers are reached through exported JNI functions instead.
// Every handler reports its arrival to `trace`, whichever way it was reached, so the record of
// inbound calls is the same on every platform.
class JavaNativeRegistry {
public:
    using Handler = std::function<void(const JavaArgs& args)>;

    static JavaNativeRegistry& getInstance();

    // Adds or replaces a native method; false for an unsupported descriptor.
    bool add(const std::string& classPath, const std::string& method, const std::string& signature,
             Handler handler);

    // Calls a native method as the Java side would. `classPath` may be the full JNI path or the
    // simple class name ("AdsJniHelper"). Arguments are fitted to the descriptor (ints may stand
    // for floats and booleans). False when there is no such method or the arguments do not fit.
    bool invoke(const std::string& classPath, const std::string& method, const JavaArgs& args);

    // The descriptor of a registered native, or "" when there is none.
    std::string signatureOf(const std::string& classPath, const std::string& method) const;

    // Inbound calls as they reached their handlers, oldest first; take empties the record.
    void trace(const std::string& classPath, const std::string& method, const std::string& signature,
               JavaArgs args);
    std::vector<JavaCall> takeTrace();

private:
    struct Entry {
        std::string classPath;
        std::string method;
        std::string signature;
        Handler handler;
    };
    const Entry* find(const std::string& classPath, const std::string& method) const;

    std::vector<Entry> m_entries;
    std::vector<JavaCall> m_trace;
};

}  // namespace engine
