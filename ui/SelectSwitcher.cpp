#include "ui/SelectSwitcher.h"

#include "engine/render/SpriteFrameCache.h"

SelectSwitcher* SelectSwitcher::create(const std::string& selectPNG, const std::string& nonSelectPNG,
                                       const CheckCallback& check, const ClickCallback& callback, EClickEffect effect)
{
    auto* switcher = new SelectSwitcher();
    if (!switcher->initWithCallback(callback) || !switcher->initFrameName(nonSelectPNG)) {
        delete switcher;
        return nullptr;
    }
    switcher->setClickEffect(effect);
    switcher->_selectPNG = selectPNG;
    switcher->_nonSelectPNG = nonSelectPNG;
    switcher->_checkCallback = check;
    switcher->autorelease();
    if (check)
        switcher->updateSelectView();
    return switcher;
}

void SelectSwitcher::updateSelectView()
{
    _isSelected = _checkCallback ? _checkCallback(this) : false;
    setSpriteFrame(_isSelected ? _selectPNG : _nonSelectPNG);
}
