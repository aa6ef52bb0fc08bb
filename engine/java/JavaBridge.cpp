/*
 * Keeps one process-wide pointer to the installed bridge and falls back to a bridge without state,
 * so callers get a usable object even when nothing is installed.
 */
#include "engine/java/JavaBridge.h"

namespace engine {

namespace {

class NoJavaBridge final : public JavaBridge {
public:
    std::optional<JavaValue> callStatic(const std::string&, const std::string&, const std::string&,
                                        const JavaArgs&) override
    {
        return std::nullopt;
    }
};

NoJavaBridge& emptyBridge()
{
    static NoJavaBridge bridge;
    return bridge;
}

JavaBridge* g_current = nullptr;

}  // namespace

JavaBridge* JavaBridge::getInstance()
{
    return g_current ? g_current : &emptyBridge();
}

JavaBridge* JavaBridge::setInstance(JavaBridge* bridge)
{
    // Read through getInstance, so the first caller receives the empty bridge rather than nullptr
    // and can hand it back later.
    JavaBridge* previous = getInstance();
    g_current = bridge;
    return previous;
}

}  // namespace engine
