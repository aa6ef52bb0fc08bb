/*
 * Calls static Java methods from native threads through one process-wide bridge. attachVM has to
 * run first: it stores the VM and, where it can, the anchor class's loader. callStatic then fits
 * the arguments, gets the thread's environment, resolves class and method, converts the arguments
 * and makes the call. A method that throws still yields a value, while nullopt means that the call
 * was never made. Local references are deleted by hand, because a natively attached thread may run
 * long without the return to Java that would free them.
 */
#include "engine/java/jni/JniBridge.h"

#include <pthread.h>

#include <vector>

#include "engine/java/JavaLog.h"
#include "engine/java/JavaSignature.h"
#include "engine/java/Utf16.h"

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

pthread_key_t g_detachKey;
pthread_once_t g_detachKeyOnce = PTHREAD_ONCE_INIT;

// Threads we attached are detached when they end; a thread that exits attached keeps the VM
// from shutting down and leaks its Java thread object.
void detachOnExit(void*)
{
    // A key's destructor runs on the exiting thread itself, which matters because
    // DetachCurrentThread acts on its caller.
    if (JavaVM* vm = JniBridge::getInstance().getJavaVM())
        vm->DetachCurrentThread();
}

void makeDetachKey()
{
    pthread_key_create(&g_detachKey, detachOnExit);
}

// A Java exception must not stay pending: any further JNI call would be undefined. The trace
// goes to the log (stderr) and the caller gets the neutral answer.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Gives a call that threw a result of its declared type, so callers need no separate case for it.
JavaValue neutral(JavaType type)
{
    switch (type) {
    case JavaType::Boolean: return JavaValue(false);
    case JavaType::Int: return JavaValue(int32_t{0});
    case JavaType::Float: return JavaValue(0.0f);
    case JavaType::String: return JavaValue::nullString();
    case JavaType::Void: break;
    }
    return JavaValue();
}

}  // namespace

JniBridge& JniBridge::getInstance()
{
    static JniBridge bridge;
    return bridge;
}

void JniBridge::attachVM(JavaVM* vm, const char* anchorClass)
{
    // Stored before getEnv is called, since that returns nullptr while there is no VM.
    m_vm = vm;
    JNIEnv* env = getEnv();
    if (!env || !anchorClass)
        return;
    jclass anchor = env->FindClass(anchorClass);
    if (!anchor) {
        // A failed FindClass leaves an exception pending, which must go before more JNI calls.
        // m_classLoader stays null, and that sends findClass down its FindClass path.
        env->ExceptionClear();
        javaLog("JniBridge: anchor class %s not found; using FindClass", anchorClass);
        return;
    }
    jclass classClass = env->FindClass("java/lang/Class");
    // The anchor is itself an instance of java.lang.Class, so the method is looked up on Class and
    // called on the anchor.
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallObjectMethod(anchor, getClassLoader);
    // Java may report a null loader for classes of the boot loader; the FindClass path then stays
    // in use.
    if (clearException(env) || !loader) {
        env->DeleteLocalRef(classClass);
        env->DeleteLocalRef(anchor);
        return;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    // A method ID is not a reference: it needs no release and stays valid while its class is
    // loaded, even after loaderClass is deleted.
    m_loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // The local reference belongs to this thread and ends with the native call, so lookups from
    // other threads need a global one.
    m_classLoader = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loaderClass);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(anchor);
}

JNIEnv* JniBridge::getEnv()
{
    if (!m_vm)
        return nullptr;
    JNIEnv* env = nullptr;
    jint status = m_vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    // A thread attached elsewhere, such as one started by Java, leaves here without the detach key
    // being set, so this code does not detach it.
    if (status == JNI_OK)
        return env;
    if (status != JNI_EDETACHED) {
        javaLog("JniBridge: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        javaLog("JniBridge: could not attach the thread");
        return nullptr;
    }
    // pthread_once creates a single key even when several threads arrive together. The stored
    // value is used only for being non-null, since pthreads skips the destructor for a null one.
    pthread_once(&g_detachKeyOnce, makeDetachKey);
    pthread_setspecific(g_detachKey, env);
    return env;
}

jclass JniBridge::findClass(JNIEnv* env, const std::string& classPath)
{
    if (!m_classLoader) {
        jclass found = env->FindClass(classPath.c_str());
        if (!found)
            env->ExceptionClear();
        return found;
    }
    // loadClass expects dots between package names where FindClass expects slashes, so com/a/B
    // becomes com.a.B.
    std::string dotted = classPath;
    for (char& c : dotted) {
        if (c == '/')
            c = '.';
    }
    jstring name = env->NewStringUTF(dotted.c_str());
    jobject found = env->CallObjectMethod(m_classLoader, m_loadClass, name);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // ClassNotFoundException: the class is simply absent
        found = nullptr;
    }
    env->DeleteLocalRef(name);
    return static_cast<jclass>(found);
}

