#include "desktop/WindowBackend.h"

#include "engine/backend/Backend.h"

std::unique_ptr<engine::Backend> createWindowBackend(const DesktopOptions&) {
    // No windowed backend is compiled into this build yet.
    return nullptr;
}
