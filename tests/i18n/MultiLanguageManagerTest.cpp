/*
 * Checks how the language is chosen and what follows from the choice: texts, fonts, names, storage
 * and notification. init reads the support list, takes the code stored under "game_lang" or else
 * the device's, and loads that language's texts over the base file if the list allows it,
 * otherwise the English ones. changeLanguage stores the code, loads the texts and then notifies
 * observers. The current code and the loaded texts can therefore belong to different languages,
 * and several tests pin down exactly that. Manager, store and string table are shared, so the
 * fixture resets them between tests.
 */
#include "i18n/MultiLanguageManager.h"

#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageName.h"

#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

#include "tests/i18n/I18nTestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MultiLanguageManagerTest : public I18nTestEnv {
protected:
    // Returns the number of entries kept, not the number in the JSON, and replaces the previous
    // list.
    static int loadList(const std::string& json)
    {
        return MultiLanguageManager::getInstance()->loadSupportListFromText(json.data(), json.size());
    }
    // Keeps the list's order, so comparing the result also checks the order of the entries.
    static std::vector<int> listedCodes()
    {
        std::vector<int> codes;
        for (const auto& entry : MultiLanguageManager::getInstance()->getDisplayNameList()) {
            codes.push_back(entry.code);
        }
        return codes;
    }
};

TEST_F(MultiLanguageManagerTest, NamesAndStemsFollowTheLanguageTable)
{
    struct Case {
        const char* name;
        int code;
        const char* stem;
    };
    // Names are matched exactly, so "English" is as unknown as a made-up name, and unknown names
    // give 0. "dutch" and "polish" give 0 as well, although their codes have stems of their own.
    const Case cases[] = {
        {"english", 0, "english"},       {"chinese", 1, "chinese"},   {"chinese_tradition", 2, "chinese_tradition"},
        {"french", 3, "french"},         {"german", 5, "german"},     {"spanish", 6, "spanish"},
        {"russian", 8, "russian"},       {"korean", 9, "korean"},     {"japanese", 10, "japanese"},
        {"portuguese", 12, "portuguese"}, {"arabic", 13, "arabic"},   {"turkish", 16, "turkish"},
        {"vietnamese", 21, "vietnamese"}, {"indonesian", 23, "indonesian"}, {"farsi", 24, "farsi"},
        {"dutch", 0, "english"},         {"polish", 0, "english"},    {"English", 0, "english"},
        {"", 0, "english"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiLanguageManager::parse(c.name), c.code) << c.name;
        EXPECT_STREQ(MultiLanguageManager::toString(MultiLanguageManager::parse(c.name)), c.stem) << c.name;
    }
    // Null is an accepted argument and counts as an unknown name.
    EXPECT_EQ(MultiLanguageManager::parse(nullptr), LANGUAGE_ENGLISH);
    // Stems of the codes that no support name yields, and of codes outside the table.
    EXPECT_STREQ(MultiLanguageManager::toString(LANGUAGE_DUTCH), "dutch");
    EXPECT_STREQ(MultiLanguageManager::toString(LANGUAGE_POLISH), "polish");
    // This code lies inside the table and still has the English stem, so a stem does not always
    // name the language of its code.
    EXPECT_STREQ(MultiLanguageManager::toString(LANGUAGE_THAI), "english");
    // Values on both sides of the range must be caught before they are used as an index.
    for (int code : {-1, 25, 26, 27, 1000}) {
        EXPECT_STREQ(MultiLanguageManager::toString(code), "english") << code;
    }
}

TEST_F(MultiLanguageManagerTest, DeviceCodesChooseTheStartLanguage)
{
    struct Case {
        const char* language;
        const char* country;
        int code;
    };
    // The country matters for Chinese alone: tw, hk, mo and sg give 2, cn gives 1, while French
    // with tw remains 3. Case is ignored for both codes, so "ZH" with "TW" is 2 too. "in" is the
    // older code that Java uses for Indonesian, and a language outside the table, such as "sw",
    // gives 0.
    const Case cases[] = {
        {"en", "us", 0},  {"zh", "cn", 1}, {"zh", "", 1},   {"zh", "tw", 2}, {"zh", "hk", 2}, {"zh", "mo", 2},
        {"zh", "sg", 2},  {"fr", "tw", 3}, {"it", "", 4},   {"de", "", 5},   {"es", "", 6},   {"nl", "", 7},
        {"ru", "", 8},    {"ko", "", 9},   {"ja", "", 10},  {"hu", "", 11},  {"pt", "br", 12}, {"ar", "", 13},
        {"nb", "", 14},   {"pl", "", 15},  {"tr", "", 16},  {"uk", "", 17},  {"ro", "", 18},  {"bg", "", 19},
        {"be", "", 20},   {"vi", "", 21},  {"th", "", 22},  {"in", "", 23},  {"fa", "", 24},  {"fi", "", 25},
        {"hi", "", 26},   {"ms", "", 27},  {"sw", "", 0},   {"", "", 0},     {"ZH", "TW", 2},
        {"zh", "CN", 1},  {"Fr", "FR", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiLanguageManager::languageFromDevice(c.language, c.country), c.code)
            << c.language << "-" << c.country;
    }
}

