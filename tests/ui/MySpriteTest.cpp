/*
 * Drives a touch button with simulated taps and drags and counts its callbacks, then checks two
 * helpers that split text and make sprites. The button tests use a scene and a tap counter set up
 * fresh for each test. Most taps are followed by a short stretch of steps before the count is
 * read, as the callback may run later than the release.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameAssets.h"
#include "ui/MySprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {

class MySpriteTest : public EngineTest {
protected:
    // A 100 x 60 button centred at (360, 640).
    MySprite* addButton(EClickEffect effect = kClickEffectNone) {
        auto* button = MySprite::createEmpty(Size(100, 60), [this](Ref*) { ++taps; }, effect);
        button->setPosition(360, 640);
        scene->addChild(button);
        step();
        return button;
    }
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    Scene* scene = nullptr;
    int taps = 0;
};

TEST_F(MySpriteTest, TouchAreaScaleWidensTheHitArea) {
    MySprite* button = addButton();
    tap(440, 640);  // 80 points right of the centre: outside a 100-wide area
    stepSeconds(0.1);
    EXPECT_EQ(taps, 0);
    // The 100-wide area ends at x = 410, so 440 misses; at scale 2 it is 200 wide, ends at 460 and
    // takes the same tap.
    button->setTouchAreaSizeScale(2.0f);
    tap(440, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 1);
}

TEST_F(MySpriteTest, DragLimitWatchesOneAxis) {
    struct Case {
        bool vertical;
        float dx, dy;
        int expectedTaps;
    };
    // Moves of 10 or 11 points stay inside the 100 x 60 area, so a lost tap comes from the drag
    // limit and not from leaving the button.
    const Case cases[] = {
        {true, 0, 11, 0},   // vertical drag past the limit cancels
        {true, 11, 0, 1},   // horizontal drag is not watched
        {true, 0, 10, 1},   // exactly at the limit is still a tap
        {false, 11, 0, 0},  // watching x
        {false, 0, 11, 1},
    };
    MySprite* button = addButton();
    button->setIsSwallowTouch(false);
    for (const Case& c : cases) {
        taps = 0;
        button->setIsSwallowVertical(c.vertical);
        touchDown(360, 640);
        touchMove(360 + c.dx, 640 + c.dy);
        touchUp(360 + c.dx, 640 + c.dy);
        stepSeconds(0.1);
        EXPECT_EQ(taps, c.expectedTaps) << "vertical=" << c.vertical << " dx=" << c.dx << " dy=" << c.dy;
    }
}

TEST_F(MySpriteTest, LeavingTheAreaCancelsEvenWhenSwallowing) {
    addButton();
    touchDown(360, 640);
    // The top edge is at 670, so 700 is outside; coming back before the release does not revive
    // the tap.
    touchMove(360, 700);
    touchUp(360, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 0);
}

TEST_F(MySpriteTest, OnceOnlyRefusesTheSecondTap) {
    MySprite* button = addButton();
    button->setIsOnlyOnceClick(true);
    tap(360, 640);
    stepSeconds(0.1);
    tap(360, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->getCallbackActiveTimes(), 1);
}

TEST_F(MySpriteTest, CallbackTimingFollowsTheEffect) {
    MySprite* gray = addButton(kClickEffectGray);
    tap(360, 640);
    EXPECT_EQ(taps, 1);  // at once, in the release
    EXPECT_EQ(gray->getColor(), Color3B::WHITE);
    // The next button takes the same spot, so this one has to go first.
    gray->removeFromParent();

    taps = 0;
    addButton(kClickEffectShrink);
    tap(360, 640);
    // The shrink effect defers the callback: nothing has run when the release returns.
    EXPECT_EQ(taps, 0);
    step(1);  // 0.01 s later
    EXPECT_EQ(taps, 1);
}

TEST_F(MySpriteTest, PressDuringTheRestoreIsRefused) {
    MySprite* button = addButton(kClickEffectShrink);
    touchDown(360, 640);
    stepSeconds(0.1);
    EXPECT_FLOAT_EQ(button->getScale(), 0.95f);
    touchUp(360, 640);
    // The scale-back has not finished: the button is still pressed.
    EXPECT_TRUE(button->isPressed());
    // This second tap falls inside the scale-back, so it is dropped and the count ends at 1.
    tap(360, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(MySpriteTest, HiddenOrDisabledButtonLetsTouchesThrough) {
    int below = 0;
    auto* under = MySprite::createEmpty(Size(720, 1280), [&](Ref*) { ++below; });
    under->setPosition(360, 640);
    // Lies under the button at z -1, so a touch the button does not take adds to below.
    scene->addChild(under, -1);
    MySprite* button = addButton();

    button->setVisible(false);
    tap(360, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(below, 1);

    button->setVisible(true);
    button->setEnabled(false);
    tap(360, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(below, 2);

    button->setEnabled(true);
    tap(360, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(below, 2);  // the swallowing button hides the touch
}

TEST_F(MySpriteTest, CallbackMayRemoveTheButton) {
    // The callback takes its own button out of the scene, so the touch code must get through the
    // rest of the release after the removal.
    auto* button = MySprite::createEmpty(Size(100, 60), [&](Ref* sender) {
        ++taps;
        static_cast<Node*>(sender)->removeFromParent();
    });
    button->setPosition(360, 640);
    scene->addChild(button);
    step();
    tap(360, 640);
    stepSeconds(0.1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A piece counts when a separator follows it: in "a,b,c" the c has none and is lost, while ",,"
// gives two empty pieces. An empty separator gives no pieces.
TEST(SplitString, KeepsEmptyPiecesAndDropsTheTail) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitString("a,b,c", ","), (V{"a", "b"}));
    EXPECT_EQ(splitString("a,b,", ","), (V{"a", "b"}));
    EXPECT_EQ(splitString("", ","), V{});
    EXPECT_EQ(splitString(",,", ","), (V{"", ""}));
    EXPECT_EQ(splitString("x::y::", "::"), (V{"x", "y"}));
    EXPECT_EQ(splitString("a,b", ""), V{});
}

TEST_F(MySpriteTest, CreateSpriteFallsBackToAnEmptyNamedSprite) {
    // A missing picture still gives a sprite, named after the path and without a texture.
    Sprite* missing = qev_CreateSprite("no/such/picture.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getName(), "no/such/picture.png");
    EXPECT_EQ(missing->getTexture(), nullptr);
    Sprite* empty = qev_CreateSprite("");
    ASSERT_NE(empty, nullptr);
    enginetest::useGamePictures();
    Sprite* file = qev_CreateSprite("ui/home_bg.jpg");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->getTexture(), nullptr);
}

}  // namespace
