/*
 * Checks how the keyboard manager maps four columns to key codes and how its guide shows them. The
 * mapping is read from the stored "key_code" text when the singleton is built, so the first test
 * rebuilds it for each case. The second test follows the guide's tip pictures from the pressed to
 * the released look.
 */
#include "gameplay/SongKeyboardManager.h"

#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "engine/render/Sprite.h"
#include "tests/support/GameplayHarness.h"

namespace {

class SongKeyboardManagerTest : public GameplayTest {};

TEST_F(SongKeyboardManagerTest, KeysComeFromTheStoredListOrDefaultToASDF) {
    struct Case {
        const char* stored;
        int codes[4];
    };
    // Empty entries are skipped, so ";;10;;20;30;40;50" starts at 10, and entries past the fourth
    // are ignored. A list that is too short, like "7;8", leaves the default codes in columns 2 and
    // 3.
    const Case cases[] = {
        {nullptr, {124, 142, 127, 129}},
        {"1;2;3;4", {1, 2, 3, 4}},
        {";;10;;20;30;40;50", {10, 20, 30, 40}},
        {"7;8", {7, 8, 127, 129}},
    };
    for (const Case& c : cases) {
        // Without this the next getInstance would return the manager that already parsed the
        // previous case's list.
        SongKeyboardManager::destroyInstance();
        if (c.stored)
            engine::UserDefault::getInstance()->setStringForKey("key_code", c.stored);
        else
            engine::UserDefault::getInstance()->deleteValueForKey("key_code");
        SongKeyboardManager* keys = SongKeyboardManager::getInstance();
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(keys->getKeyCode(col), c.codes[col]) << (c.stored ? c.stored : "default") << " col " << col;
            EXPECT_EQ(keys->getBlockColIndex(c.codes[col]), col);
        }
        // Code 6 is in none of the lists, so it must map to no column.
        EXPECT_EQ(keys->getBlockColIndex(6), -1);
    }
}

TEST_F(SongKeyboardManagerTest, TheModeIsOffAndTheGuideHoldsATipPerColumn) {
    EXPECT_FALSE(SongKeyboardManager::isKeyboardModeSupport());
    engine::Node* guide = SongKeyboardManager::getInstance()->getKeyboardGuideInfo();
    ASSERT_EQ(guide->getChildrenCount(), 4u);
    EXPECT_FLOAT_EQ(guide->getContentSize().width, 4 * 180.0f);
    for (int i = 0; i < 4; ++i) {
        auto* tip = static_cast<engine::Sprite*>(guide->getChildren().at(i));
        // Tips sit at the column centres: 90, 270, 450 and 630.
        EXPECT_FLOAT_EQ(tip->getPositionX(), (i + 0.5f) * 180.0f);
        EXPECT_EQ(tip->getOpacity(), 160);
        EXPECT_EQ(tip->getPictureName(), "key_tip_" + std::to_string(i + 1) + "_down.png");
    }
    SongKeyboardManager::getInstance()->releaseKeyOnCol(2);
    EXPECT_EQ(static_cast<engine::Sprite*>(guide->getChildren().at(2))->getPictureName(), "key_tip_3.png");
}

}  // namespace