TEST_F(MultiLanguageManagerTest, SupportListLeavesOutWithheldAndUnsupportedEntries)
{
    // Five of the twelve elements stay. Japanese, Korean, traditional Chinese and Vietnamese are
    // withheld although parse knows them. German is switched off, Spanish has a string where a
    // boolean is needed, and 17 is not an object. An unknown or absent type is kept as English,
    // which explains the codes 0, 4, 0, 0, 3.
    EXPECT_EQ(loadList(R"([
        {"type": "english", "name": "English"},
        {"type": "japanese", "name": "JA"}, {"type": "korean", "name": "KO"},
        {"type": "chinese_tradition", "name": "TW"}, {"type": "vietnamese", "name": "VI"},
        {"type": "german", "name": "DE", "support": false},
        {"type": "spanish", "name": "ES", "support": "true"},
        {"type": "italian", "name": "IT", "support": true},
        {"type": "klingon", "name": "KL"},
        {"name": "no type"},
        {"type": "french"},
        17
    ])"),
              5);
    EXPECT_EQ(listedCodes(), (std::vector<int>{0, 4, 0, 0, 3}));
    const auto& list = MultiLanguageManager::getInstance()->getDisplayNameList();
    EXPECT_EQ(list[1].name, "IT");
    EXPECT_EQ(list[2].name, "KL");
    // An entry without a name is still listed, with an empty name, so display code must cope with
    // that.
    EXPECT_EQ(list[4].name, "");
    // Entries that are left out are missing from the list; they do not appear in it as disabled
    // ones.
    for (const auto& entry : list) {
        EXPECT_TRUE(entry.enabled);
    }
    EXPECT_EQ(MultiLanguageManager::getInstance()->getSupportLanguageCount(), 5);
}

TEST_F(MultiLanguageManagerTest, SupportListKeepsAtMostTwentyFiveEntries)
{
    std::string json = "[";
    // Builds forty entries named L0 to L39. Those from L25 on lie past the limit, including the
    // French one at 30, so L24 must be the last one kept.
    for (int i = 0; i < 40; ++i) {
        json += std::string(i ? "," : "") + "{\"type\": \"" + (i == 30 ? "french" : "english") + "\", \"name\": \"L" +
                std::to_string(i) + "\"}";
    }
    json += "]";
    // Must exist before the load, or the message about the overflow would not be captured.
    enginetest::LogCapture log;
    EXPECT_EQ(loadList(json), MultiLanguageManager::MAX_DISPLAY_LANGUAGES);
    const auto& list = MultiLanguageManager::getInstance()->getDisplayNameList();
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(list.back().name, "L24");
    EXPECT_EQ(MultiLanguageManager::getInstance()->getSupportLanguageCount(), 25);
    // Fifteen entries are dropped but a single line is expected, so the message must not be
    // repeated for each of them.
    int overflowLines = 0;
    for (const std::string& line : log.lines()) {
        overflowLines += line.find("more than 25") != std::string::npos;
    }
    EXPECT_EQ(overflowLines, 1);
}

TEST_F(MultiLanguageManagerTest, MalformedSupportListIsEmpty)
{
    // Mixes broken JSON with valid JSON that is not an array of entries. A truncated array yields
    // nothing, even though it begins with a usable entry.
    for (const char* json : {"", "{", "{}", "[]", "\"english\"", "[{\"type\": \"french\""}) {
        // Fills the list first, so the zero below proves that the bad text cleared it and not that
        // it was empty all along.
        loadList("[{\"type\": \"french\"}]");
        EXPECT_EQ(loadList(json), 0) << json;
        EXPECT_EQ(MultiLanguageManager::getInstance()->getSupportLanguageCount(), 0) << json;
        EXPECT_TRUE(MultiLanguageManager::getInstance()->getDisplayNameList().empty()) << json;
    }
}

