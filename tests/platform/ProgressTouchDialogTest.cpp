/*
 * Tests the countdown of ProgressTouchDialog by stepping the manual clock and looking at rotation,
 * seconds left and the timeout callback. One test lets the time run out, the other takes the
 * dialog off the scene halfway. Both shorten the timeout to one second, which is 60 frames.
 */
#include "platform/ProgressTouchDialog.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/platform/PlatformTest.h"

namespace {

class ProgressTouchDialogTest : public PlatformTest {};

}  // namespace

TEST_F(ProgressTouchDialogTest, TurnsEveryTenthAndTimesOutOnceWithItselfAsSender)
{
    engine::Scene* scene = runScene();
    // A stand-in frame under the sheet's name: the sheet's pictures need the game's decoder.
    engine::Image picture;
    picture.width = picture.height = 8;
    // Four bytes for each of the 64 pixels, all at full value.
    picture.pixels.assign(8 * 8 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(picture);
    // The frame cache is shared by the whole process, so the entry is removed again at the end of
    // the test.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), "circle_progress.png");
    ProgressTouchDialog* dialog = ProgressTouchDialog::create("circle_progress.png");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(dialog->getProgressSprite()), nullptr);
    EXPECT_EQ(dialog->getTimeoutSeconds(), 10);
    dialog->setTimeoutSeconds(1);
    std::vector<engine::Ref*> senders;
    dialog->setTimeoutCallback([&](engine::Ref* sender) { senders.push_back(sender); });
    dialog->setName("progress");
    scene->addChild(dialog);
    dialog->retain();  // kept alive to be inspected after it removed itself

    step(frames(0.5));
    // Half a second holds five turns, one each tenth, so 100 degrees means 20 degrees a turn.
    EXPECT_FLOAT_EQ(dialog->getProgressSprite()->getRotation(), 100.0f);
    // The tolerance is a little more than one frame (about 0.017 s).
    EXPECT_NEAR(dialog->getSecondsLeft(), 0.5f, 0.02f);
    EXPECT_TRUE(senders.empty());

    step(frames(0.5));
    // These 30 frames complete the 60 of the timeout. The callback has run once with the dialog as
    // sender, and the dialog has left the scene by itself.
    EXPECT_EQ(senders, std::vector<engine::Ref*>{dialog});
    EXPECT_EQ(scene->getChildByName("progress"), nullptr);
    // Another full second shows that the timeout doesn't repeat although the dialog is still
    // alive.
    step(frames(1.0));
    EXPECT_EQ(senders.size(), 1u);
    // Balances the retain above; the dialog must not be used after this.
    dialog->release();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("circle_progress.png");
}

TEST_F(ProgressTouchDialogTest, LeavingTheSceneStopsTheCountdown)
{
    engine::Scene* scene = runScene();
    ProgressTouchDialog* dialog = ProgressTouchDialog::create("circle_progress.png");
    dialog->setTimeoutSeconds(1);
    int timeouts = 0;
    dialog->setTimeoutCallback([&](engine::Ref*) { ++timeouts; });
    scene->addChild(dialog);
    step(frames(0.5));
    // Half the time is still left here. Nothing retains the dialog in this test, so its pointer
    // isn't used again.
    dialog->removeFromParent();
    step(frames(2.0));
    EXPECT_EQ(timeouts, 0);
}
