#pragma once

#include <jni.h>

#include <string>

#include "engine/java/JavaBridge.h"

namespace engine {

// The Java-call seam over a real JVM. Calls may come from any native thread: the thread is
// attached to the VM when it is not yet, and detached again when it ends. Classes are resolved
// through the app's class loader, because a thread attached from native code only sees the
// system classes through FindClass.
class JniBridge final : public JavaBridge {
public:
    static JniBridge& getInstance();

    // Called from JNI_OnLoad. `anchorClass` (JNI path of any class of the app, looked up on the
    // loading thread, which still sees the app's loader) fixes the loader used for later lookups.
    void attachVM(JavaVM* vm, const char* anchorClass);
    JavaVM* getJavaVM() const { return m_vm; }

    // The calling thread's environment, attaching the thread when needed; nullptr without a VM.
    JNIEnv* getEnv();

    // A local reference to the class, or nullptr (with no pending exception) when it is absent.
    jclass findClass(JNIEnv* env, const std::string& classPath);

    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const JavaArgs& args) override;

    // Text conversion through UTF-16, so that characters outside the Basic Multilingual Plane
    // and embedded NULs survive (JNI's "modified UTF-8" differs from UTF-8 for both).
    static std::string toUtf8(JNIEnv* env, jstring text);
    static jstring toJava(JNIEnv* env, const std::string& utf8);

private:
    JavaVM* m_vm = nullptr;
    jobject m_classLoader = nullptr;   // global reference
    jmethodID m_loadClass = nullptr;   // ClassLoader.loadClass(String)
};

}  // namespace engine
