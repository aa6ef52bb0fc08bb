/*
 * Draws one textured quad per sprite from a texture, a region of it or a sheet frame. Each create
 * function hands a new sprite and its matching init call to createRef, and the init functions that
 * take a picture end in applyRegion, which stores region, rotation, trim offset and content size
 * together. draw later turns that state into texture coordinates and a quad for the renderer.
 * _frame is set only while a sheet frame is shown, and it decides which name the sprite reports.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
template <typename Init>
Sprite* make(Init init) {
  return createRef(new Sprite(), init);
}
}  // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
  return make([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
  return make([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return make([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

// The base init runs before setTexture, which is virtual, so an override works on a node that is
// already set up.
bool Sprite::initWithFile(const std::string& file) {
  if (!init()) return false;
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) return false;
  setTexture(texture);
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (texture == nullptr || !init()) return false;
  setTexture(texture);
  return true;
}

// The rectangle's size becomes the content size unswapped even when rotated is true, so callers
// pass the upright width and height.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (texture == nullptr || !init()) return false;
  applyRegion(texture, rect, rotated, Vec2::ZERO, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr || !init()) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame == nullptr) {
    log("Sprite: no sprite frame named '%s'", name.c_str());
    return false;
  }
  return initWithSpriteFrame(frame);
}

// Leaves _frame untouched: setSpriteFrame stores the new frame before calling this, and setTexture
// clears the old one.
void Sprite::applyRegion(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& original) {
  _texture = texture;
  _rect = rect;
  _rotated = rotated;
  _offset = offset;
  setContentSize(original);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return;
  _frame = frame;
  applyRegion(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame == nullptr) {
    log("Sprite: no sprite frame named '%s'", name.c_str());
    return;
  }
  setSpriteFrame(frame);
}

// Null drops the picture but keeps the region and content size, so the node still takes up its old
// area while draw returns early.
void Sprite::setTexture(Texture2D* texture) {
  _frame = nullptr;
  if (texture == nullptr) {
    _texture = nullptr;
    return;
  }
  const Size size = texture->getContentSize();
  applyRegion(texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size);
}

// When the cache returns null, the current picture and frame stay as they were.
void Sprite::setTexture(const std::string& file) {
  if (Texture2D* t = TextureCache::getInstance()->addImage(file)) setTexture(t);
}

// Clearing the frame makes getPictureName fall back to the texture's path, since the region no
// longer comes from a named frame.
void Sprite::setTextureRect(const Rect& rect, bool rotated) {
  _frame = nullptr;
  _rect = rect;
  _rotated = rotated;
  _offset = Vec2::ZERO;
  setContentSize(rect.size);
}

std::string Sprite::getPictureName() const {
  if (_frame && !_frame->getName().empty()) return _frame->getName();
  return _texture ? _texture->getPath() : std::string();
}

Rect Sprite::getDrawRect() const {
  const Size& content = getContentSize();
  const float w = _rect.size.width, h = _rect.size.height;
  // A trimmed frame sits where the sheet's offset puts it; flipping mirrors that place too.
  float x = (content.width - w) / 2 + (_flippedX ? -_offset.x : _offset.x);
  // The trimmed picture is centred, then shifted. With content 100x80, region 60x40 and offset
  // (10, -5), the corner is (20 + 10, 20 - 5) = (30, 15); flipped on both axes it is (10, 25).
  float y = (content.height - h) / 2 + (_flippedY ? -_offset.y : _offset.y);
  return Rect(x, y, w, h);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
  if (!_texture || renderer == nullptr || _rect.size.width <= 0 || _rect.size.height <= 0) return;
  const Color4B color = displayedColor4B(this);
  if (color.a == 0) return;
  // Flipping changes only the texture coordinates here; getDrawRect mirrors the trim offset, and
  // both are needed for a trimmed frame to flip about its content centre.
  const QuadUv uv = flipUv(regionUv(static_cast<float>(_texture->getPixelsWide()),
                                    static_cast<float>(_texture->getPixelsHigh()), _rect, _rotated),
                           _flippedX, _flippedY);
  RenderVertex quad[4];
  buildQuad(quad, transform, getDrawRect(), uv, color);
  renderer->drawQuad(_texture.get(), quad, _blend);
}

void Sprite::describe(JsonWriter& writer) const {
  Node::describe(writer);
  if (_frame && !_frame->getName().empty()) {
    // A named frame and a plain texture are written under different keys, and an empty sprite
    // writes neither.
    writer.field("frame", _frame->getName());
  } else if (_texture) {
    writer.field("picture", _texture->getPath());
  }
}

}  // namespace engine
