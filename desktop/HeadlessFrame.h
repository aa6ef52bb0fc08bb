#pragma once

// One frame of the headless program's manual clock. Background picture loads that are under way
// finish first, so a headless run takes the same frames on any machine however fast it decodes.
void stepHeadlessFrame();