TEST_F(MultiLanguageManagerTest, StoredChoiceWinsOverTheDevice)
{
    // Device and store disagree on purpose, and both are set before init because that is when they
    // are read.
    setDeviceLocale("de", "de");
    store()->setIntegerForKey("game_lang", LANGUAGE_FRENCH);
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_FRENCH);
    // French is laid directly over the base file. The English file has its own "farewell",
    // "Goodbye", which would show up below if English had been loaded in between.
    EXPECT_STREQ(getLocalString("greeting"), "Bonjour");
    // French lacks this key: the base file's text stays.
    EXPECT_STREQ(getLocalString("farewell"), "Bye (base)");
    EXPECT_STREQ(getLocalString("base_only"), "Base text");
}

TEST_F(MultiLanguageManagerTest, OddStoredChoicesStartWithEnglishTexts)
{
    // A French device makes the source visible: if init fell back to the device for an odd stored
    // value, the code would be French.
    setDeviceLocale("fr", "FR");
    // A code from a later version, and a value of the wrong type, both start without a crash.
    store()->setIntegerForKey("game_lang", 999);
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    // The unknown code is kept as it is. Text and font lookups handle it themselves by falling
    // back to English.
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), 999);
    EXPECT_STREQ(getLocalString("greeting"), "Hello");
    EXPECT_STREQ(MultiLanguageManager::getInstance()->getLanguageFont(), "fonts/arial.ttf");

    store()->setStringForKey("game_lang", "french");
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    // The stored word is not parsed as a language name; a value that is not a number ends up as
    // English.
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_ENGLISH);
    EXPECT_STREQ(getLocalString("greeting"), "Hello");
}

TEST_F(MultiLanguageManagerTest, TraditionalChineseDeviceShowsEnglishAndStoresNothing)
{
    setDeviceLocale("zh", "tw");
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_CHINESE_TRADITION);
    // Traditional Chinese is withheld from the support list, so its texts are not loaded although
    // the code says so.
    EXPECT_STREQ(getLocalString("greeting"), "Hello");
    // The default of -1 comes back, so nothing was stored. A language taken from the device is not
    // written down, and a later start looks at the device again.
    EXPECT_EQ(store()->getIntegerForKey("game_lang", -1), -1);

    MultiLanguageName* title = MultiLanguageName::create();
    title->setNameEN("Moon");
    title->setNameTW("MOON-TW");
    EXPECT_EQ(title->getName(), "MOON-TW");  // names follow the code, texts fall back to English
}

TEST_F(MultiLanguageManagerTest, UnlistedDeviceLanguageKeepsItsCodeWithEnglishTexts)
{
    setDeviceLocale("ja", "jp");
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    // The code follows the device whether or not the language is listed; the list decides just
    // which text file is read.
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_JAPANESE);
    EXPECT_STREQ(getLocalString("greeting"), "Hello");  // japanese.xml exists but is never loaded
}

TEST_F(MultiLanguageManagerTest, MissingSupportFileStillLoadsEnglish)
{
    setDeviceLocale("fr", "fr");
    MultiLanguageManager::getInstance()->init("db/absent.json");
    EXPECT_EQ(MultiLanguageManager::getInstance()->getSupportLanguageCount(), 0);
    // With no list at all the French code is still taken, but French counts as unlisted, so the
    // English file is loaded.
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_FRENCH);
    EXPECT_STREQ(getLocalString("greeting"), "Hello");
}

