/*
 * Holds the shared constants and the out-of-line maths for points, sizes, rectangles, colours and
 * affine transforms. Colours pass between bytes and floats through a factor of 255. Translate,
 * rotate and scale put the new step in front of the given transform, so it acts in that
 * transform's local space, while concat joins two whole maps in the order of its arguments.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <cmath>

namespace engine {

// These constants have constant initialisers, so they are ready before any dynamic static
// initialiser in another source file reads them.
const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
// Anchors are fractions of width and height with y pointing up, so top is 1.
const Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color3B Color3B::MAGENTA{255, 0, 255};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::RED{255, 0, 0, 255};
const Color4B Color4B::GREEN{0, 255, 0, 255};
const Color4B Color4B::BLUE{0, 0, 255, 255};
const Color4F Color4F::WHITE{1, 1, 1, 1};
const Color4F Color4F::BLACK{0, 0, 0, 1};
const AffineTransform AffineTransform::IDENTITY{};

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Vec2::getNormalized() const {
    float len = length();
    // A zero vector has no direction and comes back unchanged instead of dividing by zero; (3, 4)
    // becomes (0.6, 0.8).
    return len > 0 ? Vec2(x / len, y / len) : *this;
}

bool Vec2::equals(const Vec2& o, float epsilon) const {
    // The tolerance applies to each axis by itself, not to the distance between the points.
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
}

bool Size::equals(const Size& o, float epsilon) const {
    return std::fabs(width - o.width) <= epsilon && std::fabs(height - o.height) <= epsilon;
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    // Two rectangles are apart as soon as one ends before the other begins on either axis;
    // otherwise they overlap.
    return !(getMaxX() <= r.getMinX() || r.getMaxX() <= getMinX() || getMaxY() <= r.getMinY() ||
             r.getMaxY() <= getMinY());
}

// An empty rectangle still counts with its origin: Rect::ZERO joined with (10, 10, 5, 5) gives (0,
// 0, 15, 15).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

static uint8_t toByte(float v) {
    // Without the clamp 1.2 would give 306 and wrap to 50 in a byte. Rounding turns 0.5 into 128
    // and brings a byte that went through Color4F back unchanged.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}
Color3B::Color3B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)) {}
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}
Color4F::Color4F(const Color3B& c, float alpha) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
Color4F::Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return AffineTransform{a, b, c, d, tx, ty};
}

Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t) {
    return Vec2(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

// A size has no position, so tx and ty are left out. Results can be negative: a quarter turn makes
// (10, 20) into (-20, 10).
Size SizeApplyAffineTransform(const Size& s, const AffineTransform& t) {
    return Size(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

Rect RectApplyAffineTransform(const Rect& r, const AffineTransform& t) {
    // All four corners are needed, since a rotation changes which of them is outermost. A quarter
    // turn of (0, 0, 10, 20) gives (-20, 0, 20, 10).
    Vec2 corners[4] = {
        PointApplyAffineTransform(Vec2(r.getMinX(), r.getMinY()), t),
        PointApplyAffineTransform(Vec2(r.getMaxX(), r.getMinY()), t),
        PointApplyAffineTransform(Vec2(r.getMinX(), r.getMaxY()), t),
        PointApplyAffineTransform(Vec2(r.getMaxX(), r.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty) {
    // The offset passes through t's axes first: under a scale of 2, moving by 5 adds 10 to tx.
    return AffineTransform{t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float angle) {
    float s = std::sin(angle);
    float c = std::cos(angle);
    // tx and ty stay as they are, so the turn is around t's own origin.
    return AffineTransform{t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy) {
    // sx scales the image of the x axis (a, b) and sy that of the y axis (c, d); the position does
    // not move.
    return AffineTransform{t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2) {
    // Order matters: a move by 5 and then a scale of 2 gives tx 10, the other way round tx is 5.
    return AffineTransform{t1.a * t2.a + t1.b * t2.c,          t1.a * t2.b + t1.b * t2.d,
                           t1.c * t2.a + t1.d * t2.c,          t1.c * t2.b + t1.d * t2.d,
                           t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2) {
    // Exact comparison, so equal maps reached by different calculations may differ in the last
    // bits.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

AffineTransform AffineTransformInvert(const AffineTransform& t) {
    float det = t.a * t.d - t.b * t.c;
    // A scale with sx 0 lands here: it flattens the plane to a line and cannot be undone.
    if (det == 0) return AffineTransform::IDENTITY;
    float inv = 1.0f / det;
    // For a scale of 2 with tx 10, det is 4, a becomes 0.5 and tx -5, so 3 maps to 16 and back to
    // 3.
    return AffineTransform{inv * t.d,
                           -inv * t.b,
                           -inv * t.c,
                           inv * t.a,
                           inv * (t.c * t.ty - t.d * t.tx),
                           inv * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace engine
