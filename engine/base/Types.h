/*
 * Defines the small value types for geometry and colour, plus the free functions that work on
 * affine transforms. Rect is built from a Vec2 and a Size, and a Size converts to a Vec2 by
 * itself, so the two mix in arithmetic. The colour types convert only through explicit
 * constructors, as such a step can lose alpha or precision. All of them are plain copyable values
 * without ownership, and their default constructors give zeros for geometry, opaque white for
 * colours and the identity for transforms.
 */
#pragma once

#include <cstdint>

namespace engine {

// Serves as both a point and a direction; Point is just another name for it, so the compiler does
// not tell them apart.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: the caller must pass a non-zero s or gets infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison. Use equals() for calculated coordinates, where rounding makes == fail.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const;
    float getLength() const { return length(); }
    // Saves the square root; enough for comparing distances, as long as the limit is squared too.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float getDistance(const Vec2& o) const { return distance(o); }
    // The point a fraction t of the way to `to`.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // Positive when the vectors point broadly the same way, zero at a right angle, negative when
    // they oppose: (1, 0) and (0, 1) give 0.
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 getNormalized() const;
    bool equals(const Vec2& o, float epsilon = 1e-4f) const;

    static const Vec2 ZERO;
    // Anchors are fractions of a size, not pixels: 0.5, 0.5 on a 200 by 100 box is the point 100,
    // 50.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the factor stand on the left as well, which a member operator cannot offer.
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

// Nothing keeps width and height from going negative; subtraction or SizeApplyAffineTransform can
// produce that.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    // Exact, like the one in Vec2; equals() is the version with a tolerance.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o, float epsilon = 1e-4f) const;
    // A size is also the point at its far corner, so "origin + visibleSize / 2" is the centre.
    constexpr operator Vec2() const { return Vec2(width, height); }

    static const Size ZERO;
};

// Stored as the lowest corner plus an extent, with the far edges worked out on demand, so moving
// origin moves the whole rectangle.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    // The minimum is simply the origin, which holds only for sizes that are not negative. With
    // width -10 the maximum lies left of the minimum and containsPoint finds nothing.
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, so a touch exactly on a button's border hits it.
    bool containsPoint(const Vec2& p) const;
    // Rectangles that only share an edge do not intersect.
    bool intersectsRect(const Rect& r) const;
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
    // Exact, unlike equals() in Vec2 and Size, which accept a tolerance.
    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }

    static const Rect ZERO;
};

// Declared ahead because the Color3B constructors take them by reference; their bodies need the
// full types and so sit in the source file.
struct Color4B;
struct Color4F;

// Has no alpha: converting from a four-channel colour drops it, and converting back takes alpha as
// a separate argument that defaults to opaque.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t rr, uint8_t gg, uint8_t bb) : r(rr), g(gg), b(bb) {}
    // Explicit, so a colour cannot lose its alpha unnoticed when passed to a function that takes a
    // Color3B.
    explicit Color3B(const Color4B& c);
    explicit Color3B(const Color4F& c);
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B ORANGE;
    static const Color3B GRAY;
    static const Color3B MAGENTA;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t rr, uint8_t gg, uint8_t bb, uint8_t aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Can be defined in place, as Color3B is already complete here, while Color4F below is not.
    explicit Color4B(const Color3B& c, uint8_t alpha = 255) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B RED;
    static const Color4B GREEN;
    static const Color4B BLUE;
};

// Channels run from 0 to 1 by convention, but values outside are kept as they are; only the
// conversion to bytes clamps them.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    explicit Color4F(const Color3B& c, float alpha = 1.0f);
    explicit Color4F(const Color4B& c);
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the x axis lands and (c, d) where the y axis lands. The defaults leave each
    // axis in place, so a default-constructed transform changes nothing.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static const AffineTransform IDENTITY;
};

// Takes the values in the order of the struct's members.
AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty);
Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t);
// Ignores the translation, and the result may have negative sides; use RectApplyAffineTransform
// when a bounding box is wanted.
Size SizeApplyAffineTransform(const Size& s, const AffineTransform& t);
// Bounding box of the transformed rectangle's four corners.
Rect RectApplyAffineTransform(const Rect& r, const AffineTransform& t);
// Translate, rotate and scale return a new transform whose added step runs before t. To add a step
// after t, pass t as the first argument of AffineTransformConcat.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
// Angle in radians, counter-clockwise.
AffineTransform AffineTransformRotate(const AffineTransform& t, float angle);
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy);
// The map that applies t1 first and t2 after it.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
// Compares all six numbers without a tolerance.
bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2);
// A singular transform inverts to the identity rather than to infinities.
AffineTransform AffineTransformInvert(const AffineTransform& t);

}  // namespace engine
