// The string tables the game ships: the base file, one file per language, the language list. Every
// key of assets-src/texts/keys.json must be in every file with a real translation, every
// placeholder must survive translation, and the game's code may ask only for listed keys.
#include <gtest/gtest.h>

#include "engine/label/FontRasterizer.h"
#include "engine/label/Label.h"
#include "engine/platform/Application.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"
#include "tests/support/EngineTest.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Directories of game code whose string keys must be listed.
const char* const kGameDirs[] = {"app", "song", "gameplay", "progression", "ui", "resources", "i18n", "theme", "home", "platform"};

// Languages written in a script without Latin letters: any ASCII letter left in them (a proper
// name aside) is untranslated English.
const char* const kNonLatinStems[] = {"chinese", "chinese_tradition", "japanese", "korean", "russian", "arabic", "farsi"};

fs::path assetsDir() {
  const char* env = std::getenv("OMBRELUNE_ASSETS");
  return env && *env ? fs::path(env) : fs::path(OMBRELUNE_ASSETS_DIR);
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct KeyEntry {
  std::string key;
  std::string en;
  int fitWidth = 0;  // 0: the layout wraps or bounds the text otherwise
  int fitSize = 0;
  int boxWidth = 0;  // 0: not laid out in a fixed box
  int boxHeight = 0;
  int boxSize = 0;
  std::set<std::string> sameAsEnglish;
};

// Several labels side by side: each piece is a key's text, a fixed text or a fixed width (a picture).
struct LinePiece {
  std::string key;
  std::string text;
  int size = 0;
  int width = 0;
};

struct TextLine {
  std::string name;
  int width = 0;
  int gap = 0;
  std::vector<LinePiece> pieces;
};

struct KeyList {
  std::string error;  // empty when the list loaded
  std::vector<KeyEntry> keys;
  std::vector<TextLine> lines;
  std::vector<std::string> properNames;
  std::vector<std::string> prefixes;
};

std::vector<std::string> stringArray(const rapidjson::Value& object, const char* name) {
  std::vector<std::string> out;
  auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsArray()) return out;
  for (const auto& v : it->value.GetArray()) {
    if (v.IsString()) out.emplace_back(v.GetString(), v.GetStringLength());
  }
  return out;
}

KeyList loadKeyList() {
  KeyList list;
  const std::string text = readText(fs::path(OMBRELUNE_SOURCE_DIR) / "assets-src/texts/keys.json");
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("keys") || !doc["keys"].IsArray()) {
    list.error = "assets-src/texts/keys.json is missing or not a key list";
    return list;
  }
  list.properNames = stringArray(doc, "properNames");
  list.prefixes = stringArray(doc, "keyPrefixes");
  for (const auto& e : doc["keys"].GetArray()) {
    if (!e.IsObject() || !e.HasMember("key") || !e["key"].IsString() || !e.HasMember("en") || !e["en"].IsString()) {
      list.error = "an entry of keys.json lacks its key or English text";
      return list;
    }
    KeyEntry entry;
    entry.key = e["key"].GetString();
    entry.en = e["en"].GetString();
    if (e.HasMember("fit") && e["fit"].IsObject()) {
      const auto& fit = e["fit"];
      entry.fitWidth = fit.HasMember("width") && fit["width"].IsInt() ? fit["width"].GetInt() : 0;
      entry.fitSize = fit.HasMember("size") && fit["size"].IsInt() ? fit["size"].GetInt() : 0;
    }
    if (e.HasMember("box") && e["box"].IsObject()) {
      const auto& box = e["box"];
      entry.boxWidth = box.HasMember("width") && box["width"].IsInt() ? box["width"].GetInt() : 0;
      entry.boxHeight = box.HasMember("height") && box["height"].IsInt() ? box["height"].GetInt() : 0;
      entry.boxSize = box.HasMember("size") && box["size"].IsInt() ? box["size"].GetInt() : 0;
    }
    for (const auto& stem : stringArray(e, "sameAsEnglish")) entry.sameAsEnglish.insert(stem);
    list.keys.push_back(std::move(entry));
  }
  auto intOf = [](const rapidjson::Value& v, const char* name) { return v.HasMember(name) && v[name].IsInt() ? v[name].GetInt() : 0; };
  auto stringOf = [](const rapidjson::Value& v, const char* name) {
    return v.HasMember(name) && v[name].IsString() ? std::string(v[name].GetString()) : std::string();
  };
  if (doc.HasMember("lines") && doc["lines"].IsArray()) {
    for (const auto& l : doc["lines"].GetArray()) {
      if (!l.IsObject() || !l.HasMember("pieces") || !l["pieces"].IsArray()) continue;
      TextLine line{stringOf(l, "name"), intOf(l, "width"), intOf(l, "gap"), {}};
      for (const auto& p : l["pieces"].GetArray()) {
        if (p.IsObject()) line.pieces.push_back({stringOf(p, "key"), stringOf(p, "text"), intOf(p, "size"), intOf(p, "width")});
      }
      list.lines.push_back(std::move(line));
    }
  }
  return list;
}

