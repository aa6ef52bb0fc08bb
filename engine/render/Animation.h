/*
 * Holds a frame list with its timing, and the action that plays it. An Animation carries no
 * playback state, so several Animate actions, clones included, can share one; each keeps its own
 * target's original frame and current index.
 */
#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Frames shown one after another, each for the same delay.
class Animation : public Ref {
 public:
  static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
  const Vector<SpriteFrame*>& getFrames() const { return _frames; }
  float getDelayPerUnit() const { return _delay; }
  unsigned getLoops() const { return _loops; }
  // Read when the action stops, so it can still be changed during playback.
  void setRestoreOriginalFrame(bool restore) { _restore = restore; }
  bool getRestoreOriginalFrame() const { return _restore; }
  // 4 frames at 0.1 seconds with 2 loops last 0.8 seconds.
  float getDuration() const { return _delay * static_cast<float>(_frames.size()) * static_cast<float>(_loops); }

 private:
  Animation() = default;
  Vector<SpriteFrame*> _frames;
  float _delay = 0;
  unsigned _loops = 1;
  bool _restore = false;
};

// Plays an animation on a sprite.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  Animation* getAnimation() const { return _animation.get(); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate* clone() const override;

 private:
  Animate() = default;
  RefPtr<Animation> _animation;
  RefPtr<SpriteFrame> _original;
  // Index of the frame last set; -1 makes the first update set one.
  int _shown = -1;
};

}  // namespace engine
