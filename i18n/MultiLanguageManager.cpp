/*
 * Decides which interface language is active and brings its texts into the string table. At start,
 * init() builds the list of offered languages from a JSON file and picks a start code, which
 * loadLanguage() turns into a string file path. That order matters, because loadLanguage() checks
 * the code against the list before choosing the file. A later choice goes through
 * changeLanguage(), which adds storing and a notification to the same load. One static table,
 * indexed by language code, serves the lookups by name, file stem and device code.
 */
#include "i18n/MultiLanguageManager.h"

#include "i18n/CStrinCfg.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const kLanguageKey = "game_lang";

struct LanguageRow {
    const char* supportName;  // name in the support file, or nullptr when no name yields the code
    const char* stem;         // language file stem
    const char* deviceCode;   // two-letter code the platform reports
};

// Indexed by LanguageCode.
const LanguageRow kLanguages[] = {
    {"english", "english", "en"},
    {"chinese", "chinese", "zh"},
    {"chinese_tradition", "chinese_tradition", "zh"},
    {"french", "french", "fr"},
    {"italian", "italian", "it"},
    {"german", "german", "de"},
    {"spanish", "spanish", "es"},
    {nullptr, "dutch", "nl"},
    {"russian", "russian", "ru"},
    {"korean", "korean", "ko"},
    {"japanese", "japanese", "ja"},
    {nullptr, "hungarian", "hu"},
    {"portuguese", "portuguese", "pt"},
    {"arabic", "arabic", "ar"},
    {nullptr, "norwegian", "nb"},
    {nullptr, "polish", "pl"},
    {"turkish", "turkish", "tr"},
    {nullptr, "english", "uk"},
    {nullptr, "english", "ro"},
    {nullptr, "english", "bg"},
    {nullptr, "english", "be"},
    {"vietnamese", "vietnamese", "vi"},
    {nullptr, "english", "th"},
    {"indonesian", "indonesian", "in"},
    {"farsi", "farsi", "fa"},
    {nullptr, "english", "fi"},
    {nullptr, "english", "hi"},
    {nullptr, "english", "ms"},
};
// The lookups return a row's index as the language code, so a new row must stand at the position
// of its enum value.
constexpr int kLanguageRows = static_cast<int>(sizeof(kLanguages) / sizeof(kLanguages[0]));

// Languages whose texts are not shipped: the support file may name them, the list never shows them.
bool isWithheld(int code)
{
    return code == LANGUAGE_CHINESE_TRADITION || code == LANGUAGE_KOREAN || code == LANGUAGE_JAPANESE ||
           code == LANGUAGE_VIETNAMESE || code == LANGUAGE_THAI;
}

// A missing member and one that is not a string both give an empty string, so callers need no
// check of their own.
std::string memberString(const rapidjson::Value& object, const char* name)
{
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) {
        return std::string();
    }
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Changes only A to Z, independent of the locale; other bytes pass through untouched.
std::string lowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

MultiLanguageManager* s_instance = nullptr;

}  // namespace

MultiLanguageManager* MultiLanguageManager::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new MultiLanguageManager();
    }
    return s_instance;
}

MultiLanguageManager::MultiLanguageManager()
{
    m_fonts.fill("fonts/arial.ttf");
}

