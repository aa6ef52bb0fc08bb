/*
 * Builds dialogs and a back-key scene in a running test engine, then checks which parts they make,
 * how they react to taps and keys, and when they close. Each dialog goes into the scene and is
 * stepped before its mask, container or button is read. Pop-in scale and removal are checked after
 * a chosen stretch of stepped time.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/GameAssets.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "ui/BaseScene.h"
#include "ui/MySprite.h"
#include "ui/NinePNGBaseDialog.h"

using namespace engine;

namespace {

class BaseDialogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        enginetest::useGamePictures({"ui/home_common.plist"});
    }
};

// A back-key scene that counts its calls.
class CountingScene : public BaseScene {
public:
    static CountingScene* create() {
        auto* scene = new CountingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onkeyBack() override { ++backs; }
    int backs = 0;
};

TEST_F(BaseDialogTest, BuildsMaskContainerPanelAndCloseButton) {
    Scene* scene = runScene();
    auto* dialog = NinePNGBaseDialog::create();
    scene->addChild(dialog, 101, "dialog");
    step();

    ASSERT_NE(dialog->getMask(), nullptr);
    EXPECT_EQ(dialog->getMask()->getOpacity(), 180);
    EXPECT_EQ(dialog->getMask()->getContentSize(), Size(720, 1280));
    ASSERT_NE(dialog->getContainer(), nullptr);
    EXPECT_EQ(dialog->getContainer()->getContentSize(), Size(600, 500));
    EXPECT_EQ(dialog->getContainer()->getPosition(), Vec2(360, 0.54f * 1280));
    ASSERT_NE(dialog->getContainerBg(), nullptr);
    EXPECT_EQ(dialog->getContainerBg()->getContentSize(), Size(600, 500));
    ASSERT_NE(dialog->getCloseButton(), nullptr);
    // The button's size is read, not fixed, and its expected place is worked out from it: a 60 x
    // 60 button would sit at (600 - 30 - 20, 500 - 30 - 20) = (550, 450).
    const Size& button = dialog->getCloseButton()->getContentSize();
    EXPECT_EQ(dialog->getCloseButton()->getPosition(),
              Vec2(600 - button.width / 2 - 20, 500 - button.height / 2 - 20));

    // The pop-in ends at scale 1 after 0.25 s, panel and content together.
    stepSeconds(0.1);
    // Already above 1 at 0.1 s: the pop-in overshoots before it settles. The next step ends at 0.4
    // s, well past its end.
    EXPECT_GT(dialog->getContainer()->getScale(), 1.0f);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(dialog->getContainer()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(dialog->getContainerBg()->getScale(), 1.0f);
}

// Two ways to leave parts out: an empty cancel picture keeps the container but gives no close
// button, while a zero size drops container, panel and button and keeps the mask.
TEST_F(BaseDialogTest, EmptyCancelPictureAndZeroSizeLeaveThingsOut) {
    Scene* scene = runScene();
    auto* noClose = BaseDialog::create();
    noClose->setCancelPNG("");
    scene->addChild(noClose, 101);
    auto* noContainer = NinePNGBaseDialog::create();
    noContainer->setBgSize(Size(0, 0));
    scene->addChild(noContainer, 101);
    step();

    ASSERT_NE(noClose->getContainer(), nullptr);
    EXPECT_EQ(noClose->getCloseButton(), nullptr);
    EXPECT_NE(noContainer->getMask(), nullptr);
    EXPECT_EQ(noContainer->getContainer(), nullptr);
    EXPECT_EQ(noContainer->getContainerBg(), nullptr);
    EXPECT_EQ(noContainer->getCloseButton(), nullptr);
}

TEST_F(BaseDialogTest, ConfirmWithoutCallbackStaysCancelAlwaysCloses) {
    Scene* scene = runScene();
    auto* dialog = BaseDialog::create();
    scene->addChild(dialog, 101);
    step();

    dialog->onConfirmClick(dialog);
    EXPECT_EQ(dialog->getParent(), scene);

    int confirms = 0;
    dialog->setConfirmCallback([&](Ref* sender) {
        EXPECT_EQ(sender, dialog);
        ++confirms;
    });
    // Closing takes the dialog off the scene and with it the scene's reference; the extra one
    // keeps the object alive for the getParent check.
    dialog->retain();
    dialog->onConfirmClick(dialog);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();

    auto* other = BaseDialog::create();
    scene->addChild(other, 101);
    step();
    other->retain();
    other->onCancelClick(other);  // no cancel callback: closes anyway
    EXPECT_EQ(other->getParent(), nullptr);
    other->release();
}

TEST_F(BaseDialogTest, MaskSwallowsTapsAndCloseButtonCloses) {
    Scene* scene = runScene();
    int below = 0;
    // Covers the whole 720 x 1280 area below the dialog, so a tap that got past the mask would be
    // counted wherever it lands.
    auto* under = MySprite::createEmpty(Size(720, 1280), [&](Ref*) { ++below; });
    under->setPosition(360, 640);
    scene->addChild(under, 0);
    int cancels = 0;
    auto* dialog = BaseDialog::create();
    dialog->setCancelCallback([&](Ref*) { ++cancels; });
    scene->addChild(dialog, 101, "dialog");
    // Half a second lets the 0.25 s pop-in finish, so the close button has stopped moving when its
    // place is read.
    stepSeconds(0.5);

    tap(30, 30);  // darkened area, outside the panel
    stepSeconds(0.1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(cancels, 0);
    EXPECT_NE(scene->getChildByName("dialog"), nullptr);

    // Zero in anchor space is the anchor point itself, so the tap finds the button whatever its
    // size and the container's place.
    Vec2 close = dialog->getCloseButton()->convertToWorldSpaceAR(Vec2::ZERO);
    tap(close.x, close.y);
    stepSeconds(0.1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(scene->getChildByName("dialog"), nullptr);
    EXPECT_EQ(below, 0);
}

TEST_F(BaseDialogTest, BackKeyCallsOnkeyBackOncePerPress) {
    auto* scene = CountingScene::create();
    runScene(scene);
    // A press and its release together count once.
    keyDown(6);
    keyUp(6);
    keyDown(124);  // another key does nothing
    keyUp(124);
    step();
    EXPECT_EQ(scene->backs, 1);
}

}  // namespace
