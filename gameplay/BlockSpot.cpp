/*
 * Builds a hidden quarter-screen node with two themed pictures on its centre and replays a short
 * ripple on them on request. The pictures are made once in init, and each startSpot resets them
 * and runs new actions, so one node can serve many touches.
 */
#include "gameplay/BlockSpot.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "gameplay/GamePicture.h"
#include "ui/SpriteHelpers.h"
#include "theme/ThemeManager.h"

BlockSpot* BlockSpot::create()
{
    auto* spot = new BlockSpot();
    if (!spot->init()) {
        delete spot;
        return nullptr;
    }
    spot->autorelease();
    return spot;
}

bool BlockSpot::init()
{
    if (!engine::Sprite::init())
        return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(engine::Size(visible.width * 0.25f, visible.height * 0.25f));
    const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    ThemeManager* theme = ThemeManager::getInstance();
    _spot1 = qev_CreateSprite(theme->getSpot1());
    _spot1->setPosition(centre);
    addChild(_spot1);
    _spot2 = qev_CreateSprite(theme->getSpot2());
    _spot2->setPosition(centre);
    addChild(_spot2);
    setVisible(false);
    return true;
}

void BlockSpot::startSpot()
{
    setVisible(true);
    _spot1->stopAllActions();
    _spot2->stopAllActions();
    // A finished run leaves this picture faded out and both at their end scales, so all three
    // values are reset before new actions start.
    _spot2->setOpacity(255);
    _spot1->setScale(1.0f);
    _spot2->setScale(1.0f);
    _spot1->runAction(engine::ScaleTo::create(0.2f, 0.01f));
    _spot2->runAction(engine::ScaleTo::create(0.2f, 3.0f));
    _spot2->runAction(engine::FadeOut::create(0.3f));
}
