/*
 * Registers the picture decoder and the png and jpg keys before loading any sheet, so sheet images
 * can be decoded; call it after an engine reset, which destroys the FileUtils holding these
 * settings.
 */
#include "tests/support/GameAssets.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "resources/DataDecode.h"

namespace enginetest {

void useGamePictures(const std::vector<std::string>& sheets) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDataDecodeFun(qev_DataDecodeFun);
    files->setEnableDataCrypto("png", OMBRELUNE_PICTURE_KEY);
    files->setEnableDataCrypto("jpg", OMBRELUNE_PICTURE_KEY);
    for (const std::string& sheet : sheets) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
}

}  // namespace enginetest
