/*
 * Recognises an encoded buffer by its tail and decodes it where it lies, lowering only the
 * reported size.
 */
#include "resources/DataDecode.h"

#include <cstring>

namespace {
constexpr char kMark[] = "dataencrypto";
// sizeof counts the terminating zero: 13 - 1 = 12.
constexpr uint64_t kMarkLength = sizeof(kMark) - 1;
}  // namespace

void qev_DataDecodeFun(const std::string&, unsigned char* data, uint64_t* size, int key) {
    // The length test keeps the comparison below from reading before the buffer.
    if (!data || !size || *size < kMarkLength) {
        return;
    }
    if (std::memcmp(data + *size - kMarkLength, kMark, kMarkLength) != 0) {
        return;
    }
    *size -= kMarkLength;
    // A key of 0x1234 leaves 0x34.
    const auto low = static_cast<unsigned char>(key & 0xFF);
    for (uint64_t i = 0; i < *size; ++i) {
        data[i] ^= low;
    }
}
