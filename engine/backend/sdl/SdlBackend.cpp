/*
 * Runs the engine in an SDL window: it turns SDL events into engine touches, keys and lifecycle
 * calls, paces the logic steps and prepares the renderer for each frame. pollEvents() drains the
 * queue into handleEvent(), which converts positions to drawable pixels before handing them to the
 * GLView. waitForFrame() asks the pacer how many steps are due on the performance counter's clock.
 * beginFrame() brings the view up to the window's size and then gives its scale and viewport to
 * the renderer. The Director's GLView may be absent, and touches are then ignored.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"

namespace engine {

namespace {

int engineKeyCode(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return EventKeyboard::KEY_ESCAPE;
  // Relies on both key sets being contiguous: SDLK_d is three after SDLK_a and so becomes KEY_A +
  // 3.
  if (key >= SDLK_a && key <= SDLK_z) return EventKeyboard::KEY_A + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return EventKeyboard::KEY_0 + (key - SDLK_0);
  switch (key) {
    case SDLK_SPACE: return EventKeyboard::KEY_SPACE;
    case SDLK_RETURN: return EventKeyboard::KEY_ENTER;
    case SDLK_BACKSPACE: return EventKeyboard::KEY_BACKSPACE;
    case SDLK_TAB: return EventKeyboard::KEY_TAB;
    case SDLK_LEFT: return EventKeyboard::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return EventKeyboard::KEY_RIGHT_ARROW;
    case SDLK_UP: return EventKeyboard::KEY_UP_ARROW;
    case SDLK_DOWN: return EventKeyboard::KEY_DOWN_ARROW;
    case SDLK_MENU: return EventKeyboard::KEY_MENU;
    // dispatchKey() drops KEY_NONE, so unmapped keys never reach the dispatcher.
    default: return EventKeyboard::KEY_NONE;
  }
}

void dispatchKey(int code, bool pressed) {
  if (code == EventKeyboard::KEY_NONE) return;
  EventKeyboard event(static_cast<EventKeyboard::KeyCode>(code), pressed);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const std::string& title, int width, int height) {
  // Finger events arrive as themselves; the synthesized mouse events would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes the Android back button arrive as a key event, SDLK_AC_BACK, instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log("SdlBackend: no video: %s", SDL_GetError());
    return nullptr;
  }
  // Owned from here on, so the early returns below run the destructor, which releases whatever was
  // already created.
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                                std::max(1, height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (b->_window == nullptr) {
    log("SdlBackend: cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  b->_renderer = SdlRenderer::createForWindow(b->_window);
  if (!b->_renderer) return nullptr;
  // At least 1, because now() divides by it.
  b->_frequency = std::max<uint64_t>(1, SDL_GetPerformanceFrequency());
  b->_start = SDL_GetPerformanceCounter();
  const char* trace = std::getenv("OMBRELUNE_TRACE_INPUT");
  b->_traceInput = trace != nullptr && trace[0] == '1';
  // Does nothing if the Director has no view yet; beginFrame() repeats it each frame.
  b->syncFrameSize();
  return b;
}

SdlBackend::~SdlBackend() {
  // The renderer draws into the window, so it must go first.
  _renderer.reset();
  if (_window != nullptr) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlBackend::now() const {
  // Subtracting as integers before the conversion keeps full precision even when the counter is
  // large.
  return static_cast<double>(SDL_GetPerformanceCounter() - _start) / static_cast<double>(_frequency);
}

int SdlBackend::waitForFrame() {
  // Sleep until the next 1/60 s step is due; vsync at 120 or 144 Hz brings the loop round more
  // often than that, and those rounds update nothing, so tiles keep their speed.
  for (;;) {
    // A call 0.1 s after the due time counts 7 steps, which the pacer cuts to 4 and then schedules
    // the next one interval from now. The loop leaves only with at least one step.
    const int steps = _pacer.stepsDue(now());
    if (steps > 0) return steps;
    const double wait = _pacer.timeToNextStep(now());
    // SDL_Delay() may oversleep, so it is asked to wake about 1 ms early: a wait of 12.5 ms sleeps
    // 11. The last 2 ms are spent looping.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
  }
}

float SdlBackend::getPixelRatio() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  const int pw = _renderer ? _renderer->getPixelWidth() : ww;
  // A 1440-pixel drawable in a 720-point window gives 2; a window without width gives 1 rather
  // than a division by zero.
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

void SdlBackend::syncFrameSize() {
  GLView* view = Director::getInstance()->getGLView();
  if (view == nullptr || !_renderer) return;
  const Size pixels = getWindowSizeInPixels();
  // Called each frame, so an unchanged size must not set the view up again.
  if (view->getFrameSize() != pixels) view->setFrameSize(pixels.width, pixels.height);
}

Size SdlBackend::getWindowSizeInPixels() const {
  if (!_renderer) return Size::ZERO;
  return Size(static_cast<float>(_renderer->getPixelWidth()), static_cast<float>(_renderer->getPixelHeight()));
}

// Maps SDL's 64-bit finger ids to small touch ids. Only a finger going down creates one; motion or
// release of an unknown finger gets -1 and is dropped. If fingers 1 and 2 are down and 1 lifts,
// the next finger gets 3, so an id is not reused while others are held.
int SdlBackend::touchIdForFinger(int64_t finger, bool create) {
  auto it = _fingers.find(finger);
  if (it != _fingers.end()) return it->second;
  if (!create) return -1;
  const int id = _nextFingerId++;
  _fingers[finger] = id;
  return id;
}

void SdlBackend::trace(const char* what, int id, float px, float py) {
  if (!_traceInput) return;
  GLView* view = Director::getInstance()->getGLView();
  const Vec2 design = view != nullptr ? view->convertScreenToDesign(Vec2(px, py)) : Vec2(px, py);
  log("input: touch %s id=%d pixel=(%.0f,%.0f) design=(%.1f,%.1f)", what, id, px, py, design.x, design.y);
}

void SdlBackend::handleEvent(const SDL_Event& e) {
  GLView* view = Director::getInstance()->getGLView();
  Application* app = Application::getInstance();
  // Mouse positions come in window points and are multiplied by this to get the pixels
  // handleTouch() takes.
  const float ratio = getPixelRatio();
  switch (e.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          // One resize can send both events; the second finds the size unchanged.
          syncFrameSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // The release may never reach this window once it loses focus, so held touches are
          // cancelled now, before the app enters the background. Clearing _mouseDown makes a late
          // motion or button-up count for nothing.
          if (view != nullptr) view->cancelAllTouches();
          _mouseDown = false;
          if (app != nullptr) app->enterBackground();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // Returning can send several of these events, so enterForeground() may be called more
          // than once in a row.
          if (app != nullptr) app->enterForeground();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          _quit = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && view != nullptr) {
        _mouseDown = true;
        const float px = static_cast<float>(e.button.x) * ratio, py = static_cast<float>(e.button.y) * ratio;
        trace("began", 0, px, py);
        view->handleTouch(EventTouch::EventCode::BEGAN, 0, px, py);
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the button is held; hovering produces no touch.
      if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID && view != nullptr) {
        view->handleTouch(EventTouch::EventCode::MOVED, 0, static_cast<float>(e.motion.x) * ratio,
                          static_cast<float>(e.motion.y) * ratio);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Requires a press seen earlier, so touch 0 does not end without having begun.
      if (e.button.button == SDL_BUTTON_LEFT && _mouseDown && view != nullptr) {
        _mouseDown = false;
        const float px = static_cast<float>(e.button.x) * ratio, py = static_cast<float>(e.button.y) * ratio;
        trace("ended", 0, px, py);
        view->handleTouch(EventTouch::EventCode::ENDED, 0, px, py);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (view == nullptr) break;
      const Size pixels = getWindowSizeInPixels();
      // SDL gives finger positions as fractions of the window, so they scale by the drawable size,
      // not the pixel ratio: 0.5 on a 720-pixel width is 360.
      const float px = e.tfinger.x * pixels.width, py = e.tfinger.y * pixels.height;
      const int id = touchIdForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        trace("began", id, px, py);
        view->handleTouch(EventTouch::EventCode::BEGAN, id, px, py);
      } else if (e.type == SDL_FINGERMOTION) {
        view->handleTouch(EventTouch::EventCode::MOVED, id, px, py);
      } else {
        trace("ended", id, px, py);
        view->handleTouch(EventTouch::EventCode::ENDED, id, px, py);
        // Forgotten only after ENDED has gone out under its id. Numbering restarts at 1 once no
        // finger is left.
        _fingers.erase(e.tfinger.fingerId);
        if (_fingers.empty()) _nextFingerId = 1;
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.type == SDL_KEYDOWN && e.key.repeat != 0) break;  // held keys repeat; the game wants one press
      const int code = engineKeyCode(e.key.keysym.sym);
      const bool down = e.type == SDL_KEYDOWN;
      if (_traceInput && code != EventKeyboard::KEY_NONE) log("input: key %s code=%d", down ? "down" : "up", code);
      dispatchKey(code, down);
      break;
    }
    default:
      break;
  }
}

void SdlBackend::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) handleEvent(e);
}

Renderer* SdlBackend::getRenderer() { return _renderer.get(); }

void SdlBackend::beginFrame() {
  if (!_renderer) return;
  // Must come before the scale and viewport are read below, so that they are taken after the view
  // has the current size.
  syncFrameSize();
  _renderer->resetStats();
  _renderer->clear(0, 0, 0, 255);
  GLView* view = Director::getInstance()->getGLView();
  if (view != nullptr && view->getScaleX() > 0) {
    const Rect vp = view->getViewPortRect();
    _renderer->setDesignView(view->getScaleX(), view->getScaleY(), vp.origin.x, vp.origin.y);
  }
}

void SdlBackend::present() {
  if (_renderer) _renderer->present();
}

}  // namespace engine
