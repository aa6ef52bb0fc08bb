/*
 * Drives the engine without a window or a real clock. The stepping calls run Director frames in a
 * plain loop, and time is read back from the Director's elapsed time. Injected touches go to the
 * GLView and injected keys to the EventDispatcher, and touches are dropped when the Director has
 * no view.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/platform/GLView.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Size windowSizeInPixels) : _windowSize(windowSizeInPixels) {}

double HeadlessBackend::now() const { return Director::getInstance()->getElapsedTime(); }

void HeadlessBackend::stepFrames(int n) {
    Director* director = Director::getInstance();
    // The end check comes before each frame, so a frame that ends the Director also stops the
    // loop; zero or negative n runs nothing.
    for (int i = 0; i < n && !director->isEnded(); ++i) director->stepFrame();
}

void HeadlessBackend::stepSeconds(double seconds) {
    double interval = Director::getInstance()->getAnimationInterval();
    // At an interval of 1/60 s, 0.5 s gives 30 frames, while 0.005 s is 0.3 of a frame and runs
    // none.
    stepFrames(static_cast<int>(std::lround(seconds / interval)));
}

void HeadlessBackend::touchAtScreen(EventTouch::EventCode phase, int id, float pixelX, float pixelY) {
    if (GLView* view = Director::getInstance()->getGLView()) view->handleTouch(phase, id, pixelX, pixelY);
}

void HeadlessBackend::touchAtDesign(EventTouch::EventCode phase, int id, const Vec2& designPoint) {
    if (GLView* view = Director::getInstance()->getGLView()) view->handleTouchInDesign(phase, id, designPoint);
}

void HeadlessBackend::tapAtDesign(const Vec2& designPoint, int id) {
    touchAtDesign(EventTouch::EventCode::BEGAN, id, designPoint);
    touchAtDesign(EventTouch::EventCode::ENDED, id, designPoint);
}

void HeadlessBackend::key(int keyCode, bool pressed) {
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace engine
