#pragma once

#include "progression/GameOverRewardItemBase.h"

// A lottery draw instead of diamonds: a watched video opens the lottery, whose own prize applies;
// the button hides once the lottery reports its reward.
class GameOverRewardItemLottery : public GameOverRewardItemBase {
public:
    static GameOverRewardItemLottery* create();

    void doRewardAni() override;
};