const KeyList& keyList() {
  static const KeyList list = loadKeyList();
  return list;
}

// One string file as the game's table reads it, plus everything that makes it unfit to ship.
struct StringFile {
  bool parsed = false;
  std::vector<std::pair<std::string, std::string>> items;
  std::vector<std::string> problems;
};

StringFile readStringFile(const fs::path& path) {
  StringFile file;
  const std::string text = readText(path);
  if (text.empty()) {
    file.problems.push_back("missing or empty");
    return file;
  }
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    file.problems.push_back(std::string("XML error: ") + doc.ErrorStr());
    return file;
  }
  const tinyxml2::XMLElement* root = doc.FirstChildElement("string");
  if (root == nullptr) {
    file.problems.push_back("no <string> element");
    return file;
  }
  file.parsed = true;
  // The table skips whatever precedes the first <item> and reads every later sibling as an entry,
  // so the file must hold nothing but <item> elements for both readings to agree.
  for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    const char* key = e->Attribute("key");
    const char* value = e->Attribute("value");
    if (std::strcmp(e->Name(), "item") != 0) file.problems.push_back(std::string("element <") + e->Name() + "> in the table");
    if (key == nullptr || value == nullptr) {
      file.problems.push_back(std::string("entry without key or value at line ") + std::to_string(e->GetLineNum()));
      continue;
    }
    file.items.emplace_back(key, value);
  }
  return file;
}

// The printf conversions of a text, in order; a '%' that starts none is reported as "%?".
std::vector<std::string> placeholders(const std::string& text) {
  static const std::regex conversion("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?(hh|h|ll|l|z)?[diouxXeEfgGcsp])");
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::smatch m;
    const std::string rest = text.substr(i);
    if (std::regex_search(rest, m, conversion, std::regex_constants::match_continuous)) {
      out.push_back(m.str());
      i += m.length() - 1;
    } else {
      out.push_back("%?");
    }
  }
  return out;
}

std::string stripProperNames(std::string text, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name)) text.erase(at, name.size());
  }
  return text;
}

// Every stem the language manager can load, plus every type the support file offers.
std::set<std::string> languageStems() {
  std::set<std::string> stems;
  for (int code = 0; code <= LANGUAGE_MALAY; ++code) stems.insert(MultiLanguageManager::toString(code));
  return stems;
}

struct SupportEntry {
  std::string type;
  std::string name;
};

std::vector<SupportEntry> readSupportFile(std::string& error) {
  std::vector<SupportEntry> entries;
  const std::string text = readText(assetsDir() / "db/language_support.json");
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsArray()) {
    error = "db/language_support.json is missing or not a JSON array";
    return entries;
  }
  for (const auto& e : doc.GetArray()) {
    if (!e.IsObject() || !e.HasMember("type") || !e["type"].IsString() || !e.HasMember("name") || !e["name"].IsString()) {
      error = "an entry of db/language_support.json lacks its type or name";
      return entries;
    }
    entries.push_back({e["type"].GetString(), e["name"].GetString()});
  }
  return entries;
}

// ---- finding the keys that code names -------------------------------------------------------

