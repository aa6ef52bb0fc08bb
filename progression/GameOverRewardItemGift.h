#pragma once

#include "progression/GameOverRewardItemBase.h"

// Diamonds presented as a gift box.
class GameOverRewardItemGift : public GameOverRewardItemBase {
public:
    static GameOverRewardItemGift* create(int diamonds);

    void initView() override;
    void doRewardAni() override;
};
