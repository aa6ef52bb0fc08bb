#include "engine/backend/sdl/FramePacer.h"

#include <cmath>

namespace engine {

int FramePacer::stepsDue(double now) {
  if (!_started) {
    _started = true;
    _next = now;
  }
  if (now < _next) return 0;
  // A hair of tolerance: a display at exactly 60 Hz must not lose a step to rounding.
  int steps = static_cast<int>(std::floor((now - _next) / _interval + 1e-6)) + 1;
  if (steps > _maxCatchUp) {
    steps = _maxCatchUp;
    _next = now + _interval;
  } else {
    _next += steps * _interval;
  }
  return steps;
}

double FramePacer::timeToNextStep(double now) const {
  if (!_started || now >= _next) return 0;
  return _next - now;
}

}  // namespace engine
