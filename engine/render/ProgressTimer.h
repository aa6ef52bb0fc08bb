#pragma once
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {

// Shows part of a sprite: a bar growing from a midpoint along the change-rate axes, or a radial
// sweep from twelve o'clock (clockwise, or counter-clockwise when reversed) around the midpoint.
class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);

  void setType(Type type) { _type = type; }
  Type getType() const { return _type; }
  // 0..100; values outside are clamped.
  void setPercentage(float percentage);
  float getPercentage() const { return _percentage; }
  // Normalised point the bar grows from, or the centre of the sweep.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return _midpoint; }
  // (1, 0): the bar grows along x only; (0, 1): along y only; (1, 1): both.
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return _barChangeRate; }
  void setReverseDirection(bool reverse) { _reverse = reverse; }
  bool isReverseDirection() const { return _reverse; }
  void setReverseProgress(bool reverse) { _reverse = reverse; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return _sprite.get(); }

  // The visible part as a polygon in normalised sprite coordinates (0..1, y up); empty at 0 %.
  std::vector<Vec2> getVisiblePolygon() const;

  void draw(Renderer* renderer, const AffineTransform& transform) override;
  void describe(JsonWriter& writer) const override;

 protected:
  ProgressTimer() = default;

 private:
  RefPtr<Sprite> _sprite;
  Type _type = Type::RADIAL;
  float _percentage = 0;
  Vec2 _midpoint{0.5f, 0.5f};
  Vec2 _barChangeRate{1, 1};
  bool _reverse = false;
};

}  // namespace engine
