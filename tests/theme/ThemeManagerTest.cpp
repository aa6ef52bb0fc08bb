/*
 * Tests how the theme catalogue is parsed, how locks and the selection are worked out, and what is
 * written to the user defaults. Tests either feed JSON text straight to the manager through load,
 * or call restart, which reads the fixture catalogue together with the stored values. The keys
 * "theme_rec" (lock record) and "theme_sel" (selected id) carry state from one restart to the next
 * within a test. The base fixture gives each test an empty store, so the order of tests does not
 * matter to it.
 */
#include "theme/ThemeManager.h"

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFixtures = std::string(OMBRELUNE_SOURCE_DIR) + "/tests/theme/fixtures";

class ThemeManagerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // This has to follow the base SetUp, which points the resource root at the generated
        // assets. Search paths are then cleared so that lookups use the fixture folder.
        engine::FileUtils::getInstance()->setResourceRoot(kFixtures);
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // The catalogue of the fixture file read with the store as it is now.
    static ThemeManager* restart()
    {
        // The manager is the same object each time, and init() stands in for a new start. Store
        // values meant for a test must therefore be written before this call.
        ThemeManager* themes = ThemeManager::getInstance();
        themes->init();
        return themes;
    }
    static int load(ThemeManager* themes, const std::string& json)
    {
        return themes->loadThemeListFromText(json.data(), json.size());
    }
    // The result of findTheme is dereferenced unchecked, so the id must be one that the loaded
    // catalogue contains.
    static bool lockedOf(ThemeManager* themes, int id) { return themes->findTheme(id)->getIsLocked(); }
};

