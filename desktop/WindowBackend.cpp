#include "desktop/WindowBackend.h"

#include "engine/backend/sdl/SdlBackend.h"

std::unique_ptr<engine::Backend> createWindowBackend(const DesktopOptions& options) {
    // The game's default window is 360 x 640 points unless --window asks otherwise.
    int width = options.windowWidth > 0 ? options.windowWidth : 360;
    int height = options.windowHeight > 0 ? options.windowHeight : 640;
    return engine::SdlBackend::create("Ombrelune", width, height);
}
