/*
 * Checks the reward offers of the results screen one by one, outside that screen. Four kinds show
 * a picture with a "+N" label and report to a reward callback once their video has been watched,
 * while the lottery kind opens a dialog made through ScreenLinks and pays nothing itself. The tap
 * tests place an item in a running scene, load a video, tap the button and then finish the ad with
 * helpers from DialogsTest. The remaining tests follow the button's two animations by stepping
 * time and reading scale, position and opacity.
 */
#include "progression/GameOverRewardItemBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/label/Label.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "progression/GameData.h"
#include "progression/GameOverRewardItemDiamondA.h"
#include "progression/GameOverRewardItemDiamondB.h"
#include "progression/GameOverRewardItemDiamondC.h"
#include "progression/GameOverRewardItemGift.h"
#include "progression/GameOverRewardItemLottery.h"
#include "progression/ScreenLinks.h"
#include "tests/progression/DialogsTest.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {

class GameOverRewardItemTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        scene = runScene();
    }
    // Puts the item in the middle of the running scene and steps one frame, so that it has entered
    // before a test taps it. The callback counts into rewards and checks that the sender is the
    // item itself and not, say, its button.
    template <typename Item>
    Item* place(Item* item) {
        item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        item->setPosition(360, 640);
        item->setRewardCallback([this](Ref* sender) {
            ++rewards;
            EXPECT_NE(dynamic_cast<GameOverRewardItemBase*>(sender), nullptr);
        });
        scene->addChild(item);
        step();
        return item;
    }
    // The "+N" label on an item's picture.
    static Label* amountLabel(GameOverRewardItemBase* item) {
        // Returns the first label among the direct children of the picture, or null when there is
        // none, which is what the lottery test row relies on.
        for (Node* child : item->getPicture()->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) return label;
        }
        return nullptr;
    }
    Scene* scene = nullptr;
    int rewards = 0;
};

TEST_F(GameOverRewardItemTest, EachKindShowsItsPictureAndAmount) {
    struct Case {
        GameOverRewardItemBase* item;
        const char* picture;
        float fontSize;
        Vec2 anchor;
        Vec2 position;  // in the picture's points
    };
    // Created ahead of the table because its expected label position is worked out from the size
    // of its own picture; the other rows use fixed points.
    GameOverRewardItemBase* a = GameOverRewardItemDiamondA::create(15);
    const Size aSize = a->getPicture()->getContentSize();
    const Case cases[] = {
        {a, "over/reward/diamond_a_bg.png", 40, Vec2::ANCHOR_MIDDLE_LEFT, Vec2(aSize.width / 2 + 35, aSize.height / 2)},
        {GameOverRewardItemDiamondB::create(15), "over/reward/diamond_b_bg.png", 40, Vec2::ANCHOR_MIDDLE, Vec2(332, 120)},
        {GameOverRewardItemDiamondC::create(15), "over/reward/diamond_c_bg.png", 60, Vec2::ANCHOR_MIDDLE_LEFT, Vec2(226, 86)},
        {GameOverRewardItemGift::create(15), "over/reward/gift_bg.png", 25, Vec2::ANCHOR_MIDDLE, Vec2(334, 118)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.item, nullptr);
        EXPECT_EQ(c.item->getBgFileName(), c.picture);
        EXPECT_EQ(c.item->getDiamondNum(), 15);
        EXPECT_EQ(c.item->getContentSize(), c.item->getPicture()->getContentSize());
        EXPECT_GT(c.item->getContentSize().width, 0);
        EXPECT_TRUE(c.item->getRewardButton()->getIsOnlyOnceClick());
        Label* amount = amountLabel(c.item);
        ASSERT_NE(amount, nullptr) << c.picture;
        EXPECT_EQ(amount->getString(), "+15");
        EXPECT_FLOAT_EQ(amount->getFontSize(), c.fontSize);
        EXPECT_EQ(amount->getAnchorPoint(), c.anchor);
        EXPECT_EQ(amount->getPosition(), c.position);
    }
    GameOverRewardItemLottery* lottery = GameOverRewardItemLottery::create();
    // The lottery carries no amount of its own, so it has neither a number nor a label.
    EXPECT_EQ(lottery->getDiamondNum(), 0);
    EXPECT_EQ(amountLabel(lottery), nullptr);
}

