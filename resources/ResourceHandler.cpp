/*
 * Fills and empties the engine's two shared caches, one for textures and one for sprite frames,
 * keeping no state of its own. A sheet load derives the texture's name from the sheet's name,
 * fetches that texture in the background and registers the frames once it has arrived. Unloading
 * runs the other way, frames before texture, and spares a texture that is still referenced
 * elsewhere.
 */
#include "resources/ResourceHandler.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {
const char kSplashSheet[] = "ui/loading.plist";
const char kSplashPicture[] = "ui/splash_bg.jpg";
}  // namespace

// Created on the first call and never deleted, so the pointer stays valid until the program ends.
ResourceHandler* ResourceHandler::getInstance() {
    static ResourceHandler* instance = new ResourceHandler();
    return instance;
}

std::string ResourceHandler::getPlistTextureName(const std::string& plist) {
    const std::string::size_type dot = plist.rfind('.');
    if (dot == std::string::npos) return "";
    return plist.substr(0, dot) + ".png";
}

void ResourceHandler::toloadSplash() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSplashSheet);
    engine::TextureCache::getInstance()->addImage(kSplashPicture);
}

void ResourceHandler::unloadSplash() {
    unloadPlist(kSplashSheet);
    unloadImage(kSplashPicture);
}

void ResourceHandler::toloadImageAsync(const std::string& path, const LoadCallback& callback) {
    // The callback is captured by value because it runs after this method has returned. The
    // texture argument is ignored, so a failed load calls back like a good one.
    engine::TextureCache::getInstance()->addImageAsync(path, [callback](engine::Texture2D*) {
        if (callback) callback();
    });
}

void ResourceHandler::toloadPlistAsync(const std::string& plist, const LoadCallback& callback) {
    const std::string texture = getPlistTextureName(plist);
    // With no texture name there is nothing to wait for, so the callback runs at once, before this
    // method returns. A caller must be ready for that.
    if (texture.empty()) {
        engine::log("ResourceHandler: sheet name '%s' has no extension", plist.c_str());
        if (callback) callback();
        return;
    }
    engine::TextureCache::getInstance()->addImageAsync(texture, [plist, texture, callback](engine::Texture2D* loaded) {
        // Without its texture the sheet cannot be read; asking again would only repeat the failed read.
        if (loaded) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
        if (callback) callback();
    });
}

void ResourceHandler::unloadPlist(const std::string& plist) {
    // The frames go first, so that references they hold to the texture no longer count when
    // unloadImage looks at it.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
    const std::string texture = getPlistTextureName(plist);
    if (!texture.empty()) unloadImage(texture);
}

void ResourceHandler::unloadImage(const std::string& path) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->getTextureForKey(path);
    // A count of 1 is the cache's own reference. At 2 or more something still uses the picture and
    // it stays cached; a path that is not cached is ignored.
    if (texture && texture->getReferenceCount() == 1) cache->removeTexture(texture);
}
