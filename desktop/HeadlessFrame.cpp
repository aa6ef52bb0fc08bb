#include "desktop/HeadlessFrame.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

void stepHeadlessFrame() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Ten seconds is far beyond any picture of the game; past it the frame goes on and the load
    // simply completes on a later one.
    if (textures->getPendingAsyncCount() > 0 && !textures->waitForAsyncLoads(10.0)) {
        engine::log("headless: a background picture load takes longer than 10 s");
    }
    engine::Director::getInstance()->stepFrame();
}