struct Literal {
  size_t pos;
  std::string text;
};

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Blanks comments and string contents out of C++ source (lengths kept, so positions still match)
// and collects the string literals with their positions.
std::string blankSource(const std::string& src, std::vector<Literal>& literals) {
  std::string code = src;
  size_t i = 0;
  while (i < src.size()) {
    if (src.compare(i, 2, "//") == 0) {
      while (i < src.size() && src[i] != '\n') code[i++] = ' ';
    } else if (src.compare(i, 2, "/*") == 0) {
      size_t end = src.find("*/", i + 2);
      end = end == std::string::npos ? src.size() : end + 2;
      for (; i < end; ++i) code[i] = src[i] == '\n' ? '\n' : ' ';
    } else if (src.compare(i, 2, "R\"") == 0 && (i == 0 || !isIdentifierChar(src[i - 1]) || std::strchr("8LuU", src[i - 1]))) {
      // A raw literal runs to )delimiter" whatever quotes it holds.
      const size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const size_t found = src.find(close, open + 1);
      const size_t textEnd = found == std::string::npos ? src.size() : found;
      const size_t end = found == std::string::npos ? src.size() : found + close.size();
      literals.push_back({i + 1, src.substr(open + 1, textEnd - open - 1)});
      for (size_t k = i + 2; k + 1 < end; ++k) code[k] = src[k] == '\n' ? '\n' : ' ';
      i = end;
    } else if (src[i] == '"' || src[i] == '\'') {
      const char quote = src[i];
      const size_t start = i++;
      std::string text;
      while (i < src.size() && src[i] != quote && src[i] != '\n') {
        if (src[i] == '\\' && i + 1 < src.size()) {
          text += src[i + 1];
          code[i++] = ' ';
        } else {
          text += src[i];
        }
        code[i++] = ' ';
      }
      if (quote == '"') literals.push_back({start, text});
      ++i;
    } else {
      ++i;
    }
  }
  return code;
}

bool isKeyShaped(const std::string& text) {
  static const std::regex shape("[A-Za-z][A-Za-z0-9_]*(%[0-9]*[ds][A-Za-z0-9_]*)*");
  return std::regex_match(text, shape);
}

// The string keys a C++ source names: every literal in the first argument of a call that takes a
// key (getLocalString, MultiLangLabelTTF::create, setLocalStringKey), and every key-shaped literal
// that starts with one of the prefixes (keys handed through helpers and variables). Comments and
// text inside other literals do not count.
std::set<std::string> keysNamedIn(const std::string& src, const std::vector<std::string>& prefixes) {
  std::vector<Literal> literals;
  const std::string code = blankSource(src, literals);
  std::set<std::string> keys;
  static const std::regex call("\\b(getLocalString|MultiLangLabelTTF\\s*::\\s*create|setLocalStringKey)\\s*\\(");
  for (std::sregex_iterator it(code.begin(), code.end(), call), stop; it != stop; ++it) {
    const size_t open = size_t(it->position() + it->length()) - 1;
    int depth = 0;
    size_t end = open + 1;
    for (; end < code.size(); ++end) {
      const char c = code[end];
      if (c == '(' || c == '[' || c == '{') ++depth;
      if (c == ')' || c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      }
      if (c == ',' && depth == 0) break;
    }
    for (const auto& lit : literals) {
      if (lit.pos > open && lit.pos < end) keys.insert(lit.text);
    }
  }
  for (const auto& lit : literals) {
    if (!isKeyShaped(lit.text)) continue;
    for (const auto& prefix : prefixes) {
      if (lit.text.compare(0, prefix.size(), prefix) == 0) keys.insert(lit.text);
    }
  }
  return keys;
}

// Whether a name from code stands for listed keys: the key itself, a format such as
// "challenge_month_%d" that yields listed keys, or the fixed start ("challenge_month_") of keys
// that code completes at run time.
bool namesListedKey(const std::string& name, const std::set<std::string>& listed) {
  if (listed.count(name)) return true;
  if (name.find('%') != std::string::npos) {
    static const std::regex conversion("%[0-9]*([ds])");
    std::string pattern;
    size_t last = 0;
    for (std::sregex_iterator it(name.begin(), name.end(), conversion), stop; it != stop; ++it) {
      pattern += std::regex_replace(name.substr(last, size_t(it->position()) - last), std::regex("[^A-Za-z0-9_]"), "\\$&");
      pattern += (*it)[1] == "d" ? "[0-9]+" : "[A-Za-z0-9_]+";
      last = size_t(it->position() + it->length());
    }
    pattern += name.substr(last);
    const std::regex re(pattern);
    for (const auto& key : listed) {
      if (std::regex_match(key, re)) return true;
    }
    return false;
  }
  if (!name.empty() && name.back() == '_') {
    for (const auto& key : listed) {
      if (key.size() > name.size() && key.compare(0, name.size(), name) == 0) return true;
    }
  }
  return false;
}

std::set<std::string> listedKeys() {
  std::set<std::string> keys;
  for (const auto& e : keyList().keys) keys.insert(e.key);
  return keys;
}

