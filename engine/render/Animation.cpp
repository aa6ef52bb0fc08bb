/*
 * Builds frame animations and plays them on a sprite. Animate takes its duration from the
 * Animation, and update turns the progress t into a frame index, touching the sprite when that
 * index changes or the end is reached. startWithTarget records the frame that stop may put back.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  auto* a = new Animation();
  a->_frames = frames;
  // A negative delay becomes 0, and zero loops count as one.
  a->_delay = std::max(0.0f, delayPerUnit);
  a->_loops = std::max(1u, loops);
  a->autorelease();
  return a;
}

Animate* Animate::create(Animation* animation) {
  if (animation == nullptr) return nullptr;
  auto* a = new Animate();
  a->initWithDuration(animation->getDuration());
  a->_animation = animation;
  a->autorelease();
  return a;
}

Animate* Animate::clone() const { return create(_animation.get()); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  _original = sprite != nullptr ? sprite->getSpriteFrame() : nullptr;
  _shown = -1;
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(getTarget());
  if (sprite != nullptr && _animation && _animation->getRestoreOriginalFrame() && _original) {
    sprite->setSpriteFrame(_original.get());
  }
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(getTarget());
  const size_t n = _animation ? _animation->getFrames().size() : 0;
  if (sprite == nullptr || n == 0) return;
  // Frame k of a loop shows from k / n to (k + 1) / n of that loop; the end shows the last frame.
  const float loops = static_cast<float>(_animation->getLoops());
  // With 4 frames and 2 loops, t = 0.625 gives 1.25, so 0.25 into the second loop, which is frame
  // 1.
  float within = t * loops;
  within -= std::floor(within);
  // At the end the fraction would wrap to 0 and show the first frame again; 1 gives index n, which
  // the min below brings back to n - 1.
  if (t >= 1.0f) within = 1.0f;
  const int index = std::min(static_cast<int>(n) - 1, static_cast<int>(within * static_cast<float>(n)));
  if (index == _shown && t < 1.0f) return;
  _shown = index;
  sprite->setSpriteFrame(_animation->getFrames().at(static_cast<size_t>(index)));
}

}  // namespace engine
