/*
 * Offers diamonds with a size 60 amount on the picture; the base handles button, video and grant.
 */
#include "progression/GameOverRewardItemDiamondC.h"

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

GameOverRewardItemDiamondC* GameOverRewardItemDiamondC::create(int diamonds) {
    return engine::createRef(new GameOverRewardItemDiamondC(), [&](GameOverRewardItemDiamondC* item) {
        return item->initItem("over/reward/diamond_c_bg.png", diamonds);
    });
}

void GameOverRewardItemDiamondC::initView() {
    GameOverRewardItemBase::initView();
    Label* amount = makeAmountLabel(60);
    // Anchored at its left edge, the amount starts at x 226 however many digits it has, and grows
    // to the right.
    amount->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    amount->setPosition(226, 86);
    _bg->addChild(amount);
}

void GameOverRewardItemDiamondC::doRewardAni() {
    grantAndHide();
}
