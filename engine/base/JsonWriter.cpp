/*
 * Builds JSON text by appending to one string. Every key or value settles its comma first, from
 * two pieces of state: a stack with one flag per open container, and a flag saying that a key was
 * just written. Starting a container pushes a flag and ending it pops one, so the caller has to
 * keep starts and ends balanced.
 */
#include "engine/base/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace engine {

// The value right after a key takes no comma, as key() already settled it for the pair: key a,
// value 1, key b gives "a":1,"b": with one comma. At top level the stack is empty and no comma is
// written.
void JsonWriter::beforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_hasElement.empty()) {
        if (_hasElement.back() == '1') _out += ',';
        _hasElement.back() = '1';
    }
}

JsonWriter& JsonWriter::startObject() {
    beforeValue();
    _out += '{';
    _hasElement.push_back('0');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    _out += '}';
    if (!_hasElement.empty()) _hasElement.pop_back();
    return *this;
}

JsonWriter& JsonWriter::startArray() {
    beforeValue();
    _out += '[';
    _hasElement.push_back('0');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    _out += ']';
    if (!_hasElement.empty()) _hasElement.pop_back();
    return *this;
}

static void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and match the
    // control-character test; they pass through unchanged.
    for (unsigned char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    out += '"';
}

JsonWriter& JsonWriter::key(const std::string& name) {
    beforeValue();
    appendEscaped(_out, name);
    _out += ':';
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& text) {
    beforeValue();
    appendEscaped(_out, text);
    return *this;
}

JsonWriter& JsonWriter::value(const char* text) { return text ? value(std::string(text)) : null(); }

JsonWriter& JsonWriter::value(bool b) {
    beforeValue();
    _out += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int n) { return value(static_cast<int64_t>(n)); }
JsonWriter& JsonWriter::value(unsigned n) { return value(static_cast<int64_t>(n)); }

JsonWriter& JsonWriter::value(uint64_t n) {
    beforeValue();
    _out += std::to_string(n);
    return *this;
}

JsonWriter& JsonWriter::value(int64_t n) {
    beforeValue();
    _out += std::to_string(n);
    return *this;
}

JsonWriter& JsonWriter::value(double n) {
    beforeValue();
    if (!std::isfinite(n)) {
        // JSON has no infinities; a broken number must not break the whole line.
        _out += "null";
        return *this;
    }
    char buf[32];
    // Nine significant digits bring a float back exactly, but a double is rounded to them:
    // 1234567890.0 prints as 1.23456789e+09.
    std::snprintf(buf, sizeof buf, "%.9g", n);
    _out += buf;
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    _out += "null";
    return *this;
}

JsonWriter& JsonWriter::raw(const std::string& json) {
    beforeValue();
    _out += json;
    return *this;
}

JsonWriter& JsonWriter::mergeObject(const std::string& objectJson) {
    // Two characters or fewer means "{}" or empty text; leaving here avoids a comma with nothing
    // behind it.
    if (objectJson.size() <= 2 || _hasElement.empty()) return *this;
    if (_hasElement.back() == '1') _out += ',';
    _hasElement.back() = '1';
    // Drops the outer braces: {"x":1} has 7 characters, so 5 are copied from index 1.
    _out.append(objectJson, 1, objectJson.size() - 2);
    return *this;
}

void JsonWriter::clear() {
    _out.clear();
    _hasElement.clear();
    _afterKey = false;
}

}  // namespace engine
