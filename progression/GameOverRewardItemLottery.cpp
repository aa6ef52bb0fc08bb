#include "progression/GameOverRewardItemLottery.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "progression/ScreenLinks.h"
#include "ui/MySprite.h"

using namespace engine;

GameOverRewardItemLottery* GameOverRewardItemLottery::create() {
    return engine::createRef(new GameOverRewardItemLottery(), [&](GameOverRewardItemLottery* item) {
        return item->initItem("over/reward/lottery_bg.png", 0);
    });
}

void GameOverRewardItemLottery::doRewardAni() {
    // The lottery may report after this screen is gone; the item stays alive until then.
    RefPtr<GameOverRewardItemLottery> self(this);
    ScreenLinks::openLotteryDialog([self] { self->getRewardButton()->setVisible(false); });
}
