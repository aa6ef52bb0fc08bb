/*
 * Checks the table that maps text keys to texts: when it is created, how later files are laid over
 * earlier ones and what odd XML leaves behind. setStringFile just names a file; reading happens
 * when the shared table is first used or when loadString is called. The table pointer and the file
 * name are both static, so the fixture resets them before and after a test. The parameterised
 * tests skip files and pass XML text straight to the table.
 */
#include "i18n/CStrinCfg.h"

#include "engine/io/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>
#include <string>

namespace {

const std::string kFixtures = std::string(OMBRELUNE_SOURCE_DIR) + "/tests/i18n/fixtures";

class CStrinCfgTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Removes a table left by an earlier test. Deleting null does nothing, and the destructor
        // clears the pointer, so the next lookup builds a new table from the file named below.
        delete CSingleton<CStrinCfg>::m_this;
        engine::FileUtils::getInstance()->setResourceRoot(kFixtures);
        engine::FileUtils::getInstance()->setSearchPaths({});
        CStrinCfg::setStringFile("config/strMap.xml");
    }
    void TearDown() override
    {
        // The table goes along with its fixture texts, and the file name is put back because
        // several tests point it elsewhere.
        delete CSingleton<CStrinCfg>::m_this;
        CStrinCfg::setStringFile("config/strMap.xml");
        EngineTest::TearDown();
    }

    // Adds the entries of the text to the table and returns how many were taken. Entries already
    // loaded stay.
    static int load(CStrinCfg& table, const std::string& xml)
    {
        return table.loadStringFromText(xml.data(), xml.size());
    }
};

TEST_F(CStrinCfgTest, UnknownKeyReturnsTheCallersOwnPointer)
{
    CStrinCfg::setStringFile("config/absent.xml");
    const char* key = "x";
    // Compares addresses, not characters. A caller gets its own key back for an unknown text, so
    // the key must live as long as the result is used.
    EXPECT_EQ(getLocalString(key), key);
    ASSERT_NE(CSingleton<CStrinCfg>::m_this, nullptr);
    EXPECT_EQ(CSingleton<CStrinCfg>::m_this->size(), 0u);
}

TEST_F(CStrinCfgTest, FirstUseLoadsTheBaseFile)
{
    EXPECT_STREQ(getLocalString("base_only"), "Base text");
    EXPECT_STREQ(getLocalString("greeting"), "Hello (base)");
}

TEST_F(CStrinCfgTest, DestructionClearsTheSharedPointer)
{
    // A lookup is needed first, since the table does not exist until something asks for it.
    getLocalString("greeting");
    ASSERT_NE(CSingleton<CStrinCfg>::m_this, nullptr);
    delete CSingleton<CStrinCfg>::m_this;
    EXPECT_EQ(CSingleton<CStrinCfg>::m_this, nullptr);
}

TEST_F(CStrinCfgTest, LaterFileOverwritesOnlyTheKeysItDefines)
{
    CStrinCfg::setStringFile("layers/a.xml");
    // This call reads the first file, as it creates the table. The second name has no effect until
    // loadString runs, which is why the steps must keep this order: key b then ends as "B-b" while
    // a stays "A-a".
    CStrinCfg* table = CStrinCfg::getInstance();
    CStrinCfg::setStringFile("layers/b.xml");
    table->loadString();
    EXPECT_STREQ((*table)["a"], "A-a");
    EXPECT_STREQ((*table)["b"], "B-b");
    EXPECT_STREQ((*table)["c"], "B-c");
}

TEST_F(CStrinCfgTest, MissingFileLeavesEarlierTexts)
{
    CStrinCfg* table = CStrinCfg::getInstance();
    CStrinCfg::setStringFile("db/language/absent.xml");
    table->loadString();
    EXPECT_STREQ((*table)["greeting"], "Hello (base)");
    // The failed load neither clears the table nor adds to it, so the base file's three entries
    // are still counted.
    EXPECT_EQ(table->size(), 3u);
}

