/*
 * Keeps typed values in memory and mirrors them to one JSON file. getInstance() loads the file
 * once; after that the getters read only _values, going through find() and converting by the
 * stored kind. The setters build a Value and pass it to set(), which stores it and rewrites the
 * whole file through flush() and toJson(). Nothing here locks, so use the store from one thread.
 */
#include "engine/io/UserDefault.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
UserDefault* g_userDefault = nullptr;

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_userDefault) {
        g_userDefault = new UserDefault();
        g_userDefault->load();
    }
    return g_userDefault;
}

void UserDefault::destroyInstance() {
    delete g_userDefault;
    g_userDefault = nullptr;
}

// The path is fixed here, so call setWritablePath before the first getInstance(); a later change
// moves the store only after destroyInstance().
UserDefault::UserDefault() : _path(FileUtils::getInstance()->getWritablePath() + kFileName) {}

void UserDefault::load() {
    FILE* f = std::fopen(_path.c_str(), "rb");
    if (!f) return;  // no store yet: a first start
    std::string text;
    char chunk[8192];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    std::fclose(f);

    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        // Keep the damaged file for inspection under a name that no later start overwrites.
        std::string aside = _path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
        std::string target = aside;
        // Two damaged files in the same second would share a name, so "-1", "-2" and so on are
        // tried until one is free.
        for (int i = 1; fileExists(target); ++i) target = aside + "-" + std::to_string(i);
        const char* why = doc.HasParseError() ? rapidjson::GetParseError_En(doc.GetParseError()) : "not an object";
        if (std::rename(_path.c_str(), target.c_str()) == 0) {
            log("UserDefault: unreadable store (%s) moved to %s; starting empty", why, target.c_str());
        } else {
            log("UserDefault: unreadable store (%s), could not move it aside: %s; starting empty", why,
                std::strerror(errno));
        }
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        Value v;
        const auto& j = it->value;
        // Integers are tested before numbers in general, because IsNumber() is true for both: 5
        // loads as INT, 5.0 as DOUBLE, and an integer too large for int64_t as DOUBLE.
        if (j.IsBool()) {
            v.kind = Kind::BOOL;
            v.b = j.GetBool();
        } else if (j.IsInt64()) {
            v.kind = Kind::INT;
            v.i = j.GetInt64();
        } else if (j.IsNumber()) {
            v.kind = Kind::DOUBLE;
            v.d = j.GetDouble();
        } else if (j.IsString()) {
            v.kind = Kind::STRING;
            v.s.assign(j.GetString(), j.GetStringLength());
        } else {
            // null, arrays and objects have no Kind; being left out of _values, they are gone from
            // the file after the next write.
            continue;
        }
        // A name that occurs twice keeps the later value.
        _values[std::string(it->name.GetString(), it->name.GetStringLength())] = std::move(v);
    }
}

std::string UserDefault::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, v] : _values) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        switch (v.kind) {
            case Kind::BOOL: writer.Bool(v.b); break;
            case Kind::INT: writer.Int64(v.i); break;
            // Only the text is changed: in memory a NaN stays NaN until the store is loaded again.
            case Kind::DOUBLE:
                // JSON cannot hold NaN or infinities; such a value is stored as 0 rather than breaking the file.
                writer.Double(std::isfinite(v.d) ? v.d : 0.0);
                break;
            case Kind::STRING: writer.String(v.s.c_str(), static_cast<rapidjson::SizeType>(v.s.size())); break;
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool UserDefault::flush() {
    std::string json = toJson();
    return FileUtils::writeFileAtomically(_path, json.data(), json.size());
}

// The pointer goes into _values and dies when that key is deleted.
const UserDefault::Value* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(const char* key) const { return find(key) != nullptr; }

void UserDefault::set(const char* key, Value value) {
    if (!key || !*key) {
        log("UserDefault: empty key ignored");
        return;
    }
    _values[key] = std::move(value);
    // The result is not passed on: after a failed write the new value stays in memory, and the
    // next change writes the whole store again.
    flush();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    switch (v->kind) {
        case Kind::BOOL: return v->b;
        case Kind::INT: return v->i != 0;
        case Kind::DOUBLE: return v->d != 0;
        // Only lower-case "true" or text starting with a nonzero integer counts: "2" is true,
        // "yes" and "0.5" are false.
        case Kind::STRING: return v->s == "true" || std::atoi(v->s.c_str()) != 0;
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    switch (v->kind) {
        case Kind::BOOL: return v->b ? 1 : 0;
        case Kind::INT: return static_cast<int>(v->i);
        // The fraction is cut off, toward zero: 2.9 gives 2 and -2.9 gives -2.
        case Kind::DOUBLE: return static_cast<int>(v->d);
        // Leading digits count and the rest is ignored: "12abc" gives 12, and "abc" gives 0, not
        // defaultValue.
        case Kind::STRING: return std::atoi(v->s.c_str());
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    switch (v->kind) {
        case Kind::BOOL: return v->b ? 1 : 0;
        case Kind::INT: return static_cast<double>(v->i);
        case Kind::DOUBLE: return v->d;
        case Kind::STRING: return std::atof(v->s.c_str());
    }
    return defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    switch (v->kind) {
        case Kind::BOOL: return v->b ? "true" : "false";
        case Kind::INT: return std::to_string(v->i);
        case Kind::DOUBLE: {
            char buf[32];
            // 17 significant digits bring back the same double when parsed, at the price of 0.1
            // reading as "0.10000000000000001".
            std::snprintf(buf, sizeof buf, "%.17g", v->d);
            return buf;
        }
        case Kind::STRING: return v->s;
    }
    return defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    Value v;
    v.kind = Kind::BOOL;
    v.b = value;
    set(key, std::move(v));
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    Value v;
    v.kind = Kind::INT;
    v.i = value;
    set(key, std::move(v));
}

// Widening is exact, so getFloatForKey returns the same finite float, but getDoubleForKey shows
// 0.1f as about 0.10000000149.
void UserDefault::setFloatForKey(const char* key, float value) { setDoubleForKey(key, value); }

void UserDefault::setDoubleForKey(const char* key, double value) {
    Value v;
    v.kind = Kind::DOUBLE;
    v.d = value;
    set(key, std::move(v));
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    Value v;
    v.kind = Kind::STRING;
    v.s = value;
    set(key, std::move(v));
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    // Deleting a key that is not there leaves the file untouched.
    if (_values.erase(key) > 0) flush();
}

}  // namespace engine
