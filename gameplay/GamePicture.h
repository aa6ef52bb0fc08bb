#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Sprite;
}

// Pictures of the play screens: a sprite frame of that name when one is cached, else the picture
// file; an empty sprite when neither exists, so a missing picture never leaves a hole in the tree.
engine::Sprite* createGamePicture(const std::string& name);
// A nine-patch from a frame or a file, sized to `size`; an empty sprite of that size when missing.
engine::Sprite* createGameNinePatch(const std::string& name, const engine::Rect& capInsets, const engine::Size& size);
// Scales a picture so that its content covers exactly `size`.
void fitPictureTo(engine::Sprite* sprite, const engine::Size& size);
