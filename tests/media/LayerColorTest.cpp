/*
 * Draws solid colour layers and checks their place, size, blending and inherited opacity in
 * captured frames.
 */
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "tests/media/MediaTest.h"

using namespace engine;

class LayerColorTest : public MediaTest {};

TEST_F(LayerColorTest, FillsItsRectangleWithItsColourAndOpacity) {
    Scene* scene = runScene();
    LayerColor* solid = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    solid->setPosition(10, 20);
    scene->addChild(solid);
    // Half-transparent blue over black, placed apart from the red one.
    LayerColor* faint = LayerColor::create(Color4B(0, 0, 255, 128), 40, 40);
    faint->setPosition(300, 300);
    scene->addChild(faint);

    Image image = frame();
    Rect red = boundsOf(image, [](const uint8_t* p) { return mediatest::isColor(p, Color4B(255, 0, 0, 255)); });
    // The position is the rectangle's lower left corner here, not its centre, so the bounds start
    // exactly at (10, 20).
    EXPECT_FLOAT_EQ(red.origin.x, 10);
    EXPECT_FLOAT_EQ(red.origin.y, 20);
    EXPECT_FLOAT_EQ(red.size.width, 100);
    EXPECT_FLOAT_EQ(red.size.height, 50);
    Color4B mid = colorAt(image, 320, 320);
    // The sample is the middle of the square at 300..340. Over black, 255 * 128 / 255 leaves 128.
    EXPECT_NEAR(mid.b, 128, 3);
    EXPECT_EQ(mid.r, 0);

    // A cascading parent's opacity reaches the layer; zero draws nothing.
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    // The extra reference keeps the layer alive between leaving the scene and joining the new
    // parent; it is given back once the parent holds it.
    solid->retain();
    solid->removeFromParentAndCleanup(false);
    parent->addChild(solid);
    solid->release();
    scene->addChild(parent);
    parent->setOpacity(0);
    Image hidden = frame();
    // Looks at red alone, because the blue layer is still in the scene and stays visible.
    EXPECT_EQ(countPixels(hidden, [](const uint8_t* p) { return p[0] > 8; }), 0);
}