// A representative filling for the width check: two digits fill a %d as the star counts and day
// numbers do.
std::string filled(const std::string& text) {
  return std::regex_replace(text, std::regex("%[0-9]*d"), "88");
}

}  // namespace

TEST(LanguageKeyList, IsWellFormed) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  ASSERT_FALSE(list.keys.empty());
  std::set<std::string> seen;
  const std::set<std::string> stems = languageStems();
  for (const auto& e : list.keys) {
    EXPECT_TRUE(seen.insert(e.key).second) << e.key << " is listed twice";
    EXPECT_TRUE(isKeyShaped(e.key)) << e.key;
    EXPECT_FALSE(e.en.empty()) << e.key;
    EXPECT_EQ(e.fitWidth > 0, e.fitSize > 0) << e.key << ": a fit needs both width and size";
    EXPECT_TRUE((e.boxWidth > 0) == (e.boxHeight > 0) && (e.boxWidth > 0) == (e.boxSize > 0)) << e.key << ": a box needs width, height and size";
    for (const auto& stem : e.sameAsEnglish) EXPECT_TRUE(stems.count(stem)) << e.key << ": unknown language " << stem;
  }
  // A prefix that no key starts with would take stray literals for keys.
  for (const auto& prefix : list.prefixes) {
    EXPECT_TRUE(std::any_of(list.keys.begin(), list.keys.end(), [&](const KeyEntry& e) { return e.key.rfind(prefix, 0) == 0; }))
        << "no key starts with " << prefix;
  }
}

TEST(LanguageFiles, SupportFileOffersKnownLanguagesThatAllHaveTheirFile) {
  std::string error;
  const std::vector<SupportEntry> entries = readSupportFile(error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(entries.empty());
  std::set<std::string> types;
  for (const auto& e : entries) {
    EXPECT_TRUE(types.insert(e.type).second) << e.type << " is offered twice";
    EXPECT_FALSE(e.name.empty()) << e.type;
    // Names the manager does not know would silently read as English.
    const int code = MultiLanguageManager::parse(e.type.c_str());
    EXPECT_TRUE(code != LANGUAGE_ENGLISH || e.type == "english") << e.type << " is not a language name the manager knows";
    EXPECT_EQ(MultiLanguageManager::toString(code), e.type);
    EXPECT_TRUE(fs::is_regular_file(assetsDir() / "db/language" / (e.type + ".xml"))) << e.type << " has no language file";
  }
  EXPECT_TRUE(types.count("english"));
}

TEST(LanguageFiles, EveryStemTheManagerLoadsHasAFile) {
  for (const auto& stem : languageStems()) {
    EXPECT_TRUE(fs::is_regular_file(assetsDir() / "db/language" / (stem + ".xml"))) << stem;
  }
}

// Each file holds exactly the listed keys, each once, with a non-empty, trimmed text that keeps the
// English placeholders.
TEST(LanguageFiles, EveryFileHoldsEveryKeyWithItsPlaceholders) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  std::vector<std::pair<std::string, fs::path>> files = {{"config/strMap.xml", assetsDir() / "config/strMap.xml"}};
  for (const auto& stem : languageStems()) files.emplace_back(stem, assetsDir() / "db/language" / (stem + ".xml"));
  const std::set<std::string> listed = listedKeys();
  for (const auto& [name, path] : files) {
    const StringFile file = readStringFile(path);
    for (const auto& problem : file.problems) ADD_FAILURE() << name << ": " << problem;
    if (!file.parsed) continue;
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : file.items) {
      EXPECT_TRUE(texts.emplace(key, value).second) << name << ": " << key << " twice";
      EXPECT_TRUE(listed.count(key)) << name << ": " << key << " is not in keys.json";
    }
    for (const auto& e : list.keys) {
      auto it = texts.find(e.key);
      if (it == texts.end()) {
        ADD_FAILURE() << name << ": " << e.key << " missing";
        continue;
      }
      const std::string& text = it->second;
      EXPECT_FALSE(text.empty()) << name << ": " << e.key << " is empty";
      EXPECT_TRUE(text.find_first_not_of(" \t\n") == 0 && text.find_last_not_of(" \t\n") == text.size() - 1)
          << name << ": " << e.key << " has surrounding blanks";
      EXPECT_EQ(placeholders(text), placeholders(e.en)) << name << ": " << e.key << " = \"" << text << "\"";
    }
  }
}

