#pragma once

#include <cstdint>
#include <string>

// The picture decoder hooked into the engine's file reader: a file that ends in the 12-byte mark
// "dataencrypto" loses the mark and has every remaining byte XORed with the key's low 8 bits, in place;
// any other file is left as it is, so encoded and plain pictures mix. Keeps no state, so the texture
// loader's background thread may run it too.
void qev_DataDecodeFun(const std::string& fileName, unsigned char* data, uint64_t* size, int key);
