#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonWriter;
}

// One element of an array field: text, a number, a boolean, null, or anything else (objects, arrays).
struct DriverValue {
    enum class Type { String, Number, Bool, Null, Other };
    Type type = Type::Other;
    std::string text;
    double number = 0;
    bool flag = false;
};

// Read access to one command's JSON fields, without exposing the JSON library.
class DriverArgs {
public:
    explicit DriverArgs(const void* object) : _object(object) {}
    bool has(const char* key) const;
    std::string getString(const char* key, const std::string& fallback = "") const;
    double getNumber(const char* key, double fallback = 0) const;
    bool isNumber(const char* key) const;
    bool getBool(const char* key, bool fallback = false) const;
    bool isArray(const char* key) const;
    // The elements of an array field; empty when the field is missing or no array.
    std::vector<DriverValue> getArray(const char* key) const;

private:
    const void* _object;
};

// The automation protocol of the headless program: one JSON command per input line, one JSON answer per
// output line, {"ok":true,...} or {"ok":false,"error":"..."}, each with the running scene's type as
// "scene". Other modules add commands with registerCommand.
class AutomationDriver {
public:
    // Writes the answer's extra fields into the open reply object; returns false with `error` set to fail.
    using Handler = std::function<bool(const DriverArgs& args, engine::JsonWriter& reply, std::string& error)>;

    AutomationDriver();
    void registerCommand(const std::string& name, Handler handler);

    // One command line in, one answer line out (without the newline).
    std::string handleLine(const std::string& line);
    // Reads commands until end of input, "quit" or the end of the game; returns the number handled.
    int run(std::istream& in, std::ostream& out);
    bool isQuitRequested() const { return _quit; }

private:
    std::map<std::string, Handler> _handlers;
    bool _quit = false;
};
