/*
 * Creates the marker sprite of a long tile from the current theme's spot picture, trying the
 * sprite frame cache first, then a file, and last a sprite without a picture.
 */
#include "gameplay/TileNoteNode.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "theme/ThemeManager.h"

TileNoteNode* TileNoteNode::create()
{
    auto* node = new TileNoteNode();
    const std::string picture = ThemeManager::getInstance()->getSpot();
    bool ok = false;
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture))
        ok = node->initWithSpriteFrameName(picture);
    else if (!picture.empty() && engine::FileUtils::getInstance()->isFileExist(picture))
        ok = node->initWithFile(picture);
    // Without the theme's picture the marker still keeps its time and notes.
    if (!ok)
        ok = node->init();
    // Reached only when even the plain init failed, so callers must handle null.
    if (!ok) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
