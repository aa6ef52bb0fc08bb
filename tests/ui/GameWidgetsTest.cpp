// The three small widgets of the play and list screens: the table wrapper, the bar and the switcher.

#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameAssets.h"
#include "ui/SelectSwitcher.h"
#include "ui/qevUIProgressBar.h"
#include "ui/qevUITableView.h"

namespace {

class GameWidgetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        enginetest::useGamePictures({"ui/game.plist", "ui/home_common.plist"});
    }
};

// reloadData runs the callback once for each visible cell. A null current cell means there is none
// to reuse, so the callback must add one before it fills it.
TEST_F(GameWidgetsTest, TheTableFillsEachCellThroughTheProcessCallback) {
    engine::Scene* scene = runScene();
    qevUITableView* table = qevUITableView::create(engine::Size(400, 600), engine::Size(400, 100), true);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getContentSize(), engine::Size(400, 600));
    std::vector<long> filled;
    int added = 0;
    table->setCellProcessCallback(engine::CallFuncN::create([&](engine::Node*) {
        if (table->getCurrentCell() == nullptr) {
            table->addCell();
            ++added;
        }
        filled.push_back(table->getCurrentIndex());
        // The tag carries the index, so the loop below can tell that each cell was filled for its
        // own row.
        table->getCurrentCell()->setTag(static_cast<int>(table->getCurrentIndex()));
    }));
    table->cellCount = 20;
    scene->addChild(table);
    table->reloadData();
    ASSERT_EQ(filled.size(), 6u);  // six cells of 100 fill a view of 600
    for (long i = 0; i < 6; ++i) {
        EXPECT_EQ(filled[static_cast<size_t>(i)], i);
        ASSERT_NE(table->getTableView()->cellAtIndex(i), nullptr);
        EXPECT_EQ(table->getTableView()->cellAtIndex(i)->getContentSize(), engine::Size(400, 100));
        EXPECT_EQ(table->getTableView()->cellAtIndex(i)->getTag(), i);
    }
    EXPECT_EQ(added, 6);
    // Just the list of indexes is cleared; added keeps its 6, so a cell made during the refresh
    // would show as 7.
    filled.clear();
    table->refreshTable();
    EXPECT_EQ(filled.size(), 6u);
    EXPECT_EQ(added, 6);  // refilled in place, no new cells
}

TEST_F(GameWidgetsTest, TheSizeFunctionSizesEveryCell) {
    runScene();
    qevUITableView* table = qevUITableView::create(engine::Size(400, 600), engine::Size(400, 100), true);
    // The callback wins over the 100 given to create: heights are 50, 51 and 52, 153 in all, so
    // the three cells fit the view of 600 and exist for the check.
    table->setTabelViewNonFixCellSizeCallback([](engine::TableView*, long idx) { return engine::Size(400, 50.0f + idx); });
    table->setCellProcessCallback(engine::CallFuncN::create([table](engine::Node*) {
        if (!table->getCurrentCell()) table->addCell();
    }));
    table->cellCount = 3;
    table->reloadData();
    for (long i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(table->getTableView()->cellAtIndex(i)->getContentSize().height, 50.0f + i);
}

TEST_F(GameWidgetsTest, TheBarShowsTheLeftPartOfItsPictureWithOrWithoutABackground) {
    qevUIProgressBar* bar = qevUIProgressBar::create("progressbar/progress_front.png", "progressbar/progress_bg.png");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getBackground(), nullptr);
    // The background is a full timer of its own, and the bar is as large as it is.
    EXPECT_FLOAT_EQ(bar->getBackground()->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getContentSize(), bar->getBackground()->getContentSize());
    bar->setPercentage(50);
    // Polygon points are fractions of the picture, so at 50 percent the rightmost x is 0.5; a bar
    // growing from the right would reach 1.
    const auto polygon = bar->getForeground()->getVisiblePolygon();
    ASSERT_FALSE(polygon.empty());
    float maxX = 0;
    for (const auto& p : polygon) maxX = std::max(maxX, p.x);
    EXPECT_NEAR(maxX, 0.5f, 1e-4);

    // An empty background name gives no background node, so the size has to come from elsewhere
    // and must not be zero.
    qevUIProgressBar* bare = qevUIProgressBar::create("progressbar/progress_front.png", "");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getBackground(), nullptr);
    EXPECT_GT(bare->getContentSize().width, 0.0f);
    bare->setPercentage(100);
    EXPECT_FLOAT_EQ(bare->getPercentage(), 100.0f);
}

TEST_F(GameWidgetsTest, TheSwitcherShowsWhatItsPredicateSaysAndNeverFlipsItself) {
    bool setting = true;
    // The predicate reads setting by reference, so the test can change the answer after the
    // switcher exists.
    SelectSwitcher* switcher = SelectSwitcher::create(
        "progressbar/star_1.png", "progressbar/star_0.png", [&setting](engine::Ref*) { return setting; },
        [](engine::Ref*) {}, kClickEffectNone);
    ASSERT_NE(switcher, nullptr);
    EXPECT_TRUE(switcher->getIsSelected());
    EXPECT_EQ(switcher->getPictureName(), "progressbar/star_1.png");
    setting = false;
    // Changing the setting alone does nothing to the picture: the switcher follows its predicate
    // again in updateSelectView.
    EXPECT_EQ(switcher->getPictureName(), "progressbar/star_1.png");
    switcher->updateSelectView();
    EXPECT_FALSE(switcher->getIsSelected());
    EXPECT_EQ(switcher->getPictureName(), "progressbar/star_0.png");
}

}  // namespace
