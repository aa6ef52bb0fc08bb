#include "platform/ProgressTouchDialog.h"

#include "engine/scene/Scene.h"
#include "tests/platform/PlatformTest.h"

namespace {

class ProgressTouchDialogTest : public PlatformTest {};

}  // namespace

TEST_F(ProgressTouchDialogTest, TurnsEveryTenthAndTimesOutOnceWithItselfAsSender)
{
    engine::Scene* scene = runScene();
    ProgressTouchDialog* dialog = ProgressTouchDialog::create("circle_progress.png");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTimeoutSeconds(), 10);
    dialog->setTimeoutSeconds(1);
    std::vector<engine::Ref*> senders;
    dialog->setTimeoutCallback([&](engine::Ref* sender) { senders.push_back(sender); });
    dialog->setName("progress");
    scene->addChild(dialog);
    dialog->retain();  // kept alive to be inspected after it removed itself

    step(frames(0.5));
    EXPECT_FLOAT_EQ(dialog->getProgressSprite()->getRotation(), 100.0f);
    EXPECT_NEAR(dialog->getSecondsLeft(), 0.5f, 0.02f);
    EXPECT_TRUE(senders.empty());

    step(frames(0.5));
    EXPECT_EQ(senders, std::vector<engine::Ref*>{dialog});
    EXPECT_EQ(scene->getChildByName("progress"), nullptr);
    step(frames(1.0));
    EXPECT_EQ(senders.size(), 1u);
    dialog->release();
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
    dialog->removeFromParent();
    step(frames(2.0));
    EXPECT_EQ(timeouts, 0);
}
