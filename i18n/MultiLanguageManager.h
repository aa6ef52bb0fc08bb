#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Interface languages. The numbering is stored under "game_lang", so it never changes.
enum LanguageCode : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_CHINESE_TRADITION = 2,
    LANGUAGE_FRENCH = 3,
    LANGUAGE_ITALIAN = 4,
    LANGUAGE_GERMAN = 5,
    LANGUAGE_SPANISH = 6,
    LANGUAGE_DUTCH = 7,
    LANGUAGE_RUSSIAN = 8,
    LANGUAGE_KOREAN = 9,
    LANGUAGE_JAPANESE = 10,
    LANGUAGE_HUNGARIAN = 11,
    LANGUAGE_PORTUGUESE = 12,
    LANGUAGE_ARABIC = 13,
    LANGUAGE_NORWEGIAN = 14,
    LANGUAGE_POLISH = 15,
    LANGUAGE_TURKISH = 16,
    LANGUAGE_UKRAINIAN = 17,
    LANGUAGE_ROMANIAN = 18,
    LANGUAGE_BULGARIAN = 19,
    LANGUAGE_BELARUSIAN = 20,
    LANGUAGE_VIETNAMESE = 21,
    LANGUAGE_THAI = 22,
    LANGUAGE_INDONESIAN = 23,
    LANGUAGE_FARSI = 24,
    LANGUAGE_FINNISH = 25,
    LANGUAGE_HINDI = 26,
    LANGUAGE_MALAY = 27,
};

// One row of the language dialog.
struct LanguageDisplayName {
    int code = LANGUAGE_ENGLISH;
    std::string name;
    bool enabled = true;
};

// Chooses the interface language, loads its texts into the string table and announces changes
// with "notify_language".
class MultiLanguageManager : public engine::Ref {
public:
    static constexpr int MAX_DISPLAY_LANGUAGES = 25;
    static constexpr int FONT_SLOTS = 25;

    static MultiLanguageManager* getInstance();

    MultiLanguageManager();
    ~MultiLanguageManager() override;

    virtual int getCurLanguageType() const { return m_curLanguageType; }
    virtual void setCurLanguageType(int code) { m_curLanguageType = code; }
    virtual int getSupportLanguageCount() const { return m_supportLanguageCount; }
    virtual void setSupportLanguageCount(int count) { m_supportLanguageCount = count; }

    // Builds the language list from the support file, then loads the start language: the stored
    // choice, else the device language. Neither stores nor announces anything. Calling it again
    // rebuilds the list from scratch.
    void init(const char* file);

    // Replaces the language list with the entries of a support document; returns how many were
    // listed. Malformed text lists none.
    int loadSupportListFromText(const char* data, std::size_t size);

    void loadLanguage(int code, bool save);
    // The player's choice: loads and stores it, then posts "notify_language".
    void changeLanguage(int code);

    static LanguageCode parse(const char* name);
    static const char* toString(int code);
    // Language chosen by the device's two-letter language and country codes on first start.
    static LanguageCode languageFromDevice(const std::string& language, const std::string& country);

    const char* getLanguageFont() const;
    const char* getLanguageFont(int code) const;

    const std::vector<LanguageDisplayName>& getDisplayNameList() const { return m_displayNames; }

private:
    bool isListed(int code) const;

    int m_curLanguageType = LANGUAGE_ENGLISH;
    int m_supportLanguageCount = 0;
    std::array<std::string, FONT_SLOTS> m_fonts;
    std::vector<LanguageDisplayName> m_displayNames;
};
