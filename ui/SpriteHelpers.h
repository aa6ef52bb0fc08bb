#pragma once

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// A sprite from the sprite-frame cache when it has a frame of that name, else from the picture file of
// that name, else an empty sprite. Never null; the node's name is set to `name`. `flag` is unused.
engine::Sprite* qev_CreateSprite(const std::string& name, bool flag = false);

// Pieces of `text` up to each `separator`; text after the last separator is not returned
// ("a,b,c" gives "a" and "b"). An empty separator gives an empty list.
std::vector<std::string> splitString(const std::string& text, const std::string& separator);

// A localized format filled with one number: every "%d" becomes `value` and "%%" a percent sign;
// anything else is kept as written, so a translated text can never misuse a format directive.
std::string formatLocalInt(const std::string& format, int value);
