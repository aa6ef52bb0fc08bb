#include "desktop/WindowBackend.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Log.h"

namespace {
// The phone-shaped frame the game is designed around, in window points.
constexpr int kDefaultWidth = 360;
constexpr int kDefaultHeight = 640;
}  // namespace

std::unique_ptr<engine::Backend> createWindowBackend(const DesktopOptions& options) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return nullptr;
  const int w = options.windowWidth > 0 ? options.windowWidth : kDefaultWidth;
  const int h = options.windowHeight > 0 ? options.windowHeight : kDefaultHeight;
  std::unique_ptr<engine::SdlBackend> window = engine::SdlBackend::create("Ombrelune", w, h);
  if (!window) return nullptr;
  // Real sound with the window; a machine without a sound device still plays, silently recorded.
  if (std::unique_ptr<engine::SdlAudioBackend> mixer = engine::SdlAudioBackend::open()) {
    engine::AudioEngine::setBackend(std::move(mixer));
  } else {
    engine::log("ombrelune: no sound device, effects are only recorded");
  }
  return window;
}
