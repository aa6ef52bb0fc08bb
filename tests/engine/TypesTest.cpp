/*
 * Checks the geometry and colour value types against numbers worked out by hand.
 */
#include "engine/base/Types.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TypesTest, RectEdgesAndIntersections) {
    Rect r(10, 20, 100, 50);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    // The far corner, 10 + 100 and 20 + 50, still counts as inside, whereas intersectsRect below
    // needs a real overlap.
    EXPECT_TRUE(r.containsPoint(Vec2(110, 70)));
    EXPECT_FALSE(r.containsPoint(Vec2(110.01f, 70)));
    EXPECT_FALSE(r.containsPoint(Vec2(9.99f, 30)));
    EXPECT_FLOAT_EQ(r.getMidX(), 60);
    EXPECT_FLOAT_EQ(r.getMaxY(), 70);
    EXPECT_TRUE(r.intersectsRect(Rect(100, 60, 50, 50)));
    EXPECT_FALSE(r.intersectsRect(Rect(110, 20, 5, 5))) << "touching edges do not overlap";
    EXPECT_FALSE(r.intersectsRect(Rect(0, 0, 5, 5)));
    Rect u = r.unionWithRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(u, Rect(0, 0, 110, 70));
}

TEST(TypesTest, TransformsComposeAndInvert) {
    // The later call acts on the point first: (1, 1) is scaled to (2, 3), then moved to (12, 23).
    AffineTransform t = AffineTransformTranslate(AffineTransform::IDENTITY, 10, 20);
    t = AffineTransformScale(t, 2, 3);
    // Scale first, then translate.
    Vec2 p = PointApplyAffineTransform(Vec2(1, 1), t);
    EXPECT_TRUE(p.equals(Vec2(12, 23)));
    AffineTransform r = AffineTransformRotate(AffineTransform::IDENTITY, 3.14159265f / 2);
    EXPECT_TRUE(PointApplyAffineTransform(Vec2(1, 0), r).equals(Vec2(0, 1)));
    AffineTransform both = AffineTransformConcat(r, t);
    AffineTransform inv = AffineTransformInvert(both);
    Vec2 q(3, -4);
    EXPECT_TRUE(PointApplyAffineTransform(PointApplyAffineTransform(q, both), inv).equals(q));
    // A singular map does not produce infinities.
    AffineTransform flat = AffineTransformScale(AffineTransform::IDENTITY, 0, 1);
    // A map that flattens x to 0 has no inverse, so the identity is returned instead.
    EXPECT_TRUE(AffineTransformEqualToTransform(AffineTransformInvert(flat), AffineTransform::IDENTITY));
    // The quarter turn maps (x, y) to (-y, x), so x runs from -20 to 0 and the 10 by 20 box
    // becomes 20 wide.
    Rect box = RectApplyAffineTransform(Rect(0, 0, 10, 20), r);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.origin.x, -20, 1e-4);
}

TEST(TypesTest, ColoursAndSizesConvert) {
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(Color3B(Color4F(1.0f, 0.5f, 0.0f, 1.0f)), Color3B(255, 128, 0));
    // Channels outside 0 to 1 are clamped: 2 gives 255 and -1 gives 0.
    EXPECT_EQ(Color4B(Color4F(2.0f, -1.0f, 0.0f, 0.5f)), Color4B(255, 0, 0, 128));
    Color4F f(Color3B(255, 0, 51));
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    Size visible(720, 1280);
    Vec2 centre = Vec2(0, 0) + visible / 2;
    EXPECT_EQ(centre, Vec2(360, 640));
    EXPECT_FLOAT_EQ(Vec2(3, 4).getLength(), 5);
    EXPECT_EQ(Vec2(0, 0).lerp(Vec2(10, 20), 0.5f), Vec2(5, 10));
}
