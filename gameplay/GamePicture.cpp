/*
 * Makes pictures of a requested size even when the art is missing: one function builds a
 * nine-patch from the frame cache or a file, the other scales an existing sprite.
 */
#include "gameplay/GamePicture.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"

engine::Sprite* createGameNinePatch(const std::string& name, const engine::Rect& capInsets, const engine::Size& size)
{
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite = engine::Scale9Sprite::createWithSpriteFrameName(name, capInsets);
    else if (!name.empty() && engine::FileUtils::getInstance()->isFileExist(name))
        sprite = engine::Scale9Sprite::create(name, capInsets);
    // Covers a failed creation as well as a name found in neither place.
    if (sprite == nullptr)
        sprite = engine::Sprite::create();
    sprite->setName(name);
    sprite->setContentSize(size);
    return sprite;
}

void fitPictureTo(engine::Sprite* sprite, const engine::Size& size)
{
    const engine::Size& own = sprite->getContentSize();
    if (own.width <= 0.0f || own.height <= 0.0f) {
        // An empty stand-in takes the size itself, so hit boxes and layout still hold.
        sprite->setContentSize(size);
        return;
    }
    // Each axis scales by itself: a 100 by 50 picture fitted to 200 by 200 gets 2 and 4.
    sprite->setScale(size.width / own.width, size.height / own.height);
}
