#pragma once

#include <optional>
#include <string>

#include "engine/java/JavaValue.h"

namespace engine {

// The seam through which native code calls static methods of the app's Java side. On Android it
// is JNI (engine/java/jni/); on the desktop and in tests an in-process registry (InProcessJava).
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // Looks up the static method `method` with JNI descriptor `signature` on `classPath` (slashes
    // between the package names) and calls it. nullopt when the class or method cannot be found, or
    // the arguments do not fit the descriptor; otherwise the result (void for "V" methods).
    virtual std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                                const std::string& signature, const JavaArgs& args) = 0;

    // The installed bridge. Before anything is installed this is a bridge that finds no class,
    // so every call takes its missing-method path.
    static JavaBridge* getInstance();
    // Installs `bridge` (not owned; nullptr restores the empty bridge). Returns the previous one.
    static JavaBridge* setInstance(JavaBridge* bridge);
};

}  // namespace engine
