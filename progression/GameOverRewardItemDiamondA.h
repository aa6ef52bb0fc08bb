#pragma once

#include "progression/GameOverRewardItemBase.h"

// Diamonds, with a diamond picture beside the amount; a watched video is also reported to analytics.
class GameOverRewardItemDiamondA : public GameOverRewardItemBase {
public:
    static GameOverRewardItemDiamondA* create(int diamonds);

    void initView() override;
    void doRewardAni() override;
};
