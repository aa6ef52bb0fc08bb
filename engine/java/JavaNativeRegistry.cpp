/*
 * Maps class and method names to handlers so that code outside a JVM can call them, and keeps a
 * separate record of calls. A handler is stored only once its descriptor has parsed; invoke then
 * finds the entry, fits the arguments to that descriptor and runs the handler. invoke itself
 * records nothing: a call enters the record only through trace, and takeTrace hands the whole
 * record over.
 */
#include "engine/java/JavaNativeRegistry.h"

#include "engine/java/JavaLog.h"
#include "engine/java/JavaSignature.h"

namespace engine {

namespace {

// The simple class name of a JNI class path: the text after the last '/'.
std::string simpleName(const std::string& classPath)
{
    size_t slash = classPath.rfind('/');
    return slash == std::string::npos ? classPath : classPath.substr(slash + 1);
}

// The record keeps a bounded history so that a long desktop session whose driver never asks for
// it does not grow without end.
constexpr size_t kTraceLimit = 4096;

}  // namespace

JavaNativeRegistry& JavaNativeRegistry::getInstance()
{
    static JavaNativeRegistry registry;
    return registry;
}

bool JavaNativeRegistry::add(const std::string& classPath, const std::string& method,
                             const std::string& signature, Handler handler)
{
    // Only descriptors that parse are stored, which is what lets invoke dereference its own parse
    // result without a check.
    if (!JavaSignature::parse(signature) || !handler) {
        javaLog("JavaNativeRegistry: refused %s.%s%s", classPath.c_str(), method.c_str(), signature.c_str());
        return false;
    }
    // Class and method alone form the key, so overloads cannot coexist: adding run(I)V after
    // run()V replaces the first entry.
    for (Entry& entry : m_entries) {
        if (entry.classPath == classPath && entry.method == method) {
            entry.signature = signature;
            entry.handler = std::move(handler);
            return true;
        }
    }
    m_entries.push_back(Entry{classPath, method, signature, std::move(handler)});
    return true;
}

// The returned pointer aims into m_entries, so it holds only until the next add, which may
// reallocate the vector.
const JavaNativeRegistry::Entry* JavaNativeRegistry::find(const std::string& classPath,
                                                          const std::string& method) const
{
    // A path without a slash is compared with simple names, so B finds com/a/B. If two packages
    // share the name, the one registered first wins.
    const bool bySimpleName = classPath.find('/') == std::string::npos;
    for (const Entry& entry : m_entries) {
        if (entry.method != method)
            continue;
        if (bySimpleName ? simpleName(entry.classPath) == classPath : entry.classPath == classPath)
            return &entry;
    }
    return nullptr;
}

bool JavaNativeRegistry::invoke(const std::string& classPath, const std::string& method, const JavaArgs& args)
{
    const Entry* entry = find(classPath, method);
    if (!entry) {
        javaLog("JavaNativeRegistry: no native %s.%s", classPath.c_str(), method.c_str());
        return false;
    }
    std::optional<JavaArgs> fitted = JavaSignature::parse(entry->signature)->fit(args);
    if (!fitted) {
        javaLog("JavaNativeRegistry: arguments do not fit %s.%s%s", classPath.c_str(), method.c_str(),
                entry->signature.c_str());
        return false;
    }
    // A copy: the handler may register natives itself.
    Handler handler = entry->handler;
    handler(*fitted);
    return true;
}

std::string JavaNativeRegistry::signatureOf(const std::string& classPath, const std::string& method) const
{
    const Entry* entry = find(classPath, method);
    return entry ? entry->signature : std::string();
}

void JavaNativeRegistry::trace(const std::string& classPath, const std::string& method,
                               const std::string& signature, JavaArgs args)
{
    // At 4096 records the oldest 2048 go at once, so shifting the vector's front happens once per
    // 2048 calls instead of on each one.
    if (m_trace.size() >= kTraceLimit)
        m_trace.erase(m_trace.begin(), m_trace.begin() + kTraceLimit / 2);
    m_trace.push_back(JavaCall{classPath, method, signature, std::move(args), true});
}

std::vector<JavaCall> JavaNativeRegistry::takeTrace()
{
    std::vector<JavaCall> calls;
    // The swap leaves m_trace empty and moves the records out without copying them.
    calls.swap(m_trace);
    return calls;
}

}  // namespace engine