TEST_F(MultiLanguageManagerTest, ChangeLanguageStoresLoadsAndAnnounces)
{
    setDeviceLocale("en", "us");
    auto* manager = MultiLanguageManager::getInstance();
    manager->init("db/language_support.json");
    // English was laid over the base file, whose own text for this key is "Bye (base)".
    EXPECT_STREQ(getLocalString("farewell"), "Goodbye");

    int notified = 0;
    int textsSeenByObserver = 0;
    // Registered under the fixture's observer, which TearDown removes. The callback refers to
    // local counters and so must not outlive the test.
    engine::NotificationCenter::getInstance()->addObserver(
        &observer(),
        [&](engine::Ref*) {
            ++notified;
            // Observers re-text themselves: the new texts must already be in the table.
            textsSeenByObserver += std::string(getLocalString("greeting")) == "Bonjour";
        },
        "notify_language");
    // The table is not emptied between languages, so a gap in the new one shows the text of the
    // one before. Switching from English leaves "Goodbye" for "farewell", while starting in French
    // leaves "Bye (base)".
    manager->changeLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(notified, 1);
    // Would be 0 with one notification if observers were told before the texts were loaded.
    EXPECT_EQ(textsSeenByObserver, 1);
    EXPECT_EQ(store()->getIntegerForKey("game_lang", -1), LANGUAGE_FRENCH);
    EXPECT_STREQ(getLocalString("greeting"), "Bonjour");
    // Missing in French: the previous language's text stays.
    EXPECT_STREQ(getLocalString("farewell"), "Goodbye");

    // With false the texts are loaded but nothing is stored or announced: the count stays 1 and
    // the store still holds French.
    manager->loadLanguage(LANGUAGE_ENGLISH, false);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(store()->getIntegerForKey("game_lang", -1), LANGUAGE_FRENCH);
    EXPECT_STREQ(getLocalString("greeting"), "Hello");
}

TEST_F(MultiLanguageManagerTest, EveryLanguageUsesTheFontOfItsSlot)
{
    auto* manager = MultiLanguageManager::getInstance();
    // Covers codes below, inside and above the font table.
    for (int code : {-3, 0, 1, 13, 24, 25, 26, 99}) {
        EXPECT_STREQ(manager->getLanguageFont(code), "fonts/arial.ttf") << code;
    }
    // Compares addresses, because the font names are equal for all the codes tried and could not
    // show which slot was used. Code 26 ends at slot 0.
    EXPECT_EQ(manager->getLanguageFont(26), manager->getLanguageFont(0));
    manager->setCurLanguageType(26);
    EXPECT_EQ(manager->getLanguageFont(), manager->getLanguageFont(0));
}

TEST_F(MultiLanguageManagerTest, NameFallsBackToEnglish)
{
    MultiLanguageName* onlyEnglish = MultiLanguageName::create();
    onlyEnglish->setNameEN("Clair de lune");
    MultiLanguageName* full = MultiLanguageName::create();
    using Setter = void (MultiLanguageName::*)(const std::string&);
    struct Slot {
        int code;
        Setter set;
    };
    // Lists the codes that have a name of their own. 16 to 20 are among those that have none and
    // must show the English name.
    const Slot slots[] = {
        {0, &MultiLanguageName::setNameEN},  {1, &MultiLanguageName::setNameCN},  {2, &MultiLanguageName::setNameTW},
        {3, &MultiLanguageName::setNameFR},  {4, &MultiLanguageName::setNameIT},  {5, &MultiLanguageName::setNameDE},
        {6, &MultiLanguageName::setNameES},  {7, &MultiLanguageName::setNameNL},  {8, &MultiLanguageName::setNameRU},
        {9, &MultiLanguageName::setNameKR},  {10, &MultiLanguageName::setNameJP}, {11, &MultiLanguageName::setNameHU},
        {12, &MultiLanguageName::setNamePT}, {13, &MultiLanguageName::setNameAR}, {14, &MultiLanguageName::setNameNO},
        {15, &MultiLanguageName::setNamePL}, {21, &MultiLanguageName::setNameVN}, {22, &MultiLanguageName::setNameTH},
    };
    // Puts the code into the text, so a setter and a getter that disagree about a slot are
    // noticed.
    for (const Slot& slot : slots) {
        (full->*slot.set)("name-" + std::to_string(slot.code));
    }
    auto* manager = MultiLanguageManager::getInstance();
    // Goes one step beyond the codes at both ends, from -1 to 28, so the fallback outside the
    // table is covered too.
    for (int code = -1; code <= 28; ++code) {
        manager->setCurLanguageType(code);
        EXPECT_EQ(onlyEnglish->getName(), "Clair de lune") << code;
        bool hasSlot = false;
        for (const Slot& slot : slots) {
            hasSlot = hasSlot || slot.code == code;
        }
        // For code 21 this expects "name-21"; for code 16, which has no slot, it expects "name-0".
        EXPECT_EQ(full->getName(), "name-" + std::to_string(hasSlot ? code : 0)) << code;
    }
    // With no English name either, the fallback ends in an empty text.
    MultiLanguageName* empty = MultiLanguageName::create();
    EXPECT_EQ(empty->getName(), "");
}

}  // namespace
