#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// The user's small key-value store, kept in one JSON file ("UserDefault.json") in the writable path.
// Every set or delete rewrites the file atomically, so a crash or a kill leaves the old or the new
// content. A file that cannot be parsed is moved aside (never deleted), logged, and the store starts
// empty. Values keep their type; reading a value under another type converts it where that makes sense.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the instance (the file stays); the next getInstance() reads the file again.
    static void destroyInstance();
    static constexpr const char* kFileName = "UserDefault.json";

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    bool hasKey(const char* key) const;

    // Writes the file now (every change already does; kept for callers that flush before exit).
    bool flush();

    const std::string& getFilePath() const { return _path; }
    // The whole store as one JSON object, as written to the file.
    std::string toJson() const;

    enum class Kind { BOOL, INT, DOUBLE, STRING };
    struct Value {
        Kind kind = Kind::STRING;
        bool b = false;
        int64_t i = 0;
        double d = 0;
        std::string s;
    };
    const std::map<std::string, Value>& getValues() const { return _values; }

private:
    UserDefault();
    void load();
    void set(const char* key, Value value);
    const Value* find(const char* key) const;

    std::string _path;
    std::map<std::string, Value> _values;
};

}  // namespace engine
