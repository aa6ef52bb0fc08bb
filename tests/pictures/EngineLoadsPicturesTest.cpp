// Every file the picture pipeline writes, loaded by the engine as the game loads it and through the
// game's picture decoder: sheets through the sprite-frame cache, stand-alone pictures through the
// texture cache, particle files, the bitmap font, the character atlases and the star animation.
// Names and sizes come from the manifest.
#include "engine/io/FileUtils.h"
#include "engine/label/BitmapFont.h"
#include "engine/label/Label.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameAssets.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// Reads the manifest once for each test and gives each test empty caches, so that every picture
// really passes through file reading and the decoder instead of being answered from an earlier
// test's cache.
class EngineLoadsPicturesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetCaches();
        // The game's own decoder, registered as start-up registers it: the files the pipeline
        // encoded must come out of it as the pictures that were drawn.
        enginetest::useGamePictures();
        std::ifstream in(std::string(OMBRELUNE_SOURCE_DIR) + "/assets-src/pictures/manifest.json");
        std::stringstream text;
        text << in.rdbuf();
        manifest.Parse(text.str().c_str());
        // A missing manifest ends up here too: the stream yields no text, and rapidjson reports an
        // empty document as a parse error. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_FALSE(manifest.HasParseError());
    }
    void TearDown() override
    {
        resetCaches();
        // The decoder is registered on a shared instance, so it is taken out again before the next
        // test sets up its own state.
        FileUtils::getInstance()->setDataDecodeFun(nullptr);
        EngineTest::TearDown();
    }
    // These caches outlive a single test, so they are emptied both before and after it.
    static void resetCaches()
    {
        TextureCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        BitmapFont::clearCache();
        SkeletonAnimation::removeAll();
    }
    // Expects "size" as an array of width and height. rapidjson asserts on an absent member, so
    // every picture entry must have one.
    static Size sizeOf(const rapidjson::Value& entry)
    {
        return Size(entry["size"][0].GetFloat(), entry["size"][1].GetFloat());
    }

    rapidjson::Document manifest;
};

TEST_F(EngineLoadsPicturesTest, EverySheetFrameResolvesAtItsSize)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // All sheets are loaded before any lookup, because frames are found by picture name alone,
    // without saying which sheet they are in.
    for (auto s = manifest["sheets"].MemberBegin(); s != manifest["sheets"].MemberEnd(); ++s) {
        EXPECT_TRUE(frames->addSpriteFramesWithFile(s->name.GetString())) << s->name.GetString();
    }
    int checked = 0;
    for (auto p = manifest["pictures"].MemberBegin(); p != manifest["pictures"].MemberEnd(); ++p) {
        // An entry whose "sheet" is not a string is a stand-alone file, and the next test takes
        // it. Between them the two tests cover every picture in the manifest.
        if (!p->value["sheet"].IsString()) continue;
        const std::string name = p->name.GetString();
        SpriteFrame* frame = frames->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        // The original size and the packed rectangle must both match the manifest, so a frame that
        // was trimmed when packed would fail here.
        EXPECT_EQ(frame->getOriginalSize(), sizeOf(p->value)) << name;
        EXPECT_EQ(frame->getRect().size, sizeOf(p->value)) << name;
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->getContentSize(), sizeOf(p->value)) << name;
        ++checked;
    }
    // Without a lower limit, a manifest with few or no sheet pictures would pass with hardly
    // anything checked.
    EXPECT_GT(checked, 200);
}

TEST_F(EngineLoadsPicturesTest, EveryStandAlonePictureLoadsAtItsSize)
{
    for (auto p = manifest["pictures"].MemberBegin(); p != manifest["pictures"].MemberEnd(); ++p) {
        if (p->value["sheet"].IsString()) continue;
        const std::string name = p->name.GetString();
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getContentSize(), sizeOf(p->value)) << name;
    }
}

TEST_F(EngineLoadsPicturesTest, ParticleFilesLoadWithTheirTextures)
{
    for (auto p = manifest["particles"].MemberBegin(); p != manifest["particles"].MemberEnd(); ++p) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(p->name.GetString());
        ASSERT_NE(system, nullptr) << p->name.GetString();
        // The system may load while its picture does not, so the texture is checked on its own.
        EXPECT_NE(system->getTexture(), nullptr) << p->name.GetString();
        EXPECT_GT(system->getTotalParticles(), 0) << p->name.GetString();
    }
}

TEST_F(EngineLoadsPicturesTest, NumberLabelsUseWholeCells)
{
    // Cells and first characters as the scenes create these labels.
    struct Atlas {
        const char* file;
        int w, h, first;
        const char* text;
    };
    // The first character maps to the first cell and the others follow by code. Code 47 is '/',
    // just before '0' at 48, so "/3" uses cells 0 and 4.
    for (const Atlas& a : {Atlas{"ui/number/game_score.png", 60, 80, '0', "1290"},
                           Atlas{"ui/number/long_tile_score.png", 51, 87, 47, "/3"},
                           Atlas{"ui/number/over_score.png", 60, 90, '0', "45678"},
                           Atlas{"ui/number/relive.png", 80, 100, '0', "5"}}) {
        Label* label = Label::createWithCharMap(a.file, a.w, a.h, a.first);
        ASSERT_NE(label, nullptr) << a.file;
        label->setString(a.text);
        // Every character takes one whole cell, whatever its drawing: "1290" at 60 x 80 gives 240
        // x 80.
        EXPECT_EQ(label->getContentSize(), Size(static_cast<float>(a.w * std::strlen(a.text)), static_cast<float>(a.h)))
            << a.file;
    }
    Label* days = Label::createWithBMFont("fonts/challenge_num.fnt", "31");
    ASSERT_NE(days, nullptr);
    // Glyph widths come from the font file here, not from a fixed cell, so only a lower limit is
    // checked.
    EXPECT_GT(days->getContentSize().width, 20.0f);
    EXPECT_GT(days->getContentSize().height, 20.0f);
}

TEST_F(EngineLoadsPicturesTest, StarAnimationPlaysWithEveryBonePictured)
{
    // The file has to be added first, since create() below finds the animation by name.
    ASSERT_TRUE(SkeletonAnimation::addAnimationFile("ani/stars_flash/piano_js_stars.ExportJson"));
    SkeletonAnimation* stars = SkeletonAnimation::create("piano_js_stars");
    ASSERT_NE(stars, nullptr);
    for (const char* bone : {"glow", "rays", "star"}) {
        ASSERT_NE(stars->getBone(bone), nullptr) << bone;
        // A bone can exist without a picture, so the bone and its texture are checked separately.
        EXPECT_NE(stars->getBone(bone)->getTexture(), nullptr) << bone;
    }
    EXPECT_TRUE(stars->play("Animation1", 0));
}

}  // namespace
