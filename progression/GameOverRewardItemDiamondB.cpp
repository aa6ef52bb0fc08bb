#include "progression/GameOverRewardItemDiamondB.h"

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

GameOverRewardItemDiamondB* GameOverRewardItemDiamondB::create(int diamonds) {
    return engine::createRef(new GameOverRewardItemDiamondB(), [&](GameOverRewardItemDiamondB* item) {
        return item->initItem("over/reward/diamond_b_bg.png", diamonds);
    });
}

void GameOverRewardItemDiamondB::initView() {
    GameOverRewardItemBase::initView();
    Label* amount = makeAmountLabel(_diamondNum, 40);
    amount->setPosition(332, 120);
    _bg->addChild(amount);
}

void GameOverRewardItemDiamondB::doRewardAni() {
    grantAndHide();
}
