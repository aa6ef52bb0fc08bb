/*
 * Turns a percentage into a polygon cut out of one sprite's picture and draws that polygon as
 * textured triangles. The setters clamp their input, getVisiblePolygon() relies on those ranges to
 * build the shape in 0..1 coordinates, and draw() maps each point to both a position and a texture
 * coordinate. The polygon is rebuilt from the current fields on each draw, so setters may be
 * called in any order between frames. The sprite supplies texture, region, flips, tint and blend
 * mode but is not added as a child, so draw() applies its colour and opacity by hand.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/JsonWriter.h"
#include "engine/render/Quad.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Where the ray from m in direction d leaves the unit square.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
  // t is the smallest step that reaches a side. From (0.5, 0.5) towards (0, 1) only the top side
  // counts, t is 0.5 and the exit is (0.5, 1). Components within 1e-6 of zero are skipped, because
  // dividing by them would give huge steps; sin of a full turn leaves such a residue in float.
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
  if (t > 1e8f) t = 0;
  return Vec2(std::clamp(m.x + d.x * t, 0.0f, 1.0f), std::clamp(m.y + d.y * t, 0.0f, 1.0f));
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createRef(new ProgressTimer(), [&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

// A null sprite is accepted: the node then has zero size and draws nothing until setSprite()
// supplies one.
bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

// The content size is read from the sprite at this moment, so a sprite resized later has to be set
// again for the node to follow.
void ProgressTimer::setSprite(Sprite* sprite) {
  _sprite = sprite;
  setContentSize(sprite != nullptr ? sprite->getContentSize() : Size::ZERO);
}

// The clamp keeps alpha in getVisiblePolygon() within 0..1, so a sweep cannot pass one full turn.
void ProgressTimer::setPercentage(float percentage) { _percentage = std::clamp(percentage, 0.0f, 100.0f); }

// Rays are cast from this point, and exitPoint() needs it inside the unit square to get steps that
// are not negative.
void ProgressTimer::setMidpoint(const Vec2& m) {
  _midpoint = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
  _barChangeRate = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

std::vector<Vec2> ProgressTimer::getVisiblePolygon() const {
  std::vector<Vec2> poly;
  const float alpha = _percentage / 100.0f;
  if (alpha <= 0) return poly;
  if (_type == Type::BAR) {
    // Along an axis with rate 1 the bar is alpha long; with rate 0 it is always full.
    float lo[2], hi[2];
    const float mid[2] = {_midpoint.x, _midpoint.y};
    const float rate[2] = {_barChangeRate.x, _barChangeRate.y};
    for (int k = 0; k < 2; ++k) {
      // Half the bar's length on this axis. With rate 1, alpha 0.25 and midpoint 0.5 it is 0.125,
      // giving 0.375..0.625. With midpoint 0 the raw span -0.125..0.125 is shifted below to
      // 0..0.25, so the length survives.
      const float half = ((1 - rate[k]) + alpha * rate[k]) / 2;
      lo[k] = mid[k] - half;
      hi[k] = mid[k] + half;
      // A midpoint at an edge grows the bar inward from that edge.
      if (lo[k] < 0) {
        hi[k] -= lo[k];
        lo[k] = 0;
      }
      if (hi[k] > 1) {
        lo[k] -= hi[k] - 1;
        hi[k] = 1;
      }
      // The length is at most 1, so only rounding in the shift above can leave lo below 0.
      lo[k] = std::max(lo[k], 0.0f);
    }
    poly = {Vec2(lo[0], lo[1]), Vec2(hi[0], lo[1]), Vec2(hi[0], hi[1]), Vec2(lo[0], hi[1])};
    return poly;
  }
  const Vec2 m = _midpoint;
  const float sweep = alpha * kTwoPi;
  const float sign = _reverse ? -1.0f : 1.0f;
  // Angle 0 points up. Reversing mirrors x here and in angleOf alike, so angles still grow along
  // the sweep and the rest needs no second case.
  auto direction = [&](float angle) { return Vec2(sign * std::sin(angle), std::cos(angle)); };
  // Angle of a point measured from twelve o'clock in the sweep's direction.
  auto angleOf = [&](const Vec2& p) {
    float a = std::atan2(sign * (p.x - m.x), p.y - m.y);
    if (a < 0) a += kTwoPi;
    return a;
  };
  std::vector<std::pair<float, Vec2>> corners;
  for (const Vec2& c : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    // A corner lying on the midpoint has no angle, and the polygon already contains that point.
    if (std::fabs(c.x - m.x) < 1e-6f && std::fabs(c.y - m.y) < 1e-6f) continue;
    const float a = angleOf(c);
    // A corner at angle 0 is left out because the first exit point already lands on it, as (0, 1)
    // does for midpoint (0, 0).
    if (a > 1e-6f && a < sweep) corners.emplace_back(a, c);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  // Order matters to the fan in draw(): midpoint, start of the sweep, passed corners by angle, end
  // of the sweep. At 25 % around the centre this gives (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
  poly.push_back(m);
  poly.push_back(exitPoint(m, direction(0)));
  for (const auto& c : corners) poly.push_back(c.second);
  poly.push_back(exitPoint(m, direction(std::min(sweep, kTwoPi))));
  return poly;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
  if (!_sprite || renderer == nullptr || _sprite->getTexture() == nullptr) return;
  const std::vector<Vec2> poly = getVisiblePolygon();
  if (poly.size() < 3) return;
  Texture2D* texture = _sprite->getTexture();
  // Flipping comes after the region lookup, so it acts on the upright picture even when the region
  // is stored rotated.
  const QuadUv uv = flipUv(regionUv(static_cast<float>(texture->getPixelsWide()),
                                    static_cast<float>(texture->getPixelsHigh()), _sprite->getTextureRect(),
                                    _sprite->isTextureRectRotated()),
                           _sprite->isFlippedX(), _sprite->isFlippedY());
  const Rect area = _sprite->getDrawRect();
  Color4B color = displayedColor4B(this);
  const Color3B& sc = _sprite->getColor();
  // The product is computed as int before the division, so it cannot overflow a byte: 200 tinted
  // by 128 gives 100.
  color.r = static_cast<uint8_t>(color.r * sc.r / 255);
  color.g = static_cast<uint8_t>(color.g * sc.g / 255);
  color.b = static_cast<uint8_t>(color.b * sc.b / 255);
  color.a = static_cast<uint8_t>(color.a * _sprite->getOpacity() / 255);
  if (color.a == 0) return;
  std::vector<RenderVertex> verts(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2& f = poly[i];
    const float x = area.getMinX() + f.x * area.size.width;
    const float y = area.getMinY() + f.y * area.size.height;
    RenderVertex& v = verts[i];
    v.x = transform.a * x + transform.c * y + transform.tx;
    v.y = transform.b * x + transform.d * y + transform.ty;
    // Texture coordinates are affine over the picture, so corners interpolate exactly.
    v.u = uv.u[0] + f.x * (uv.u[1] - uv.u[0]) + f.y * (uv.u[2] - uv.u[0]);
    v.v = uv.v[0] + f.x * (uv.v[1] - uv.v[0]) + f.y * (uv.v[2] - uv.v[0]);
    v.r = color.r;
    v.g = color.g;
    v.b = color.b;
    v.a = color.a;
  }
  std::vector<int> indices;
  if (_type == Type::BAR) {
    indices = {0, 1, 2, 0, 2, 3};
  } else {
    // A fan around the midpoint stays valid past 50 %, where the outline is no longer convex,
    // because each outline point is visible from the midpoint. Four points give triangles 0-1-2
    // and 0-2-3.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
      indices.push_back(0);
      indices.push_back(static_cast<int>(i));
      indices.push_back(static_cast<int>(i + 1));
    }
  }
  renderer->drawGeometry(texture, verts.data(), verts.size(), indices.data(), indices.size(), _sprite->getBlendMode());
}

void ProgressTimer::describe(JsonWriter& writer) const {
  Node::describe(writer);
  if (_sprite) writer.field("picture", _sprite->getPictureName());
  writer.field("percentage", static_cast<double>(_percentage));
}

}  // namespace engine
