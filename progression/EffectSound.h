#pragma once

#include <string>

// Plays a sound effect unless the sound switch is off; returns its id, or -1 when silent.
int playGameEffect(const std::string& file);