TEST(LanguageFiles, BaseFileAndEnglishFileCarryTheListedEnglish) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  for (const char* file : {"config/strMap.xml", "db/language/english.xml"}) {
    std::map<std::string, std::string> texts;
    for (const auto& item : readStringFile(assetsDir() / file).items) texts.insert(item);
    for (const auto& e : list.keys) EXPECT_EQ(texts[e.key], e.en) << file << ": " << e.key;
  }
}

// Untranslated English shows up as a text equal to the English one (allowed only where keys.json
// says the word is spelt the same) or as Latin letters in a language that has none.
TEST(LanguageFiles, NoEnglishLeftInOtherLanguages) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  const std::set<std::string> nonLatin(std::begin(kNonLatinStems), std::end(kNonLatinStems));
  std::set<std::string> stems = languageStems();
  stems.erase("english");
  for (const auto& stem : stems) {
    std::map<std::string, std::string> texts;
    for (const auto& item : readStringFile(assetsDir() / "db/language" / (stem + ".xml")).items) texts.insert(item);
    for (const auto& e : list.keys) {
      const std::string& text = texts[e.key];
      if (text == e.en) {
        EXPECT_TRUE(e.sameAsEnglish.count(stem)) << stem << ": " << e.key << " is still the English \"" << text << "\"";
      } else {
        // A stale allowance would let a later copy of the English through unnoticed.
        EXPECT_FALSE(e.sameAsEnglish.count(stem)) << e.key << ": sameAsEnglish names " << stem << ", whose text differs";
      }
      if (nonLatin.count(stem)) {
        const std::string rest = stripProperNames(std::regex_replace(text, std::regex("%[0-9]*[ds]"), ""), list.properNames);
        EXPECT_TRUE(std::none_of(rest.begin(), rest.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            << stem << ": " << e.key << " = \"" << text << "\" has Latin letters";
      }
    }
  }
}

// Persian and Arabic share an alphabet but not the forms of yeh and kaf; the wrong ones look
// foreign to a reader and break search and sorting.
TEST(LanguageFiles, PersianAndArabicUseTheirOwnLetterForms) {
  struct Case {
    const char* stem;
    std::vector<std::string> foreign;  // UTF-8 of letters that belong to the other language
  };
  const std::vector<Case> cases = {
      {"farsi", {"\u064A", "\u0643", "\u0649"}},  // Arabic yeh, kaf, alef maksura
      {"arabic", {"\u06CC", "\u06A9"}},           // Persian yeh, keheh
  };
  for (const auto& c : cases) {
    const StringFile file = readStringFile(assetsDir() / "db/language" / (std::string(c.stem) + ".xml"));
    ASSERT_TRUE(file.parsed) << c.stem;
    for (const auto& [key, value] : file.items) {
      for (const auto& letter : c.foreign) EXPECT_EQ(value.find(letter), std::string::npos) << c.stem << ": " << key << " = \"" << value << "\"";
    }
  }
}

// A text wider than the room its layout gives runs into its neighbours or off its button.
TEST(LanguageFiles, ShortTextsFitTheirRoom) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  const std::string font = (assetsDir() / "fonts/arial.ttf").string();
  ASSERT_TRUE(engine::fontraster::isFontUsable(font)) << font;
  std::set<std::string> stems = languageStems();
  for (const auto& stem : stems) {
    std::map<std::string, std::string> texts;
    for (const auto& item : readStringFile(assetsDir() / "db/language" / (stem + ".xml")).items) texts.insert(item);
    for (const auto& e : list.keys) {
      if (e.fitWidth == 0) continue;
      const int width = engine::fontraster::measureLine(font, e.fitSize, filled(texts[e.key]));
      EXPECT_LE(width, e.fitWidth) << stem << ": " << e.key << " = \"" << texts[e.key] << "\" at size " << e.fitSize;
    }
  }
}

