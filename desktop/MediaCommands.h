#pragma once

class AutomationDriver;

// The automation commands of the media layer:
//   {"cmd":"screenshot","path":"P"}  writes a PNG of the current frame (drawn offscreen, no display needed)
//   {"cmd":"audio"}                  the effects started since the last call, each with file and frame
void registerMediaCommands(AutomationDriver& driver);
