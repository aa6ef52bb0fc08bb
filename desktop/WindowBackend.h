#pragma once

#include <memory>

#include "desktop/CommandLine.h"

namespace engine {
class Backend;
}

// The backend with a real window for this build, or nullptr when the build has none (or no display is
// reachable); the program then falls back to the headless demo.
std::unique_ptr<engine::Backend> createWindowBackend(const DesktopOptions& options);
