#pragma once

#include "ui/BaseDialog.h"

// A dialog whose content area sits on the standard stretched panel "dialog_bg.9.png".
class NinePNGBaseDialog : public BaseDialog {
public:
    static NinePNGBaseDialog* create();

    void initView() override;
    virtual engine::Scale9Sprite* getContainerBg() const { return _containerBg; }
    virtual void setContainerBg(engine::Scale9Sprite* bg) { _containerBg = bg; }

protected:
    engine::Scale9Sprite* _containerBg = nullptr;
};
