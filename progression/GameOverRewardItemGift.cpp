/*
 * Offers diamonds on a gift picture with a small amount; the base handles tap and grant.
 */
#include "progression/GameOverRewardItemGift.h"

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

GameOverRewardItemGift* GameOverRewardItemGift::create(int diamonds) {
    return engine::createRef(new GameOverRewardItemGift(), [&](GameOverRewardItemGift* item) {
        return item->initItem("over/reward/gift_bg.png", diamonds);
    });
}

void GameOverRewardItemGift::initView() {
    GameOverRewardItemBase::initView();
    Label* amount = makeAmountLabel(25);
    // The label keeps its centred anchor, so this is the middle of the text, measured inside the
    // picture.
    amount->setPosition(334, 118);
    _bg->addChild(amount);
}

void GameOverRewardItemGift::doRewardAni() {
    grantAndHide();
}
