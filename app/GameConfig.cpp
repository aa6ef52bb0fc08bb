/*
 * Works out once, from the window's frame size and the design device size, the design resolution
 * and scales that the rest of the game lays itself out with. The GL view and the design device
 * size must both be set before the first getInstance call, because later calls return the same
 * numbers until initData runs again. adpativeScreen then passes the resolution on to the view.
 */
#include "app/GameConfig.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"

engine::Size GameConfig::_designDeviceSize{320.0f, 480.0f};
GameConfig* GameConfig::_instance = nullptr;

GameConfig* GameConfig::getInstance()
{
    if (_instance == nullptr) {
        _instance = new GameConfig();
        _instance->initData();
    }
    return _instance;
}

engine::Size GameConfig::getDesignDeviceSize()
{
    return _designDeviceSize;
}

void GameConfig::setDesignDeviceSize(const engine::Size& size)
{
    _designDeviceSize = size;
}

void GameConfig::initData()
{
    auto* view = engine::Director::getInstance()->getGLView();
    if (view == nullptr) {
        engine::log("GameConfig: no GL view, screen scales stay as they are");
        return;
    }
    const engine::Size frame = view->getFrameSize();
    const engine::Size design = _designDeviceSize;
    if (frame.width <= 0.0f || frame.height <= 0.0f || design.width <= 0.0f || design.height <= 0.0f) {
        engine::log("GameConfig: frame %gx%g or design %gx%g is empty, screen scales stay as they are",
                    frame.width, frame.height, design.width, design.height);
        return;
    }
    _designWScale = 1.0f;
    const float scaleX = frame.width / design.width;
    const float scaleY = frame.height / design.height;

    // A 1080x2400 frame with a 720x1280 design gives scaleX 1.5, a fitted height of 1600 and a
    // height scale of 1.25.
    const float fittedHeight = frame.height / scaleX;
    _designHScale = fittedHeight / design.height;
    _bgScale = _designHScale;
    engine::Size resolution(design.width, fittedHeight);

    if (scaleX > scaleY) {
        // Relatively wider than the design device: fit the height instead and widen the design.
        const float fittedWidth = frame.width / scaleY;
        // A 1200x1600 frame gives a fitted width of 960 and a width scale of 1.33, while the
        // height scale keeps the 0.75 computed above.
        _designWScale = fittedWidth / design.width;
        _bgScale = _designWScale;
        resolution = engine::Size(fittedWidth, design.height);
    }
    _designResolutionSize = resolution;
}

void GameConfig::adpativeScreen()
{
    GameConfig* config = getInstance();
    auto* view = engine::Director::getInstance()->getGLView();
    if (view == nullptr) {
        engine::log("GameConfig: no GL view to adapt");
        return;
    }
    const engine::Size size = config->getDesignResolutionSize();
    view->setDesignResolutionSize(size.width, size.height, engine::ResolutionPolicy::SHOW_ALL);
}

float GameConfig::getDesignScale() const
{
    // With those frames this gives 1 for the tall one and 0.75 for the wide one.
    return _designHScale == _bgScale ? _designWScale : _designHScale;
}
