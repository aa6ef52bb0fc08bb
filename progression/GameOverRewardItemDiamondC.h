#pragma once

#include "progression/GameOverRewardItemBase.h"

// Diamonds on picture C, with a large amount.
class GameOverRewardItemDiamondC : public GameOverRewardItemBase {
public:
    static GameOverRewardItemDiamondC* create(int diamonds);

    void initView() override;
    void doRewardAni() override;
};
