/*
 * Feeds tile counts to the progress bar and checks the fill, the number of stars and the picture
 * on each mark. A normal run has two passes and five marks; a challenge has a single pass and
 * three. Star count and mark pictures are separate: the count follows the steps at once, while the
 * pictures change when the caller asks for it.
 */
#include "gameplay/GameProgressBar.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/GameplayHarness.h"

namespace {

class GameProgressBarTest : public GameplayTest {};

TEST_F(GameProgressBarTest, ANormalRunFillsSixtyPercentInTheFirstPassAndLightsFiveMarks) {
    struct Case {
        int tiles;
        float percent;
        int stars;
    };
    GameProgressBar* bar = GameProgressBar::create(30, false);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getMaxStarNum(), 5);
    // The first 30 tiles are worth 2% each and the next 30 share the remaining 40%: 45 tiles give
    // 60 + 40 * 15 / 30 = 80. A star comes at each full 20%, so 59 tiles, at about 98.7%, still
    // have four.
    for (const Case& c : {Case{0, 0, 0}, Case{9, 18, 0}, Case{10, 20, 1}, Case{15, 30, 1}, Case{30, 60, 3},
                          Case{45, 80, 4}, Case{59, 60 + 40 * 29.0f / 30, 4}, Case{60, 100, 5}}) {
        bar->setCurrentSteps(c.tiles, true);
        EXPECT_NEAR(bar->getPercentage(), c.percent, 1e-3) << c.tiles << " tiles";
        EXPECT_EQ(bar->getStarNum(), c.stars) << c.tiles << " tiles";
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(bar->getStarMarkPicture(i), GameProgressBar::getProgressStarViewString(i < c.stars ? 1 : 0))
                << c.tiles << " tiles, mark " << i;
        // The point is hidden on an empty and on a full bar.
        EXPECT_EQ(bar->isPointShown(), c.tiles >= 1 && c.tiles < 60) << c.tiles << " tiles";
    }
}

TEST_F(GameProgressBarTest, AChallengeFillsTheWholeBarInOnePassWithThreeMarks) {
    GameProgressBar* bar = GameProgressBar::create(30, true);
    EXPECT_EQ(bar->getMaxStarNum(), 3);
    bar->setCurrentSteps(10, true);
    // Ten of 30 tiles are a third of the bar, just enough for the first of three marks.
    EXPECT_NEAR(bar->getPercentage(), 100.0f / 3, 1e-3);
    EXPECT_EQ(bar->getStarMarkPicture(0), "progressbar/star_1.png");
    EXPECT_EQ(bar->getStarMarkPicture(1), "progressbar/star_0.png");
    bar->setCurrentSteps(30, true);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getStarMarkPicture(2), "progressbar/star_1.png");
}

TEST_F(GameProgressBarTest, WithoutTheFlagTheBarMovesButTheMarksStay) {
    GameProgressBar* bar = GameProgressBar::create(30, false);
    bar->setCurrentSteps(20, false);
    EXPECT_NEAR(bar->getPercentage(), 40.0f, 1e-3);
    EXPECT_EQ(bar->getStarNum(), 2);
    EXPECT_EQ(bar->getStarMarkPicture(0), "progressbar/star_0.png");
    // Brings the pictures up to the two stars already counted, without new steps.
    bar->updateProgressView(true);
    EXPECT_EQ(bar->getStarMarkPicture(1), "progressbar/star_1.png");
}

TEST_F(GameProgressBarTest, MarksSitAtEvenFifthsAndTheFullStarsShowAll) {
    engine::Scene* scene = runScene();
    GameProgressBar* bar = GameProgressBar::create(30, false);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar->setPosition(360, 1228.8f);
    scene->addChild(bar);
    const float width = bar->getContentSize().width;
    ASSERT_GT(width, 0.0f);
    const float left = 360 - width / 2;
    for (int i = 0; i < 5; ++i) {
        const engine::Vec2 p = bar->getPosByStarGlobal(i);
        // Mark 0 sits at one fifth of the width and mark 4 at the right end.
        EXPECT_NEAR(p.x, left + width * (i + 1) / 5, 1e-2) << i;
        EXPECT_NEAR(p.y, 1228.8f - 50 + 55, 1e-2) << i;
    }
    // Indexes outside 0 to 4 fall back to the first mark.
    EXPECT_EQ(bar->getPosByStarGlobal(-1), bar->getPosByStarGlobal(0));
    EXPECT_EQ(bar->getPosByStarGlobal(5), bar->getPosByStarGlobal(0));
    bar->showFullStars();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->getStarMarkPicture(i), "progressbar/star_1.png");
    EXPECT_FALSE(bar->isPointShown());
}

}  // namespace
