#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A whole file's bytes. A read that failed gives a null Data (isNull), an empty file an empty one
// that is not null.
class Data {
public:
    Data() = default;
    explicit Data(std::vector<unsigned char> bytes) : _bytes(std::move(bytes)), _null(false) {}
    Data(const unsigned char* bytes, size_t size) : _bytes(bytes, bytes + size), _null(false) {}

    const unsigned char* getBytes() const { return _bytes.data(); }
    unsigned char* getBytes() { return _bytes.data(); }
    size_t getSize() const { return _bytes.size(); }
    bool isNull() const { return _null; }
    void clear() {
        _bytes.clear();
        _null = true;
    }
    void copy(const unsigned char* bytes, size_t size) {
        _bytes.assign(bytes, bytes + size);
        _null = false;
    }
    std::vector<unsigned char>& buffer() { return _bytes; }
    const std::vector<unsigned char>& buffer() const { return _bytes; }
    std::string toString() const { return std::string(_bytes.begin(), _bytes.end()); }

private:
    std::vector<unsigned char> _bytes;
    bool _null = true;
};

}  // namespace engine
