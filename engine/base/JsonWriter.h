#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Minimal streaming JSON writer, kept free of third-party headers so that any node can describe itself
// in the scene-tree dump. Commas are placed automatically; keys and values must alternate inside objects.
class JsonWriter {
public:
    JsonWriter& startObject();
    JsonWriter& endObject();
    JsonWriter& startArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& name);
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text);
    JsonWriter& value(bool b);
    JsonWriter& value(int n);
    JsonWriter& value(int64_t n);
    JsonWriter& value(unsigned n);
    JsonWriter& value(uint64_t n);
    JsonWriter& value(double n);
    JsonWriter& null();
    // Inserts already serialised JSON as one value.
    JsonWriter& raw(const std::string& json);
    // Inserts the members of an already serialised object ("{...}") into the object being written.
    JsonWriter& mergeObject(const std::string& objectJson);

    // key(name).value(v) in one call.
    template <typename T>
    JsonWriter& field(const std::string& name, const T& v) {
        key(name);
        return value(v);
    }

    const std::string& str() const { return _out; }
    void clear();

private:
    void beforeValue();
    std::string _out;
    // One bit per open container: whether it already holds an element.
    std::string _hasElement;
    bool _afterKey = false;
};

}  // namespace engine
