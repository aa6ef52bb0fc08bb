#pragma once

#include <functional>
#include <string>

#include "ui/MySprite.h"

// A button that shows one of two sprite frames by a predicate: an on/off switch whose state lives
// elsewhere. It never flips itself; its tap callback changes the setting and calls updateSelectView().
class SelectSwitcher : public MySprite {
public:
    using CheckCallback = std::function<bool(engine::Ref* sender)>;

    static SelectSwitcher* create(const std::string& selectPNG, const std::string& nonSelectPNG,
                                  const CheckCallback& check, const ClickCallback& callback, EClickEffect effect);

    void updateSelectView();

    virtual bool getIsSelected() const { return _isSelected; }
    virtual void setIsSelected(bool selected) { _isSelected = selected; }
    virtual const std::string& getSelectPNG() const { return _selectPNG; }
    virtual void setSelectPNG(const std::string& name) { _selectPNG = name; }
    virtual const std::string& getNonSelectPNG() const { return _nonSelectPNG; }
    virtual void setNonSelectPNG(const std::string& name) { _nonSelectPNG = name; }
    virtual const CheckCallback& getCheckCallback() const { return _checkCallback; }
    virtual void setCheckCallback(const CheckCallback& callback) { _checkCallback = callback; }

private:
    SelectSwitcher() = default;

    bool _isSelected = false;
    std::string _selectPNG;
    std::string _nonSelectPNG;
    CheckCallback _checkCallback;
};
