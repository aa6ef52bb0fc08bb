#pragma once

#include <string>
#include <vector>

// Game-level set-up for tests that use the generated pictures: registers the game's picture decoder
// with the file reader, as start-up does, and loads the named sprite sheets (e.g. "ui/home_common.plist").
namespace enginetest {
void useGamePictures(const std::vector<std::string>& sheets = {});
}