// Rows of several labels (the revive dialog's sentences around a number, the terms links, the shop's
// video button) must fit together, whatever each language makes of its pieces.
TEST(LanguageFiles, LinesOfSeveralLabelsFitTogether) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  ASSERT_FALSE(list.lines.empty());
  const std::set<std::string> listed = listedKeys();
  const std::string font = (assetsDir() / "fonts/arial.ttf").string();
  for (const auto& line : list.lines) {
    for (const auto& piece : line.pieces) {
      if (!piece.key.empty()) {
        EXPECT_TRUE(listed.count(piece.key)) << line.name << ": " << piece.key << " is not a listed key";
      }
    }
  }
  for (const auto& stem : languageStems()) {
    std::map<std::string, std::string> texts;
    for (const auto& item : readStringFile(assetsDir() / "db/language" / (stem + ".xml")).items) texts.insert(item);
    for (const auto& line : list.lines) {
      int width = line.gap * (static_cast<int>(line.pieces.size()) - 1);
      std::string shown;
      for (const auto& piece : line.pieces) {
        const std::string text = !piece.key.empty() ? texts[piece.key] : piece.text;
        width += text.empty() ? piece.width : engine::fontraster::measureLine(font, piece.size, filled(text));
        shown += (shown.empty() ? "" : " | ") + (text.empty() ? "[picture]" : text);
      }
      EXPECT_LE(width, line.width) << stem << ": " << line.name << " \"" << shown << "\"";
    }
  }
}

// ---- the texts through the game's own table and manager ----------------------------------------

class LanguageFilesInGame : public EngineTest {
protected:
  // The manager asks the running application for the device language.
  struct DeviceApp : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
  };

  void SetUp() override {
    EngineTest::SetUp();
    delete CSingleton<CStrinCfg>::m_this;
    CStrinCfg::setStringFile("config/strMap.xml");
    app = std::make_unique<DeviceApp>();
  }
  void TearDown() override {
    delete CSingleton<CStrinCfg>::m_this;
    CStrinCfg::setStringFile("config/strMap.xml");
    MultiLanguageManager::getInstance()->loadSupportListFromText("", 0);
    MultiLanguageManager::getInstance()->setCurLanguageType(LANGUAGE_ENGLISH);
    engine::Application::setLanguageOverride("");
    engine::Application::setCountryOverride("");
    app.reset();
    EngineTest::TearDown();
  }

  std::unique_ptr<DeviceApp> app;
};

// Every language the dialog offers, once chosen, shows its own file's text for every key.
TEST_F(LanguageFilesInGame, EveryOfferedLanguageShowsItsOwnTexts) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  auto* manager = MultiLanguageManager::getInstance();
  manager->init("db/language_support.json");
  ASSERT_GT(manager->getSupportLanguageCount(), 1);
  for (const auto& entry : manager->getDisplayNameList()) {
    const std::string stem = MultiLanguageManager::toString(entry.code);
    std::map<std::string, std::string> texts;
    for (const auto& item : readStringFile(assetsDir() / "db/language" / (stem + ".xml")).items) texts.insert(item);
    manager->changeLanguage(entry.code);
    for (const auto& e : list.keys) {
      EXPECT_EQ(std::string(getLocalString(e.key.c_str())), texts[e.key]) << entry.name << ": " << e.key;
    }
  }
}

TEST_F(LanguageFilesInGame, FirstStartFollowsTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* country;
    const char* stem;
  };
  const std::vector<Case> cases = {{"fr", "FR", "french"}, {"ru", "RU", "russian"}, {"zh", "CN", "chinese"}, {"fa", "IR", "farsi"}, {"sv", "SE", "english"}};
  for (const auto& c : cases) {
    delete CSingleton<CStrinCfg>::m_this;
    CStrinCfg::setStringFile("config/strMap.xml");
    engine::Application::setLanguageOverride(c.language);
    engine::Application::setCountryOverride(c.country);
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    std::map<std::string, std::string> texts;
    for (const auto& item : readStringFile(assetsDir() / "db/language" / (std::string(c.stem) + ".xml")).items) texts.insert(item);
    EXPECT_EQ(std::string(getLocalString("btn_play")), texts["btn_play"]) << c.language;
    EXPECT_EQ(std::string(getLocalString("setting_language")), texts["setting_language"]) << c.language;
  }
}

