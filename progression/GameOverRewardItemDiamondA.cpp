/*
 * Offers diamonds with an icon in the middle of the picture and the amount to its right. The base
 * builds the button first, since icon and amount are added to its _bg.
 */
#include "progression/GameOverRewardItemDiamondA.h"

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "platform/CPlatformDelegate.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

GameOverRewardItemDiamondA* GameOverRewardItemDiamondA::create(int diamonds) {
    return engine::createRef(new GameOverRewardItemDiamondA(), [&](GameOverRewardItemDiamondA* item) {
        return item->initItem("over/reward/diamond_a_bg.png", diamonds);
    });
}

void GameOverRewardItemDiamondA::initView() {
    GameOverRewardItemBase::initView();
    const Size size = _bg->getContentSize();
    Sprite* icon = qev_CreateSprite("over/reward/diamond_a.png");
    icon->setPosition(size.width / 2, size.height / 2);
    _bg->addChild(icon);
    Label* amount = makeAmountLabel(40);
    // Replaces the centred anchor from makeAmountLabel, so the text starts 35 right of the middle
    // and longer numbers grow away from the icon.
    amount->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    amount->setPosition(size.width / 2 + 35, size.height / 2);
    _bg->addChild(amount);
}

void GameOverRewardItemDiamondA::doRewardAni() {
    grantAndHide();
    CPlatformDelegate::getInstance()->doEventByName("video_over");
}
