#include "progression/GameOverRewardItemGift.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
Label* makeAmountLabel(int diamonds, float size) {
    Label* label = Label::createWithTTF("+" + std::to_string(diamonds), "fonts/arial.ttf", size);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return label;
}
}  // namespace

GameOverRewardItemGift* GameOverRewardItemGift::create(int diamonds) {
    return engine::createRef(new GameOverRewardItemGift(), [&](GameOverRewardItemGift* item) {
        return item->initItem("over/reward/gift_bg.png", diamonds);
    });
}

void GameOverRewardItemGift::initView() {
    GameOverRewardItemBase::initView();
    Label* amount = makeAmountLabel(_diamondNum, 25);
    amount->setPosition(334, 118);
    _bg->addChild(amount);
}

void GameOverRewardItemGift::doRewardAni() {
    grantAndHide();
}
