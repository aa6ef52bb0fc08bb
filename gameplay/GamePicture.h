#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Sprite;
}

// A nine-patch from a frame or a file, sized to `size`; an empty sprite of that size when missing.
engine::Sprite* createGameNinePatch(const std::string& name, const engine::Rect& capInsets, const engine::Size& size);
// Scales a picture so that its content covers exactly `size`.
void fitPictureTo(engine::Sprite* sprite, const engine::Size& size);