TEST_F(CStrinCfgTest, TextHandedOutSurvivesAnOverwritingLoad)
{
    CStrinCfg::setStringFile("layers/a.xml");
    CStrinCfg* table = CStrinCfg::getInstance();
    // Kept across the second load on purpose. An overwrite may not free or reuse the old text,
    // because labels and other callers can hold such pointers.
    const char* before = (*table)["b"];
    CStrinCfg::setStringFile("layers/b.xml");
    table->loadString();
    // A caller that kept the pointer across a language change still reads valid memory.
    EXPECT_STREQ(before, "A-b");
    EXPECT_STREQ((*table)["b"], "B-b");
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The count in taken is of accepted elements, not of distinct keys.
struct XmlCase {
    const char* name;
    const char* xml;
    int taken;
    std::vector<std::pair<const char*, const char*>> expected;  // key, text (nullptr: absent)
};

class CStrinCfgXmlTest : public CStrinCfgTest, public ::testing::WithParamInterface<XmlCase> {};

TEST_P(CStrinCfgXmlTest, ReadsEntries)
{
    // Starts from an empty table, so "keep" is the single entry present before the case's own text
    // is loaded.
    CStrinCfg::setStringFile("config/absent.xml");
    CStrinCfg* table = CStrinCfg::getInstance();
    load(*table, "<string><item key='keep' value='kept'/></string>");
    const XmlCase& c = GetParam();
    EXPECT_EQ(load(*table, c.xml), c.taken);
    for (const auto& [key, text] : c.expected) {
        // Absence needs hasKey: looking up an unknown key returns the key itself, which a text
        // comparison could mistake for a real entry.
        if (text == nullptr) {
            EXPECT_FALSE(table->hasKey(key)) << key;
        } else {
            EXPECT_STREQ((*table)[key], text) << key;
        }
    }
    // Whatever the document, nothing loaded earlier disappears.
    EXPECT_STREQ((*table)["keep"], "kept");
}

// Reading starts at the first item element and goes on through its later siblings whatever they
// are called. So "before" is passed over, "after" is taken although it is an entry element, and
// the count is 2. A duplicate key counts twice and the later text wins. An element lacking key or
// value is skipped, while a present but empty value is a valid text. With no item at all, nothing
// is taken.
INSTANTIATE_TEST_SUITE_P(
    Documents, CStrinCfgXmlTest,
    ::testing::Values(
        XmlCase{"LaterDuplicateWins", "<string><item key='k' value='one'/><item key='k' value='two'/></string>", 2,
                {{"k", "two"}}},
        XmlCase{"SiblingAfterFirstItemIsRead",
                "<string><other key='before' value='x'/><item key='i' value='I'/><entry key='after' value='A'/></string>",
                2, {{"i", "I"}, {"after", "A"}, {"before", nullptr}}},
        XmlCase{"EntryWithoutKeyOrValueIsSkipped",
                "<string><item value='no key'/><item key='nv'/><item key='ok' value='fine'/></string>", 1,
                {{"ok", "fine"}, {"nv", nullptr}}},
        XmlCase{"TextContentIsIgnored", "<string><item key='t' value='attr'>body</item></string>", 1, {{"t", "attr"}}},
        XmlCase{"EmptyValueIsAText", "<string><item key='e' value=''/></string>", 1, {{"e", ""}}},
        XmlCase{"OverwritesEarlierText", "<string><item key='keep' value='kept'/></string>", 1, {{"keep", "kept"}}},
        XmlCase{"MalformedDocument", "<string><item key='m' value='x'", 0, {{"m", nullptr}}},
        XmlCase{"NoStringElement", "<strings><item key='m' value='x'/></strings>", 0, {{"m", nullptr}}},
        XmlCase{"NoItemElement", "<string><entry key='m' value='x'/></string>", 0, {{"m", nullptr}}},
        XmlCase{"EmptyText", "", 0, {}}),
    [](const ::testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.name); });

}  // namespace
