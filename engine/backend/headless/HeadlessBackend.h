#pragma once

#include "engine/backend/Backend.h"
#include "engine/events/EventTouch.h"

namespace engine {

// No window and no real time: the clock advances by one animation interval per stepped frame, and input
// is injected by tests or the automation driver. Touches can be given in screen pixels (origin top-left,
// converted through the GLView like real input) or directly in design points (origin bottom-left).
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Size windowSizeInPixels = Size(720, 1280));

    const char* getName() const override { return "headless"; }
    bool isHeadless() const override { return true; }
    double now() const override;
    // Always exactly one frame: headless runs step as fast as they are driven.
    int waitForFrame() override { return 1; }
    void pollEvents() override {}
    Size getWindowSizeInPixels() const override { return _windowSize; }
    void setWindowSizeInPixels(const Size& size) { _windowSize = size; }

    // Runs n frames through the Director.
    void stepFrames(int n);
    // Runs as many whole frames as fit in `seconds` (rounded to the nearest frame).
    void stepSeconds(double seconds);

    void touchAtScreen(EventTouch::EventCode phase, int id, float pixelX, float pixelY);
    void touchAtDesign(EventTouch::EventCode phase, int id, const Vec2& designPoint);
    // A touch down and up at the same point, without a frame between them.
    void tapAtDesign(const Vec2& designPoint, int id = 0);
    void key(int keyCode, bool pressed);

private:
    Size _windowSize;
};

}  // namespace engine
