#pragma once

namespace engine {

// Turns real time into whole logic frames. The game steps 1/60 s at a time whatever the display
// does: a faster display gets rounds with no step (they only redraw), a slow frame is caught up
// with whole steps, and a stall longer than maxCatchUp frames is dropped rather than replayed,
// so a hiccup never fast-forwards a run.
class FramePacer {
 public:
  FramePacer(double interval, int maxCatchUp) : _interval(interval), _maxCatchUp(maxCatchUp) {}

  // Steps due at time now (seconds); 0 when the next step is not due yet.
  int stepsDue(double now);
  // Seconds until the next step is due (0 when one is due already).
  double timeToNextStep(double now) const;
  void reset() { _started = false; }

 private:
  double _interval;
  int _maxCatchUp;
  double _next = 0;
  bool _started = false;
};

}  // namespace engine
