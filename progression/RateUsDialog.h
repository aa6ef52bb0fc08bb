#pragma once

#include "ui/NinePNGBaseDialog.h"

class MySprite;

// Asks the player to rate the app in the store; building its view counts as one showing.
class RateUsDialog : public NinePNGBaseDialog {
public:
    static RateUsDialog* create();

    RateUsDialog();
    ~RateUsDialog() override;

    void initView() override;
    void onYesClick(engine::Ref* sender);
    void onNoClick(engine::Ref* sender);

    MySprite* getYesButton() const { return _yesBtn; }
    MySprite* getNoButton() const { return _noBtn; }

private:
    MySprite* _yesBtn = nullptr;
    MySprite* _noBtn = nullptr;
};
