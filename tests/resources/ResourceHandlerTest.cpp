/*
 * Checks how ResourceHandler derives a sheet's texture name, loads and unloads the splash
 * pictures, and reports background loads. Results are read from the sprite frame and texture
 * caches, which the handler fills and empties. Unloading respects textures still in use, so the
 * tests step a frame to let temporary references go before they look.
 */
#include "resources/ResourceHandler.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/support/StartUpHarness.h"

using namespace engine;

namespace {

class ResourceHandlerTest : public StartUpTest {};

TEST_F(ResourceHandlerTest, ASheetsTextureIsItsNameUpToTheLastDotWithPng) {
    struct Case {
        const char* plist;
        const char* texture;
    };
    // Cutting at the last dot matters for "ui/v1.2/home.plist", where the first dot lies in the
    // folder name. A name with no dot gives an empty texture name, while a bare trailing dot is
    // enough to get ".png".
    for (const Case& c : {Case{"ui/home.plist", "ui/home.png"}, Case{"ui/v1.2/home.plist", "ui/v1.2/home.png"},
                          Case{"ui/home", ""}, Case{"ui/home.", "ui/home.png"}}) {
        EXPECT_EQ(ResourceHandler::getPlistTextureName(c.plist), c.texture) << c.plist;
    }
}

TEST_F(ResourceHandlerTest, TheSplashLoadsAtOnceAndUnloadsWhenNothingShowsIt) {
    runScene();
    ResourceHandler* handler = ResourceHandler::getInstance();
    handler->toloadSplash();
    step(1);  // the frames made by the load hold their texture until the frame's autorelease
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    ASSERT_NE(frames->getSpriteFrameByName("loading/loading_icon.png"), nullptr);
    ASSERT_NE(textures->getTextureForKey("ui/splash_bg.jpg"), nullptr);
    ASSERT_NE(textures->getTextureForKey("ui/loading.png"), nullptr);

    // A picture on screen keeps its texture; the sheet's frames go regardless.
    RefPtr<Sprite> shown(Sprite::create("ui/splash_bg.jpg"));
    step(1);
    handler->unloadSplash();
    EXPECT_EQ(frames->getSpriteFrameByName("loading/loading_icon.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("ui/loading.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("ui/splash_bg.jpg"), nullptr);

    shown = nullptr;
    // unloadSplash() passed over this texture while the sprite used it, so it has to be asked for
    // again now that the sprite is gone.
    handler->unloadImage("ui/splash_bg.jpg");
    EXPECT_EQ(textures->getTextureForKey("ui/splash_bg.jpg"), nullptr);
    handler->unloadImage("ui/never_loaded.png");  // nothing to drop, nothing happens
}

TEST_F(ResourceHandlerTest, AnAsyncSheetHasItsFramesWhenItCallsBack) {
    runScene();
    bool called = false;
    bool framesThen = false;
    ResourceHandler::getInstance()->toloadPlistAsync("ui/game.plist", [&] {
        called = true;
        framesThen = SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ui/game.plist");
    });
    EXPECT_FALSE(called) << "never inside the request";
    // The callback writes to local variables by reference, so the test waits for it before
    // leaving.
    ASSERT_TRUE(stepUntil([&] { return called; }, 500));
    EXPECT_TRUE(framesThen);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("ui/game.png"), nullptr);
}

TEST_F(ResourceHandlerTest, FailedAsyncLoadsStillCallBack) {
    runScene();
    int calls = 0;
    ResourceHandler* handler = ResourceHandler::getInstance();
    handler->toloadImageAsync("ui/missing.jpg", [&] { ++calls; });
    handler->toloadPlistAsync("ui/missing.plist", [&] { ++calls; });
    // Without a dot no texture name can be derived, a different failure from a missing file, yet
    // the callback is still due.
    handler->toloadPlistAsync("ui/no_extension", [&] { ++calls; });
    ASSERT_TRUE(stepUntil([&] { return calls == 3; }, 500));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ui/missing.plist"));
}

}  // namespace
