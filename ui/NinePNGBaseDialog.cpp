/*
 * Adds a stretched panel behind the container that the base dialog builds.
 */
#include "ui/NinePNGBaseDialog.h"

#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/render/Scale9Sprite.h"

using namespace engine;

NinePNGBaseDialog* NinePNGBaseDialog::create() {
    return engine::createRef(new NinePNGBaseDialog(), [&](NinePNGBaseDialog* dialog) {
        return dialog->init();
    });
}

void NinePNGBaseDialog::initView() {
    BaseDialog::initView();
    // Without a container there is no content for the panel to back.
    if (_bgSize.width == 0 || _bgSize.height == 0 || !_container) {
        return;
    }
    Size win = Director::getInstance()->getWinSize();
    _containerBg = Scale9Sprite::createWithSpriteFrameName("dialog_bg.9.png", Rect(55, 55, 10, 10));
    if (!_containerBg) {
        return;
    }
    // Must match the container's position and pop-in in BaseDialog::initView(), because the two
    // are siblings and would otherwise drift apart.
    _containerBg->setPosition(0.5f * win.width, 0.54f * win.height);
    _containerBg->setPreferredSize(_bgSize);
    addChild(_containerBg);
    runPopIn(_containerBg);
}