TEST_F(GameOverRewardItemTest, AWatchedVideoGrantsOnceAndHidesTheButton) {
    auto* item = place(GameOverRewardItemDiamondA::create(15));
    loadRewardedVideo();
    tapNode(item->getRewardButton());
    // A short wait lets the tap bring the ad up; the longer one after finishVideo() lets the
    // reward travel back to the item.
    stepSeconds(0.05);
    ASSERT_TRUE(adShowing());
    finishVideo();
    stepSeconds(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(item->getRewardButton()->isVisible());
    EXPECT_EQ(javaCallCount("doEventByName"), 1);
}

TEST_F(GameOverRewardItemTest, TheLotteryOpensTheLotteryInsteadOfPaying) {
    std::function<void()> report;
    // Keeps the report function that the item hands to the dialog, so the test can play the part
    // of the lottery and decide when it has paid out. The plain node returned stands for the
    // dialog.
    ScreenLinks::setLotteryDialogMaker([&](const std::function<void()>& onReward) {
        report = onReward;
        return Node::create();
    });
    GameData::getInstance()->setDiamondNum(3);
    auto* item = place(GameOverRewardItemLottery::create());
    loadRewardedVideo();
    tapNode(item->getRewardButton());
    stepSeconds(0.05);
    finishVideo();
    stepSeconds(0.2);
    // After the video neither the callback nor the wallet has moved from its starting value; the
    // dialog is simply open above the screen.
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 3);
    ASSERT_NE(scene->getChildByName("lottery"), nullptr);
    EXPECT_EQ(scene->getChildByName("lottery")->getLocalZOrder(), 101);
    // The button stays until the lottery reports its reward. Only report() below hides it, not the
    // end of the video.
    EXPECT_TRUE(item->getRewardButton()->isVisible());
    ASSERT_TRUE(report);
    report();
    EXPECT_FALSE(item->getRewardButton()->isVisible());
}

TEST_F(GameOverRewardItemTest, TheSweepCrossesTheButtonInsideAClip) {
    auto* item = place(GameOverRewardItemGift::create(15));
    MySprite* button = item->getRewardButton();
    // Taken before the call, so that exactly one added child, the clip, can be proved; the flash
    // sits inside that clip and not directly on the button.
    const size_t before = button->getChildrenCount();
    Sprite* flash = createSlashOnNode(button, item->getBgFileName(), "flash.png", false, 1.0f, 0.01f, 2.0f, 0.5f);
    ASSERT_EQ(button->getChildrenCount(), before + 1);
    auto* clip = dynamic_cast<ClippingNode*>(button->getChildren().back());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    EXPECT_EQ(flash->getParent(), clip);
    const Size size = button->getContentSize();
    // The flash is scaled to the button's height, whatever the size of its picture.
    EXPECT_FLOAT_EQ(flash->getScale(), size.height / flash->getContentSize().height);
    EXPECT_EQ(flash->getOpacity(), 0);
    // Samples at 0.5 s, 1.05 s and 1.65 s: waiting at the left edge, opaque on its way, then
    // hidden again at the far end, one flash width past the button.
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(flash->getPositionX(), 0);
    stepSeconds(0.55);  // half way across
    EXPECT_GT(flash->getPositionX(), 0.2f * size.width);
    EXPECT_LT(flash->getPositionX(), 0.8f * (size.width + flash->getContentSize().width));
    EXPECT_EQ(flash->getOpacity(), 255);
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(flash->getPositionX(), size.width + flash->getContentSize().width);
    EXPECT_EQ(flash->getOpacity(), 0);
}

TEST_F(GameOverRewardItemTest, TheBreathPulsesAfterItsDelay) {
    auto* item = place(GameOverRewardItemGift::create(15));
    item->startBreathAni(2);
    // Still inside the two-second delay, so the scale must be untouched. The next sample falls at
    // 2.1 s, when the pulse has begun.
    stepSeconds(1.9);
    EXPECT_FLOAT_EQ(item->getRewardButton()->getScale(), 1.0f);
    stepSeconds(0.2);  // 0.1 s into the first swing to 0.95 then towards 1.05
    EXPECT_NE(item->getRewardButton()->getScale(), 1.0f);
    stepSeconds(0.8 + 0.9);  // the rest of the pulse and its 0.8 s rest
    EXPECT_FLOAT_EQ(item->getRewardButton()->getScale(), 1.0f);
}

}  // namespace
