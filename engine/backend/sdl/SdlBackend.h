#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/FramePacer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

// A real window. The mouse's left button is touch 0, fingers of a touch screen are touches 1 and
// up; Escape and the Android back key are key 6; letters get the engine's key codes. Losing focus
// or being minimised is the background step, coming back the foreground step. Game logic steps in
// whole 1/60 s frames whatever the display's refresh rate; drawing waits for vsync.
class SdlBackend : public Backend {
 public:
  // Null (and a log line) when no window can be opened. width and height are in points; on a
  // high-density screen the drawable has more pixels and the game is drawn at that resolution.
  static std::unique_ptr<SdlBackend> create(const std::string& title, int width, int height);
  ~SdlBackend() override;

  const char* getName() const override { return "sdl"; }
  bool isHeadless() const override { return false; }
  double now() const override;
  int waitForFrame() override;
  void pollEvents() override;
  bool shouldQuit() const override { return _quit; }
  Renderer* getRenderer() override;
  void beginFrame() override;
  void present() override;
  Size getWindowSizeInPixels() const override;

  // Most updates one waitForFrame() hands out after a stall; the rest of a stall is dropped, so
  // it costs time rather than fast-forwarding the run.
  static constexpr int kMaxCatchUpFrames = 4;
  void handleEvent(const SDL_Event& event);
  // Pixels per window point (2 on a typical high-density screen).
  float getPixelRatio() const;

 private:
  SdlBackend() = default;
  void syncFrameSize();
  int touchIdForFinger(int64_t finger, bool create);
  void trace(const char* what, int id, float px, float py);

  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  bool _quit = false;
  bool _mouseDown = false;
  bool _traceInput = false;
  uint64_t _frequency = 1;
  uint64_t _start = 0;
  FramePacer _pacer{1.0 / 60.0, kMaxCatchUpFrames};
  std::map<int64_t, int> _fingers;
  int _nextFingerId = 1;
};

}  // namespace engine