std::optional<JavaValue> JniBridge::callStatic(const std::string& classPath, const std::string& method,
                                               const std::string& signature, const JavaArgs& args)
{
    // Fitting comes before any JNI work, so that each jvalue written below matches the descriptor.
    // The VM reads the union member that the descriptor names and cannot notice a mismatch.
    std::optional<JavaSignature> parsed = JavaSignature::parse(signature);
    std::optional<JavaArgs> fitted = parsed ? parsed->fit(args) : std::nullopt;
    if (!fitted) {
        javaLog("JniBridge: arguments do not fit %s.%s%s", classPath.c_str(), method.c_str(), signature.c_str());
        return std::nullopt;
    }
    JNIEnv* env = getEnv();
    if (!env)
        return std::nullopt;
    jclass cls = findClass(env, classPath);
    if (!cls)
        return std::nullopt;
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        env->ExceptionClear();  // NoSuchMethodError
        env->DeleteLocalRef(cls);
        return std::nullopt;
    }

    std::vector<jvalue> values(fitted->size());
    // String arguments create local references, kept here until the call is over. A null string
    // adds a null entry, which the cleanup loop skips.
    std::vector<jobject> locals;
    for (size_t i = 0; i < fitted->size(); ++i) {
        const JavaValue& arg = (*fitted)[i];
        switch (arg.type()) {
        case JavaType::Boolean: values[i].z = arg.asBool() ? JNI_TRUE : JNI_FALSE; break;
        case JavaType::Int: values[i].i = arg.asInt(); break;
        case JavaType::Float: values[i].f = arg.asFloat(); break;
        case JavaType::String:
            values[i].l = arg.isNull() ? nullptr : toJava(env, arg.asString());
            locals.push_back(values[i].l);
            break;
        case JavaType::Void: values[i].l = nullptr; break;
        }
    }

    JavaValue result;
    // Kept apart from result because converting the string takes further JNI calls, which must
    // wait for the exception check.
    jstring text = nullptr;
    const jvalue* argv = values.empty() ? nullptr : values.data();
    // JNI has a separate call function for each kind of return type, and the one used must agree
    // with the method's descriptor.
    switch (parsed->result) {
    case JavaType::Void: env->CallStaticVoidMethodA(cls, id, argv); break;
    case JavaType::Boolean: result = JavaValue(env->CallStaticBooleanMethodA(cls, id, argv) == JNI_TRUE); break;
    case JavaType::Int: result = JavaValue(static_cast<int32_t>(env->CallStaticIntMethodA(cls, id, argv))); break;
    case JavaType::Float: result = JavaValue(static_cast<float>(env->CallStaticFloatMethodA(cls, id, argv))); break;
    case JavaType::String: text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, argv)); break;
    }
    // Checked before any other JNI call: none is allowed while an exception is pending.
    if (clearException(env)) {
        javaLog("JniBridge: %s.%s threw", classPath.c_str(), method.c_str());
        result = neutral(parsed->result);
    } else if (parsed->result == JavaType::String) {
        result = text ? JavaValue(toUtf8(env, text)) : JavaValue::nullString();
    }
    if (text)
        env->DeleteLocalRef(text);
    for (jobject local : locals) {
        if (local)
            env->DeleteLocalRef(local);
    }
    env->DeleteLocalRef(cls);
    return result;
}

std::string JniBridge::toUtf8(JNIEnv* env, jstring text)
{
    if (!text)
        return std::string();
    // The length counts UTF-16 units, so a character outside the Basic Multilingual Plane counts
    // as two, which is just what the buffer needs.
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    if (length > 0)
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

jstring JniBridge::toJava(JNIEnv* env, const std::string& utf8)
{
    const std::u16string utf16 = utf8ToUtf16(utf8);
    // Returns a new local reference that the caller has to delete; callStatic does this through
    // its locals list.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

}  // namespace engine
