// Decoder of the text codec on arbitrary text; encoding what came out must give it back.
#include "song/TavoCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = tavoParseData(text);
    if (decoded.size() > size / 4 * 3 + 2)
        __builtin_trap();
    if (tavoParseData(tavoSaveData(text)) != text)
        __builtin_trap();
    return 0;
}
