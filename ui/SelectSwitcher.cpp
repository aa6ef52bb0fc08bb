/*
 * Builds a two-picture button and picks its frame by asking the check callback.
 */
#include "ui/SelectSwitcher.h"

#include "engine/base/Create.h"
#include "engine/render/SpriteFrameCache.h"

SelectSwitcher* SelectSwitcher::create(const std::string& selectPNG, const std::string& nonSelectPNG,
                                       const CheckCallback& check, const ClickCallback& callback, EClickEffect effect)
{
    return engine::createRef(new SelectSwitcher(), [&](SelectSwitcher* switcher) {
        // The touch area comes from the non-selected picture and is not recalculated when the
        // frame changes.
        if (!switcher->initWithCallback(callback) || !switcher->initFrameName(nonSelectPNG))
            return false;
        switcher->setClickEffect(effect);
        switcher->_selectPNG = selectPNG;
        switcher->_nonSelectPNG = nonSelectPNG;
        switcher->_checkCallback = check;
        // Runs after both names and the predicate are stored, since the update reads them. The
        // predicate is therefore called before create() returns.
        if (check)
            switcher->updateSelectView();
        return true;
    });
}

void SelectSwitcher::updateSelectView()
{
    _isSelected = _checkCallback ? _checkCallback(this) : false;
    setSpriteFrame(_isSelected ? _selectPNG : _nonSelectPNG);
}
