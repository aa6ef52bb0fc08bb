#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A value of an XML property list (sprite sheets, particle files).
class PlistValue {
 public:
  enum class Type { None, String, Integer, Real, Boolean, Dict, Array };

  Type type = Type::None;
  std::string text;  // strings, and the literal text of numbers
  double number = 0;
  bool boolean = false;
  std::map<std::string, PlistValue> dict;
  std::vector<PlistValue> array;

  bool isDict() const { return type == Type::Dict; }
  // Member of a dict; a shared empty value when missing, so lookups chain safely.
  const PlistValue& operator[](const std::string& key) const;
  bool has(const std::string& key) const { return dict.count(key) != 0; }

  // Lenient readers: a number stored as a string (common in exported files) still reads.
  double asDouble(double fallback = 0) const;
  int asInt(int fallback = 0) const { return static_cast<int>(asDouble(fallback)); }
  bool asBool(bool fallback = false) const;
  const std::string& asString() const { return text; }
};

// Parses plist XML text; false and a log line when it is not a property list.
bool parsePlist(const std::string& xml, PlistValue& out);

// "{x,y}" and "{{x,y},{w,h}}": the numbers in order; missing ones read as 0.
std::vector<float> parsePlistNumbers(const std::string& text);

}  // namespace engine
