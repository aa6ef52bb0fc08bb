#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture on the screen: a whole texture, a region of one, or a frame of a sheet.
// Anchor (0.5, 0.5); content size = the picture's upright, untrimmed size.
class Sprite : public Node {
 public:
  // An empty sprite (draws nothing; a container or a hit area).
  static Sprite* create();
  // Null and one log line when the picture cannot be loaded.
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  virtual void setSpriteFrame(SpriteFrame* frame);
  // Looks the frame up in the sprite-frame cache; an unknown name logs and keeps the old frame.
  void setSpriteFrame(const std::string& name);
  SpriteFrame* getSpriteFrame() const { return _frame.get(); }
  // Shows the whole texture (the content size follows it).
  virtual void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return _texture.get(); }
  // A region of the current texture, in its pixels.
  void setTextureRect(const Rect& rect, bool rotated = false);
  const Rect& getTextureRect() const { return _rect; }
  bool isTextureRectRotated() const { return _rotated; }

  void setFlippedX(bool flipped) { _flippedX = flipped; }
  void setFlippedY(bool flipped) { _flippedY = flipped; }
  bool isFlippedX() const { return _flippedX; }
  bool isFlippedY() const { return _flippedY; }

  void setBlendMode(BlendMode mode) { _blend = mode; }
  BlendMode getBlendMode() const { return _blend; }
  void setBlendAdditive(bool additive) { _blend = additive ? BlendMode::Additive : BlendMode::Normal; }

  // The frame name when the sprite shows a named frame, else the picture file ("" when empty).
  std::string getPictureName() const;

  void draw(Renderer* renderer, const AffineTransform& transform) override;
  void describe(JsonWriter& writer) const override;

  // The trimmed picture's rectangle inside the content, node space.
  Rect getDrawRect() const;

 public:
  Sprite();
  ~Sprite() override;

 protected:
  void applyRegion(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& original);

  RefPtr<Texture2D> _texture;
  RefPtr<SpriteFrame> _frame;
  Rect _rect;
  bool _rotated = false;
  Vec2 _offset;
  bool _flippedX = false;
  bool _flippedY = false;
  BlendMode _blend = BlendMode::Normal;
};

}  // namespace engine
