/*
 * Offers diamonds with just an amount printed on the picture; the base does the rest.
 */
#include "progression/GameOverRewardItemDiamondB.h"

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

GameOverRewardItemDiamondB* GameOverRewardItemDiamondB::create(int diamonds) {
    return engine::createRef(new GameOverRewardItemDiamondB(), [&](GameOverRewardItemDiamondB* item) {
        return item->initItem("over/reward/diamond_b_bg.png", diamonds);
    });
}

void GameOverRewardItemDiamondB::initView() {
    GameOverRewardItemBase::initView();
    Label* amount = makeAmountLabel(40);
    // The point is in the picture's own coordinates and marks the middle of the text, so longer
    // amounts spread evenly both ways.
    amount->setPosition(332, 120);
    _bg->addChild(amount);
}

void GameOverRewardItemDiamondB::doRewardAni() {
    grantAndHide();
}
