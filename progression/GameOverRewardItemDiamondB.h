#pragma once

#include "progression/GameOverRewardItemBase.h"

// Diamonds on the wide picture B.
class GameOverRewardItemDiamondB : public GameOverRewardItemBase {
public:
    static GameOverRewardItemDiamondB* create(int diamonds);

    void initView() override;
    void doRewardAni() override;
};
