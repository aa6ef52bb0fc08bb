/*
 * Checks how GLView fits a design area into a device frame under SHOW_ALL: the smaller of the
 * width and height ratios becomes the scale of both axes, and the space left over is split evenly
 * into two borders. Each table row gives a frame, a design size, and the scale and viewport that
 * must follow. Points are also converted both ways, and the scale has to follow a later change of
 * frame.
 */
#include "engine/platform/GLView.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

using namespace engine;

class GLViewTest : public EngineTest {};

struct ShowAllCase {
    Size frame;
    Size design;
    float scale;
    Rect viewport;
};

TEST_F(GLViewTest, ShowAllKeepsTheWholeDesignAreaCentred) {
    // Fourth row: 1536 / 720 = 2.13 and 2048 / 1280 = 1.6, so the scale is 1.6, the width 720 *
    // 1.6 = 1152 and each side border (1536 - 1152) / 2 = 192.
    const ShowAllCase cases[] = {
        {{1080, 1920}, {720, 1280}, 1.5f, {0, 0, 1080, 1920}},
        {{1080, 2340}, {720, 1560}, 1.5f, {0, 0, 1080, 2340}},
        {{1080, 2340}, {720, 1280}, 1.5f, {0, 210, 1080, 1920}},
        {{1536, 2048}, {720, 1280}, 1.6f, {192, 0, 1152, 2048}},
        {{360, 640}, {720, 1280}, 0.5f, {0, 0, 360, 640}},
    };
    for (const auto& c : cases) {
        GLView* view = GLView::create("t");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::SHOW_ALL);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        Rect vp = view->getViewPortRect();
        EXPECT_FLOAT_EQ(vp.origin.x, c.viewport.origin.x);
        EXPECT_FLOAT_EQ(vp.origin.y, c.viewport.origin.y);
        EXPECT_FLOAT_EQ(vp.size.width, c.viewport.size.width);
        EXPECT_FLOAT_EQ(vp.size.height, c.viewport.size.height);
        EXPECT_EQ(view->getVisibleSize(), c.design);
        // Screen pixels (top-left origin) and design points map back and forth.
        Vec2 corner = view->convertScreenToDesign(Vec2(vp.origin.x, c.frame.height - vp.origin.y));
        EXPECT_TRUE(corner.equals(Vec2(0, 0), 1e-3f));
        Vec2 p(123, 456);
        EXPECT_TRUE(view->convertScreenToDesign(view->convertDesignToScreen(p)).equals(p, 1e-3f));
    }
}

TEST_F(GLViewTest, ChangingTheFrameKeepsTheDesignResolution) {
    GLView* view = GLView::create("t");
    // Set before this test gives a frame size, so setFrameSize() must work out the scale itself.
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    view->setFrameSize(720, 1280);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.0f);
    view->setFrameSize(1440, 2560);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720, 1280));
}
