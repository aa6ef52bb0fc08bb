// Feeds arbitrary bytes to the XML string loader: it must neither crash nor lose texts it held.
#include "i18n/CStrinCfg.h"

#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        engine::setLogToStderr(false);
        CStrinCfg::setStringFile("fuzz/none.xml");
        return true;
    }();
    (void)quiet;

    CStrinCfg* table = CStrinCfg::getInstance();
    const char seed[] = "<string><item key='kept' value='yes'/></string>";
    table->loadStringFromText(seed, sizeof(seed) - 1);

    table->loadStringFromText(reinterpret_cast<const char*>(data), size);

    // A load only adds or replaces texts: the seed key is still there.
    if (!table->hasKey("kept") || (*table)["kept"] == nullptr) {
        std::abort();
    }
    // A key the table lacks answers with the caller's own pointer.
    const char* absent = "\x01" "absent";
    if (!table->hasKey(absent) && (*table)[absent] != absent) {
        std::abort();
    }
    // Start each input from a fresh table so memory stays bounded.
    delete CSingleton<CStrinCfg>::m_this;
    return 0;
}