TEST_F(ThemeManagerTest, AbsentKeysKeepEveryDefault)
{
    ThemeManager* themes = ThemeManager::getInstance();
    // A fatal check, because at(0) below needs the one theme that an empty object still produces.
    ASSERT_EQ(load(themes, "[{}]"), 1);
    ThemeModel* theme = themes->getThemeList().at(0);
    EXPECT_EQ(theme->getID(), 0);
    EXPECT_EQ(theme->getScoreColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(theme->getScoreOpacity(), 255);
    EXPECT_FALSE(theme->getIsCartoon());
    EXPECT_FALSE(theme->getIsLocked());
    EXPECT_EQ(theme->getUnlockVal(), 0);
    EXPECT_EQ(theme->getAvatarIcon(), "skinshop/avatar/default.png");
    // These texts have no fallback value, unlike the avatar icon above, which defaults to a
    // picture path.
    for (const std::string& text : {theme->getName(), theme->getTileStart(), theme->getTileShort(), theme->getTilePress(),
                                    theme->getTileLong(), theme->getTileLongHead(), theme->getTileLongCircle(),
                                    theme->getTileLongPressTop(), theme->getTileLongParticle(), theme->getSpot(),
                                    theme->getSpot1(), theme->getSpot2()}) {
        EXPECT_EQ(text, "");
    }
    EXPECT_FALSE(theme->getHasTileLongParticle());
    EXPECT_TRUE(theme->getBgList().empty());
}

TEST_F(ThemeManagerTest, ReadsEveryFieldOfTheFile)
{
    ThemeManager* themes = restart();
    ASSERT_EQ(themes->getThemeCount(), 3);
    // The list size is checked apart from getThemeCount(), since the at() calls below depend on
    // it.
    ASSERT_EQ(themes->getThemeList().size(), 3u);
    ThemeModel* classic = themes->getThemeList().at(0);
    EXPECT_EQ(classic->getID(), 1);
    EXPECT_EQ(classic->getName(), "Classic");
    EXPECT_EQ(classic->getScoreColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(classic->getScoreOpacity(), 255);
    EXPECT_TRUE(classic->getIsCartoon());
    EXPECT_EQ(classic->getAvatarIcon(), "skinshop/avatar/classic.png");
    EXPECT_EQ(classic->getTileStart(), "tiles/start.png");
    EXPECT_EQ(classic->getTileShort(), "tiles/short.png");
    EXPECT_EQ(classic->getTilePress(), "tiles/pressed.png");
    EXPECT_EQ(classic->getTileLong(), "tiles/long.png");
    EXPECT_EQ(classic->getTileLongHead(), "tiles/long_head.png");
    EXPECT_EQ(classic->getTileLongCircle(), "tiles/long_circle.png");
    EXPECT_EQ(classic->getTileLongPressTop(), "tiles/long_top.png");
    EXPECT_TRUE(classic->getHasTileLongParticle());
    EXPECT_EQ(classic->getTileLongParticle(), "particles/long.plist");
    EXPECT_EQ(classic->getSpot(), "tiles/spot.png");
    EXPECT_EQ(classic->getSpot1(), "tiles/spot1.png");
    EXPECT_EQ(classic->getSpot2(), "tiles/spot2.png");

    ThemeModel* night = themes->getThemeList().at(1);
    // Night has the same colour as Classic but an opacity of 128, so the two themes together show
    // that opacity is read separately from the colour.
    EXPECT_EQ(night->getScoreColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(night->getScoreOpacity(), 128);
    EXPECT_TRUE(night->getIsLocked());
    // Night has a price and starts locked while Classic is free; with nothing in the store, the
    // price alone decides.
    EXPECT_EQ(night->getUnlockVal(), 300);
    EXPECT_FALSE(classic->getIsLocked());
    // Only the boolean true makes a cartoon theme.
    EXPECT_FALSE(themes->getThemeList().at(2)->getIsCartoon());
}

TEST_F(ThemeManagerTest, BackgroundParticlesStopAtTheFirstBrokenEffect)
{
    ThemeModel* classic = restart()->getThemeList().at(0);
    // Fatal size checks guard the at() calls here and below, so a short list fails with a clear
    // message.
    ASSERT_EQ(classic->getBgList().size(), 2u);

    ThemeBgModel* first = classic->getBgList().at(0);
    EXPECT_EQ(first->getBgImagePath(), "bg/classic.jpg");
    ASSERT_EQ(first->getParticleList().size(), 1u);
    ThemeParticleModel* snow = first->getParticleList().at(0);
    EXPECT_EQ(snow->getParticlePList(), "particles/snow.plist");
    EXPECT_FLOAT_EQ(snow->getParticlePos().x, 360.0f);
    EXPECT_FLOAT_EQ(snow->getParticlePos().y, 1280.0f);
    EXPECT_TRUE(snow->getIsBlendAddictive());

    ThemeBgModel* second = classic->getBgList().at(1);
    // The three effects differ in their blend setting, so that its parsing can be checked on each
    // one.
    ASSERT_EQ(second->getParticleList().size(), 3u);
    EXPECT_FLOAT_EQ(second->getParticleList().at(0)->getParticlePos().x, 1.5f);
    EXPECT_FALSE(second->getParticleList().at(0)->getIsBlendAddictive());
    EXPECT_FALSE(second->getParticleList().at(1)->getIsBlendAddictive());  // the string "false" is not true
    EXPECT_TRUE(second->getParticleList().at(2)->getIsBlendAddictive());
}

TEST_F(ThemeManagerTest, ScoreColourNeedsThreeNumbers)
{
    ThemeManager* themes = ThemeManager::getInstance();
    // The second entry is out of range on purpose: 300 is clamped to 255, -4 to 0, 7.9 is cut to 7
    // and a fourth value of 999 becomes opacity 255. The others have too few numbers, no array, or
    // a text in the middle.
    ASSERT_EQ(load(themes, R"([{"score_color": [10, 20]}, {"score_color": [300, -4, 7.9, 999]},
                               {"score_color": "red"}, {"score_color": [1, "x", 3]}])"),
              4);
    const auto& list = themes->getThemeList();
    EXPECT_EQ(list.at(0)->getScoreColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(list.at(1)->getScoreColor(), engine::Color3B(255, 0, 7));
    EXPECT_EQ(list.at(1)->getScoreOpacity(), 255);
    EXPECT_EQ(list.at(2)->getScoreColor(), engine::Color3B(255, 255, 255));
    // One bad component rejects the whole colour: the result is white, not a mix that keeps the 1
    // and the 3.
    EXPECT_EQ(list.at(3)->getScoreColor(), engine::Color3B(255, 255, 255));
}

TEST_F(ThemeManagerTest, HoldsMoreThanTenThemes)
{
    std::string json = "[";
    for (int id = 1; id <= 14; ++id) {
        // Gives [{"id":1},{"id":2}, and so on up to 14, with a comma before each object except the
        // first.
        json += (id > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(id) + "}";
    }
    json += "]";
    ThemeManager* themes = ThemeManager::getInstance();
    ASSERT_EQ(load(themes, json), 14);
    EXPECT_EQ(themes->getThemeCount(), 14);
    // The last entry is read by position and theme 12 by id, so both ways of access are checked
    // beyond ten.
    EXPECT_EQ(themes->getThemeList().at(13)->getID(), 14);
    EXPECT_EQ(themes->findTheme(12)->getID(), 12);
}

TEST_F(ThemeManagerTest, MalformedListLeavesNoThemesAndNeutralAnswers)
{
    ThemeManager* themes = ThemeManager::getInstance();
    // The cases cover empty text, a wrong top-level type, an empty list, an array left open after
    // a complete object, and elements that are not objects. The return value of load is ignored,
    // because only the state it leaves matters.
    for (const char* json : {"", "{}", "[]", "[{\"id\": 1}", "null", "[1, 2]"}) {
        load(themes, json);
        EXPECT_EQ(themes->getThemeCount(), 0) << json;
        EXPECT_EQ(themes->getTheme(), nullptr) << json;
        EXPECT_EQ(themes->findTheme(1), nullptr) << json;
        EXPECT_EQ(themes->getThemeId(), 0) << json;
        EXPECT_EQ(themes->getTileShort(), "") << json;
        EXPECT_EQ(themes->getThemeScoreColor(), engine::Color3B(255, 255, 255)) << json;
        EXPECT_EQ(themes->getThemeScoreOpacity(), 255) << json;
        // With no themes loaded, both calls must do nothing; the store checks after the loop cover
        // all six texts at once.
        themes->unlock(1);
        themes->setCurrentTheme(1, true);
    }
    EXPECT_EQ(store()->getStringForKey("theme_rec", ""), "");
    // The default of -1 is not a theme id, so getting it back means that no selection was stored.
    EXPECT_EQ(store()->getIntegerForKey("theme_sel", -1), -1);
}

TEST_F(ThemeManagerTest, UnlockIsStoredAndReadBack)
{
    ThemeManager* themes = restart();
    EXPECT_TRUE(lockedOf(themes, 3));
    themes->unlock(3);
    // Unlocking one theme writes the state of the whole catalogue as ";id,state" entries, where 1
    // is locked and 0 is free. Theme 2 therefore appears as still locked although it was not
    // touched.
    EXPECT_EQ(store()->getStringForKey("theme_rec", ""), ";1,0;2,1;3,0");

    themes = restart();
    EXPECT_FALSE(lockedOf(themes, 1));
    EXPECT_TRUE(lockedOf(themes, 2));
    EXPECT_FALSE(lockedOf(themes, 3));
}

TEST_F(ThemeManagerTest, UnlockRecordOverridesThePrice)
{
    // The record decides for every theme it lists, in either direction.
    store()->setStringForKey("theme_rec", ";1,1;;2,0;3;junk");
    // Theme 1 is free by price but recorded as locked, and theme 2 is priced but recorded as free,
    // so both results below can come only from the record. The empty entry and "junk" must not
    // disturb their neighbours.
    ThemeManager* themes = restart();
    EXPECT_TRUE(lockedOf(themes, 1));
    EXPECT_FALSE(lockedOf(themes, 2));
    EXPECT_TRUE(lockedOf(themes, 3));  // "3" has no state: the price still decides
}

TEST_F(ThemeManagerTest, UnknownIdInUnlockRecordLocksNothing)
{
    store()->setStringForKey("theme_rec", ";1,0;9,1;x,1");
    ThemeManager* themes = restart();
    // Setting and unlocking map an unknown id to the first theme. If the record did the same,
    // "9,1" would lock theme 1, which this line rules out.
    EXPECT_FALSE(lockedOf(themes, 1));
    EXPECT_TRUE(lockedOf(themes, 2));
}

TEST_F(ThemeManagerTest, UnlockingTwiceWritesOnce)
{
    ThemeManager* themes = restart();
    themes->unlock(2);
    // Overwriting the record by hand makes any further write visible: a second save would replace
    // the sentinel.
    store()->setStringForKey("theme_rec", "sentinel");
    themes->unlock(2);
    EXPECT_EQ(store()->getStringForKey("theme_rec", ""), "sentinel");
}

TEST_F(ThemeManagerTest, UnknownIdsResolveToTheFirstTheme)
{
    ThemeManager* themes = restart();
    themes->unlock(42);  // the first theme is free already: nothing to store
    EXPECT_EQ(store()->getStringForKey("theme_rec", ""), "");
    themes->setCurrentTheme(42, true);
    EXPECT_EQ(themes->getThemeId(), 1);
    // The resolved id 1 is stored, not the requested 42.
    EXPECT_EQ(store()->getIntegerForKey("theme_sel", -1), 1);
}

TEST_F(ThemeManagerTest, SelectionIsStoredAndReadBack)
{
    ThemeManager* themes = restart();
    EXPECT_EQ(themes->getThemeId(), 1);  // nothing stored: the first theme
    themes->setCurrentTheme(2, false);
    // The second argument decides whether the choice is saved; with false it changes only the
    // running manager.
    EXPECT_EQ(store()->getIntegerForKey("theme_sel", -1), -1);
    themes->setCurrentTheme(2, true);
    EXPECT_EQ(themes->getTheme()->getName(), "Night");

    // The name and opacity of theme 2 now come from the stored selection, as init() has read the
    // catalogue again.
    themes = restart();
    EXPECT_EQ(themes->getThemeId(), 2);
    EXPECT_EQ(themes->getThemeScoreOpacity(), 128);

    store()->setIntegerForKey("theme_sel", 77);  // a theme that left the catalogue
    themes = restart();
    EXPECT_EQ(themes->getThemeId(), 1);
    EXPECT_EQ(store()->getIntegerForKey("theme_sel", -1), 77);  // nothing written back at start
}

TEST_F(ThemeManagerTest, StoredValuesOfTheWrongTypeFallBack)
{
    // Each key gets the other's type: a number where the lock record is text, and a text where the
    // selection is a number. Both must count as absent, leaving the first theme selected and the
    // locks decided by price.
    store()->setIntegerForKey("theme_rec", 5);
    store()->setStringForKey("theme_sel", "night");
    ThemeManager* themes = restart();
    EXPECT_EQ(themes->getThemeId(), 1);
    EXPECT_FALSE(lockedOf(themes, 1));
    EXPECT_TRUE(lockedOf(themes, 2));
}

TEST_F(ThemeManagerTest, CurrentThemeGettersFollowTheSelection)
{
    ThemeManager* themes = restart();
    EXPECT_EQ(themes->getTileStart(), "tiles/start.png");
    EXPECT_EQ(themes->getTilePressed(), "tiles/pressed.png");
    EXPECT_EQ(themes->getTileLongPressTop(), "tiles/long_top.png");
    EXPECT_EQ(themes->getSpot2(), "tiles/spot2.png");
    EXPECT_EQ(themes->getThemeScoreColor(), engine::Color3B(10, 20, 30));
    // Theme 3 has no start tile or colour of its own. The getters must return its defaults and not
    // keep values from theme 1, which was current until now.
    themes->setCurrentTheme(3, false);
    EXPECT_EQ(themes->getTileStart(), "");
    EXPECT_EQ(themes->getThemeScoreColor(), engine::Color3B(255, 255, 255));
}

}  // namespace
