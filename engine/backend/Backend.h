#pragma once

#include "engine/base/Types.h"

namespace engine {

class Renderer;

// The seam between the portable engine and a platform: clock and frame pacing, input, drawing surface.
// Input arrives through the Director's GLView (touches in screen pixels) and its EventDispatcher (keys);
// lifecycle changes (focus lost, window minimised) go to the application delegate.
class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* getName() const = 0;
    virtual bool isHeadless() const = 0;

    // Seconds on the backend's clock. The headless clock only moves when frames are stepped.
    virtual double now() const = 0;
    // Waits until the next frame is due and returns how many whole animation intervals to update
    // (0 when none is due yet; bounded so that a stall does not fast-forward the game).
    virtual int waitForFrame() = 0;
    // Hands pending platform events to the engine.
    virtual void pollEvents() = 0;
    // True once the platform asked the program to close (window closed).
    virtual bool shouldQuit() const { return false; }

    // The drawing surface's renderer, or nullptr when this backend does not draw.
    virtual Renderer* getRenderer() { return nullptr; }
    virtual void beginFrame() {}
    virtual void present() {}

    // Size of the drawing surface in pixels.
    virtual Size getWindowSizeInPixels() const = 0;
};

}  // namespace engine