// A wrapped text with more lines than its box holds spills over the dialog's other parts. The
// engine's own label does the wrapping, so the check breaks lines exactly as the screen does.
TEST_F(LanguageFilesInGame, WrappedTextsFitTheirBox) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  const std::string font = (assetsDir() / "fonts/arial.ttf").string();
  size_t boxes = 0;
  for (const auto& stem : languageStems()) {
    std::map<std::string, std::string> texts;
    for (const auto& item : readStringFile(assetsDir() / "db/language" / (stem + ".xml")).items) texts.insert(item);
    for (const auto& e : list.keys) {
      if (e.boxWidth == 0) continue;
      ++boxes;
      engine::Label* label = engine::Label::createWithTTF(texts[e.key], "fonts/arial.ttf", float(e.boxSize),
                                                          engine::Size(float(e.boxWidth), float(e.boxHeight)),
                                                          engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
      ASSERT_NE(label, nullptr) << stem << ": " << e.key;
      const int height = label->getStringNumLines() * engine::fontraster::lineHeight(font, e.boxSize);
      EXPECT_LE(height, e.boxHeight) << stem << ": " << e.key << " takes " << label->getStringNumLines() << " lines";
    }
  }
  EXPECT_GT(boxes, 0u);
}

// ---- keys named by the game's code --------------------------------------------------------------

TEST(LanguageKeyScan, FindsKeysInCallsHelpersAndFormats) {
  const std::vector<std::string> prefixes = {"dialog_title_", "challenge_month_"};
  struct Case {
    const char* name;
    const char* source;
    std::set<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"direct call", R"(label->setString(getLocalString("btn_play"));)", {"btn_play"}},
      {"call over lines", "auto* l = MultiLangLabelTTF::create(\n    \"song_like_list\", 36, white);", {"song_like_list"}},
      {"both sides of a choice", R"(MultiLangLabelTTF::create(ok ? "challenge_over_success" : "challenge_over_fail", 38, c);)",
       {"challenge_over_success", "challenge_over_fail"}},
      {"later arguments are not keys", R"(MultiLangLabelTTF::create("btn_free", size(f("ui/a.png")), c);)", {"btn_free"}},
      {"key set later", R"(label->setLocalStringKey("setting_sound");)", {"setting_sound"}},
      {"helper taking a key", R"(makeLabel("dialog_title_rate", 50, white);)", {"dialog_title_rate"}},
      {"format of keys", R"(std::snprintf(key, sizeof key, "challenge_month_%d", month);)", {"challenge_month_%d"}},
      {"picture with a key prefix", R"(sprite("dialog_title_bar.png");)", {}},
      {"commented out", "// getLocalString(\"old_key\")\n/* MultiLangLabelTTF::create(\"older_key\", 1, c); */", {}},
      {"inside another literal", R"(log("getLocalString(\"nope\") failed");)", {}},
      {"inside a raw literal", "log(R\"x(getLocalString(\"raw\") \" quote)x\"); getLocalString(\"after_raw\");", {"after_raw"}},
      {"unrelated literals", R"(store->setIntegerForKey("game_lang", 3); node->setName("content");)", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysNamedIn(c.source, prefixes), c.keys) << c.name;
}

TEST(LanguageKeyScan, MatchesNamesAgainstTheList) {
  const std::set<std::string> listed = {"btn_play", "challenge_month_0", "challenge_month_11", "saveTip"};
  struct Case {
    const char* name;
    bool listed;
  };
  const std::vector<Case> cases = {
      {"btn_play", true},          {"saveTip", true},           {"btn_pla", false},          {"btn_play_", false},
      {"challenge_month_%d", true}, {"challenge_week_%d", false}, {"challenge_month_", true}, {"btn_", true},
      {"challenge_%s_0", true},     {"dialog_%d", false},         {"dialog_", false},
  };
  for (const auto& c : cases) EXPECT_EQ(namesListedKey(c.name, listed), c.listed) << c.name;
}

// Every key the game's sources ask for is listed, so it is in every language file.
TEST(LanguageKeyScan, GameCodeAsksOnlyForListedKeys) {
  const KeyList& list = keyList();
  ASSERT_TRUE(list.error.empty()) << list.error;
  const std::set<std::string> listed = listedKeys();
  std::map<std::string, std::string> used;  // name -> first source that names it
  for (const char* dir : kGameDirs) {
    const fs::path root = fs::path(OMBRELUNE_SOURCE_DIR) / dir;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      for (const auto& key : keysNamedIn(readText(entry.path()), list.prefixes)) {
        used.emplace(key, fs::relative(entry.path(), OMBRELUNE_SOURCE_DIR).string());
      }
    }
  }
  // The shipped game shows localized texts, so a scan that finds none has lost its way.
  ASSERT_FALSE(used.empty()) << "no string key found in the game's code";
  for (const auto& [name, source] : used) {
    EXPECT_TRUE(namesListedKey(name, listed)) << "\"" << name << "\" (" << source << ") is not in assets-src/texts/keys.json";
  }
}
