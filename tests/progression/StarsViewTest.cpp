/*
 * Checks where a StarsView puts its star sprites, which of them it fills and which it shows, and
 * how far its opacity reaches. Set-up loads the sheet and measures the unfilled picture once, and
 * the tests then compare each sprite with positions computed from that width. A star counts as
 * filled when its sprite frame is the very object the frame cache returns for the filled picture,
 * so the sheet has to stay in the cache for as long as a test runs.
 */
#include "progression/StarsView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameAssets.h"

using namespace engine;

namespace {

class StarsViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        enginetest::useGamePictures({"ui/home.plist"});
        ASSERT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("song/star_0_0.png"), nullptr);
        starWidth = SpriteFrameCache::getInstance()->getSpriteFrameByName("song/star_0_0.png")->getOriginalSize().width;
    }
    static bool filled(Sprite* star) {
        return star->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName("song/star_0_1.png");
    }
    // Counts the filled stars and, on the way, checks that the tag of each sprite agrees with its
    // picture: 1 for filled, 0 for unfilled.
    static int filledCount(StarsView* view) {
        int n = 0;
        for (Sprite* star : view->getStars()) {
            n += filled(star);
            EXPECT_EQ(star->getTag(), filled(star) ? 1 : 0);
        }
        return n;
    }
    float starWidth = 0;
};

TEST_F(StarsViewTest, SlotsAreSpacedByPictureAndPadding) {
    StarsView* view = StarsView::create("song/star", 2, 5.0f, true, 5);
    ASSERT_NE(view, nullptr);
    const float cell = starWidth + 5;
    // The height is compared with the width of the picture, so this holds for a square star
    // picture.
    EXPECT_EQ(view->getContentSize(), Size(cell * 5, starWidth));
    ASSERT_EQ(view->getStars().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        Sprite* star = view->getStars()[i];
        // A slot is one picture plus the padding, and a star sits in the middle of its slot: star
        // 0 at half a cell, star 1 at one and a half.
        EXPECT_FLOAT_EQ(star->getPositionX(), cell / 2 + cell * i);
        EXPECT_FLOAT_EQ(star->getPositionY(), starWidth / 2);
        EXPECT_TRUE(star->isVisible());
        EXPECT_EQ(filled(star), i < 2);
    }
    view->updateView(4);
    EXPECT_EQ(filledCount(view), 4);
    // A negative count fills nothing and leaves the sprites in place.
    view->updateView(-3);
    EXPECT_EQ(filledCount(view), 0);
}

TEST_F(StarsViewTest, CountIsClampedToTheMaximum) {
    StarsView* view = StarsView::create("song/star", 5, 10.0f, true, 3);
    EXPECT_EQ(view->getStarCount(), 3);
    EXPECT_EQ(view->getStars().size(), 3u);
    EXPECT_EQ(filledCount(view), 3);
    view->updateView(9);
    EXPECT_EQ(view->getStarCount(), 3);
    EXPECT_EQ(filledCount(view), 3);
}

TEST_F(StarsViewTest, WithoutDisableShowOnlyEarnedStarsShowCentred) {
    struct Case {
        int count;
        int visible;
    };
    // Up to three the visible stars match the count. Above three they start over: 4 shows 4 - 3 =
    // 1 star and 5 shows 2.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 2}};
    for (const Case& c : cases) {
        StarsView* view = StarsView::create("song/star", c.count, 10.0f, false, 5);
        const float centre = view->getContentSize().width / 2;
        int visible = 0;
        for (Sprite* star : view->getStars()) visible += star->isVisible();
        EXPECT_EQ(visible, c.visible) << c.count;
        if (c.visible == 1) {
            EXPECT_FLOAT_EQ(view->getStars()[0]->getPositionX(), centre);
        }
        if (c.visible == 2) {
            // Right after creation the padding of 10 plays no part: the two centres are exactly
            // one picture width apart.
            EXPECT_FLOAT_EQ(view->getStars()[0]->getPositionX(), centre - starWidth / 2);
            EXPECT_FLOAT_EQ(view->getStars()[1]->getPositionX(), centre + starWidth / 2);
            // Updating spreads the pair by half a slot instead.
            view->updateView(c.count);
            EXPECT_FLOAT_EQ(view->getStars()[0]->getPositionX(), centre - (starWidth + 10) / 2);
            EXPECT_FLOAT_EQ(view->getStars()[1]->getPositionX(), centre + (starWidth + 10) / 2);
        }
    }
}

TEST_F(StarsViewTest, OpacityReachesTheFirstThreeStars) {
    StarsView* view = StarsView::create("song/star", 5, 5.0f, true, 5);
    view->setOpacity(100);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(view->getStars()[i]->getOpacity(), i < 3 ? 100 : 255) << i;
}

}  // namespace