MultiLanguageManager::~MultiLanguageManager()
{
    // After the shared object is destroyed, getInstance() can build a new one; destroying a
    // separately built manager leaves the pointer alone.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void MultiLanguageManager::init(const char* file)
{
    // Cleared here as well, because a null or missing file skips the loader that would otherwise
    // do it.
    m_displayNames.clear();
    setSupportLanguageCount(0);

    auto* files = engine::FileUtils::getInstance();
    if (file != nullptr && files->isFileExist(file)) {
        const std::string text = files->getStringFromFile(file);
        loadSupportListFromText(text.data(), text.size());
    }

    auto* store = engine::UserDefault::getInstance();
    int start = LANGUAGE_ENGLISH;
    // Asks for the key's presence rather than comparing with the default, since a stored 0 is a
    // real choice of English and must win over the device language.
    if (store->hasKey(kLanguageKey)) {
        start = store->getIntegerForKey(kLanguageKey, LANGUAGE_ENGLISH);
    } else {
        auto* app = engine::Application::getInstance();
        const std::string language = app ? app->getCurrentLanguageCode() : std::string();
        const std::string country = app ? app->getCurrentCountryCode() : std::string();
        start = languageFromDevice(language, country);
    }
    // Not saved, so until the player makes a choice each start follows the device language again.
    loadLanguage(start, false);
}

int MultiLanguageManager::loadSupportListFromText(const char* data, std::size_t size)
{
    m_displayNames.clear();
    setSupportLanguageCount(0);
    if (data == nullptr || size == 0) {
        return 0;
    }
    rapidjson::Document doc;
    doc.Parse(data, size);
    // An empty array is refused like malformed text, leaving the list empty.
    if (doc.HasParseError() || !doc.IsArray() || doc.Empty()) {
        engine::log("MultiLanguageManager: support file is not a language list");
        return 0;
    }
    bool overflowLogged = false;
    for (const auto& entry : doc.GetArray()) {
        if (!entry.IsObject()) {
            continue;
        }
        auto support = entry.FindMember("support");
        // An entry without "support" counts as supported. A present value must be the JSON literal
        // true, so 1 or "true" drops the entry.
        if (support != entry.MemberEnd() && !support->value.IsTrue()) {
            continue;
        }
        const std::string type = memberString(entry, "type");
        const int code = parse(type.c_str());
        if (isWithheld(code)) {
            continue;
        }
        // Entries skipped above do not use up the limit. With 25 listed, each further one is
        // ignored, and only the first of them is logged.
        if (getSupportLanguageCount() >= MAX_DISPLAY_LANGUAGES) {
            if (!overflowLogged) {
                engine::log("MultiLanguageManager: more than %d languages, the rest are ignored",
                            MAX_DISPLAY_LANGUAGES);
                overflowLogged = true;
            }
            continue;
        }
        m_displayNames.push_back(LanguageDisplayName{code, memberString(entry, "name"), true});
        setSupportLanguageCount(getSupportLanguageCount() + 1);
    }
    return getSupportLanguageCount();
}

void MultiLanguageManager::loadLanguage(int code, bool save)
{
    // Set first, because the stored value and the file stem below are both read back through the
    // getter.
    setCurLanguageType(code);
    if (save) {
        auto* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(kLanguageKey, getCurLanguageType());
        store->flush();
    }
    // An unlisted language keeps its own code (names and fonts follow it) but shows English texts.
    const char* stem = isListed(getCurLanguageType()) ? toString(getCurLanguageType()) : "english";

    // Fetched before the path changes: if this is the first access, the table is constructed from
    // the base file, and the language file is then laid over it. In the reverse order a new table
    // would read the language file twice and the base file not at all.
    CStrinCfg* table = CStrinCfg::getInstance();
    char path[96];
    // Code 5, when listed, gives db/language/german.xml. Code 7 has no support name, so it cannot
    // be listed and takes english.xml.
    std::snprintf(path, sizeof(path), "db/language/%s.xml", stem);
    CStrinCfg::setStringFile(path);
    table->loadString();
}

void MultiLanguageManager::changeLanguage(int code)
{
    // The load must finish before the post, because labels look up their font and text again while
    // handling the notification.
    loadLanguage(code, true);
    engine::NotificationCenter::getInstance()->postNotification("notify_language");
}

// Matching is exact and case-sensitive. Null and unknown names give English, so the result alone
// does not tell them from a real "english".
LanguageCode MultiLanguageManager::parse(const char* name)
{
    if (name == nullptr) {
        return LANGUAGE_ENGLISH;
    }
    for (int code = 0; code < kLanguageRows; ++code) {
        const char* known = kLanguages[code].supportName;
        if (known != nullptr && std::strcmp(known, name) == 0) {
            return static_cast<LanguageCode>(code);
        }
    }
    return LANGUAGE_ENGLISH;
}

const char* MultiLanguageManager::toString(int code)
{
    // Codes outside 1 to 24 get "english" without touching the table, so a stored value such as -1
    // or 99 never becomes an index.
    if (code < LANGUAGE_CHINESE || code > LANGUAGE_FARSI) {
        return "english";
    }
    return kLanguages[code].stem;
}

LanguageCode MultiLanguageManager::languageFromDevice(const std::string& languageCode, const std::string& countryCode)
{
    // Platforms disagree on the case of these codes (country codes usually come upper-case).
    const std::string language = lowerAscii(languageCode);
    const std::string country = lowerAscii(countryCode);
    if (language == "zh") {
        // Chinese is the one language split by country: "zh" with "TW" gives 2, while "zh" with
        // "CN" or an empty country gives 1.
        if (country == "hk" || country == "mo" || country == "sg" || country == "tw") {
            return LANGUAGE_CHINESE_TRADITION;
        }
        return LANGUAGE_CHINESE;
    }
    for (int code = 0; code < kLanguageRows; ++code) {
        // The country plays no part here: "pt" gives 12 with any of them. "uk" returns 17 rather
        // than English, although its row names the English stem.
        if (code != LANGUAGE_CHINESE_TRADITION && language == kLanguages[code].deviceCode) {
            return static_cast<LanguageCode>(code);
        }
    }
    return LANGUAGE_ENGLISH;
}

const char* MultiLanguageManager::getLanguageFont() const
{
    return getLanguageFont(getCurLanguageType());
}

const char* MultiLanguageManager::getLanguageFont(int code) const
{
    // There are 25 slots but codes run to 27, so Finnish, Hindi and Malay use slot 0, as does a
    // negative or larger code.
    if (code < 0 || code >= FONT_SLOTS) {
        code = 0;
    }
    return m_fonts[code].c_str();
}

// With an empty list even English is unlisted, which does no harm because the fallback stem is
// English too.
bool MultiLanguageManager::isListed(int code) const
{
    for (const auto& entry : m_displayNames) {
        if (entry.enabled && entry.code == code) {
            return true;
        }
    }
    return false;
}
