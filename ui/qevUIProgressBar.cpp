/*
 * Builds a horizontal bar from one or two progress timers added as children of a node. Creation
 * makes the timers, gives the node its size and centres them on it. After that only the front
 * timer's percentage changes, while the back one stays at 100. The percentage methods use the
 * front timer unchecked, so they rely on a successful create.
 */
#include "ui/qevUIProgressBar.h"

#include "engine/base/Create.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "gameplay/GamePicture.h"
#include "ui/SpriteHelpers.h"

namespace {

engine::ProgressTimer* makeBarTimer(const std::string& picture)
{
    engine::ProgressTimer* timer = engine::ProgressTimer::create(qev_CreateSprite(picture));
    if (timer == nullptr)
        return nullptr;
    timer->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the fill to the left edge, and the rate (1, 0) ties only the width to the
    // percentage: at 25 a quarter of the width shows, at full height.
    timer->setMidpoint(engine::Vec2(0, 0));
    timer->setBarChangeRate(engine::Vec2(1, 0));
    return timer;
}

}  // namespace

qevUIProgressBar* qevUIProgressBar::create(const std::string& progressPicture, const std::string& backgroundPicture)
{
    return engine::createRef(new qevUIProgressBar(), [&](qevUIProgressBar* bar) {
        return bar->init() && bar->initWithPictures(progressPicture, backgroundPicture);
    });
}

bool qevUIProgressBar::initWithPictures(const std::string& progressPicture, const std::string& backgroundPicture)
{
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _foreground = makeBarTimer(progressPicture);
    if (_foreground == nullptr)
        return false;
    engine::Size size = _foreground->getContentSize();
    if (!backgroundPicture.empty()) {
        _background = makeBarTimer(backgroundPicture);
        // A background that cannot be made does not fail the bar, which then keeps the progress
        // picture's size. Otherwise the background's size wins: 200 by 20 puts both centres at
        // (100, 10).
        if (_background) {
            _background->setPercentage(100);
            size = _background->getContentSize();
        }
    }
    setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    if (_background) {
        _background->setPosition(centre);
        addChild(_background, 0);
    }
    _foreground->setPosition(centre);
    _foreground->setPercentage(0);
    addChild(_foreground, 1);
    return true;
}

void qevUIProgressBar::setPercentage(float percentage)
{
    _foreground->setPercentage(percentage);
}

float qevUIProgressBar::getPercentage() const
{
    return _foreground->getPercentage();
}
