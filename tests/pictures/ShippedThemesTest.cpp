// The theme catalogue that ships, read by the game's own ThemeManager from the generated asset
// tree, must name only pictures and particle files that the picture pipeline makes.
#include "theme/ThemeManager.h"

#include "engine/io/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Sets the theme manager's answers against the picture manifest. sheetOf and isParticleFile ask
// the manifest what is made, while the file checks in the tests ask whether it can be found at run
// time; a name has to pass both.
class ShippedThemesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::ifstream in(std::string(OMBRELUNE_SOURCE_DIR) + "/assets-src/pictures/manifest.json");
        std::stringstream text;
        text << in.rdbuf();
        manifest.Parse(text.str().c_str());
        ASSERT_FALSE(manifest.HasParseError());
        // FindMember and HasMember work only on an object, so a manifest with another root stops
        // the test here.
        ASSERT_TRUE(manifest.IsObject());
    }

    // The sheet of a picture, "" for a stand-alone file, "?" when the manifest lacks the name.
    std::string sheetOf(const std::string& name) const
    {
        const rapidjson::Value& pictures = manifest["pictures"];
        auto it = pictures.FindMember(name.c_str());
        // "?" differs from "" so that an unknown name fails even where a stand-alone file is
        // expected.
        if (it == pictures.MemberEnd()) return "?";
        const rapidjson::Value& sheet = it->value["sheet"];
        return sheet.IsString() ? sheet.GetString() : "";
    }
    // Looks only at the names in the manifest; whether the file exists is checked separately.
    bool isParticleFile(const std::string& name) const { return manifest["particles"].HasMember(name.c_str()); }

    rapidjson::Document manifest;
};

TEST_F(ShippedThemesTest, EveryThemeNamesFramesOfTheTileSheetAndExistingFiles)
{
    ThemeManager* themes = ThemeManager::getInstance();
    ASSERT_TRUE(themes->init());
    // Keeps the loop below from passing on an empty or shortened catalogue.
    ASSERT_GE(themes->getThemeCount(), 4);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (int i = 0; i < themes->getThemeCount(); ++i) {
        ThemeModel* t = themes->getThemeList().at(i);
        // Adds the theme's ID to every failure reported in this turn of the loop, as the checks
        // themselves print only file names.
        SCOPED_TRACE("theme " + std::to_string(t->getID()));
        for (const std::string& frame : {t->getTileStart(), t->getTileShort(), t->getTilePress(), t->getTileLong(),
                                         t->getTileLongHead(), t->getTileLongCircle(), t->getTileLongPressTop(),
                                         t->getSpot(), t->getSpot1(), t->getSpot2()}) {
            EXPECT_EQ(sheetOf(frame), "ui/block.plist") << frame;
        }
        // The avatar icon is expected in the home sheet, not in the tile sheet with the frames
        // above.
        EXPECT_EQ(sheetOf(t->getAvatarIcon()), "ui/home.plist") << t->getAvatarIcon();
        // Fatal, because the particle path read next has a meaning only when the theme has such a
        // particle.
        ASSERT_TRUE(t->getHasTileLongParticle());
        EXPECT_TRUE(isParticleFile(t->getTileLongParticle())) << t->getTileLongParticle();
        EXPECT_TRUE(files->isFileExist(t->getTileLongParticle())) << t->getTileLongParticle();
        ASSERT_GE(t->getBgList().size(), 2u);
        for (ThemeBgModel* bg : t->getBgList()) {
            // Backgrounds must be files of their own: a sheet name or "?" fails here.
            EXPECT_EQ(sheetOf(bg->getBgImagePath()), "") << bg->getBgImagePath();
            EXPECT_TRUE(files->isFileExist(bg->getBgImagePath())) << bg->getBgImagePath();
            ASSERT_FALSE(bg->getParticleList().empty()) << bg->getBgImagePath();
            for (ThemeParticleModel* p : bg->getParticleList()) {
                EXPECT_TRUE(isParticleFile(p->getParticlePList())) << p->getParticlePList();
                EXPECT_TRUE(files->isFileExist(p->getParticlePList())) << p->getParticlePList();
                // Positions are fractions of the visible size, which the scenes multiply out.
                EXPECT_GE(p->getParticlePos().x, 0.0f);
                // Up to 5 percent beyond the right or top edge is allowed, so an emitter may sit
                // just outside the picture: 1.05 of a 1280-point height is 1344. Nothing may start
                // below 0.
                EXPECT_LE(p->getParticlePos().x, 1.05f);
                EXPECT_GE(p->getParticlePos().y, 0.0f);
                EXPECT_LE(p->getParticlePos().y, 1.05f);
            }
        }
    }
}

TEST_F(ShippedThemesTest, OnlyTheFirstThemeIsFreeAndItIsInUseAtFirstStart)
{
    ThemeManager* themes = ThemeManager::getInstance();
    ASSERT_TRUE(themes->init());
    // With a single theme the loop over the locked ones would check nothing.
    ASSERT_GE(themes->getThemeCount(), 2);
    const ThemeModel* first = themes->getThemeList().at(0);
    EXPECT_FALSE(first->getIsLocked());
    EXPECT_EQ(themes->getThemeId(), first->getID());
    // The manager's own getter must answer for the theme in use, so it is compared with the first
    // theme's value.
    EXPECT_EQ(themes->getTileShort(), first->getTileShort());
    // Starts at 1, since theme 0 is the free one checked above.
    for (int i = 1; i < themes->getThemeCount(); ++i) {
        const ThemeModel* t = themes->getThemeList().at(i);
        EXPECT_TRUE(t->getIsLocked()) << t->getID();
        // A locked theme needs an unlock value above zero, so a missing or zero value in the
        // catalogue fails here.
        EXPECT_GT(t->getUnlockVal(), 0) << t->getID();
    }
}

}  // namespace
