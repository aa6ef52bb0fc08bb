/*
 * Converts property list XML into a tree of PlistValue and reads numbers back out of it leniently.
 * parsePlist() finds the root value and readValue() descends from there, filling each node
 * according to its element name. Lookups and conversions on the finished tree report no errors: a
 * missing or unsuitable value yields an empty value or, in the number reader, the caller's
 * fallback.
 */
#include "engine/render/PropertyList.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Sets only the fields that belong to the element's type, so out should be a fresh value.
// Unrecognised element names are kept as strings.
void readValue(const tinyxml2::XMLElement* e, PlistValue& out) {
  const char* name = e->Name();
  const char* text = e->GetText();
  if (std::strcmp(name, "dict") == 0) {
    out.type = PlistValue::Type::Dict;
    const tinyxml2::XMLElement* child = e->FirstChildElement();
    while (child != nullptr) {
      // Keys and values are siblings, paired by order. Skipping an element that is not a key lets
      // the pairing resume at the next key; a last key without a value is dropped.
      if (std::strcmp(child->Name(), "key") != 0) {
        child = child->NextSiblingElement();
        continue;
      }
      std::string key = child->GetText() != nullptr ? child->GetText() : "";
      const tinyxml2::XMLElement* value = child->NextSiblingElement();
      if (value == nullptr) break;
      readValue(value, out.dict[key]);
      child = value->NextSiblingElement();
    }
  } else if (std::strcmp(name, "array") == 0) {
    out.type = PlistValue::Type::Array;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
      // The recursion appends to the new element's own array, not to this one, so the reference
      // from back() stays valid.
      out.array.emplace_back();
      readValue(c, out.array.back());
    }
  } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
    out.type = PlistValue::Type::Boolean;
    out.boolean = name[0] == 't';
    // Number and text are filled as well, so asDouble() gives 1 or 0 and asString() gives the
    // element name.
    out.number = out.boolean ? 1 : 0;
    out.text = name;
  } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
    out.type = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
    out.text = text != nullptr ? text : "";
    out.number = std::strtod(out.text.c_str(), nullptr);
  } else {
    // <string>, <date>, <data>: kept as text.
    out.type = PlistValue::Type::String;
    out.text = text != nullptr ? text : "";
  }
}

}  // namespace

// Unlike std::map's operator[], a missing key inserts nothing. On a value that is not a dict the
// map is empty, so root["a"]["b"].asDouble(5) gives 5 when "a" is absent.
const PlistValue& PlistValue::operator[](const std::string& key) const {
  static const PlistValue kEmpty;
  auto it = dict.find(key);
  return it == dict.end() ? kEmpty : it->second;
}

double PlistValue::asDouble(double fallback) const {
  switch (type) {
    case Type::Integer:
    case Type::Real:
    case Type::Boolean:
      return number;
    case Type::String: {
      if (text.empty()) return fallback;
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      // A leading number is enough: "12px" reads as 12, while "abc" consumes nothing and gives the
      // fallback.
      return end == text.c_str() ? fallback : v;
    }
    default:
      return fallback;
  }
}

bool PlistValue::asBool(bool fallback) const {
  if (type == Type::Boolean) return boolean;
  // The match is case-sensitive, and other text means false rather than the fallback.
  if (type == Type::String) return text == "true" || text == "1" || text == "YES";
  if (type == Type::Integer || type == Type::Real) return number != 0;
  return fallback;
}

bool parsePlist(const std::string& xml, PlistValue& out) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    log("plist: not XML (%s)", doc.ErrorStr());
    return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  // The plist wrapper is optional; a bare dict as root is read too.
  if (root != nullptr && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
  if (root == nullptr) {
    log("plist: no value in the document");
    return false;
  }
  // Cleared only once there is a value to read, so a failed parse leaves out untouched, and a
  // reused object keeps no old entries.
  out = PlistValue();
  readValue(root, out);
  return true;
}

// Collects the numbers found and skips everything between them: "{{2,3},{4.5,-6}}" gives 2, 3,
// 4.5, -6. The result is as long as the count found, so check its size before indexing.
std::vector<float> parsePlistNumbers(const std::string& text) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p != '\0') {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      const float v = std::strtof(p, &end);
      if (end != p) {
        numbers.push_back(v);
        p = end;
        continue;
      }
    }
    // Also steps over a lone sign or dot that strtof could not read, so the loop keeps advancing.
    ++p;
  }
  return numbers;
}

}  // namespace engine
