/*
 * Checks when the rating prompt may be shown and what its two buttons do. RateDataMgr keeps a date
 * and a count of showings in UserDefault, opening the dialog adds to that count, and "yes" uses
 * the count up. The tests move the clock by whole days and destroy the manager to imitate a
 * restart.
 */
#include "progression/RateUsDialog.h"

#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "progression/RateDataMgr.h"
#include "tests/progression/DialogsTest.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {

class RateUsDialogTest : public DialogsTest {
protected:
    RateUsDialog* open() {
        auto* dialog = RateUsDialog::create();
        scene->addChild(dialog, 101, "rate");
        stepSeconds(0.3);
        return dialog;
    }
    // Moves the fixture's clock by 24 hours. Stored dates stay as they are.
    void nextDay() { today += 24 * 3600; }
    Scene* scene = nullptr;
    void SetUp() override {
        DialogsTest::SetUp();
        scene = runScene();
    }
};

TEST_F(RateUsDialogTest, FreshInstallOffersOncePerDayAndAtMostTwice) {
    RateDataMgr* rate = RateDataMgr::getInstance();
    EXPECT_TRUE(rate->shouldShow());
    rate->show();
    EXPECT_FALSE(rate->shouldShow());
    nextDay();
    EXPECT_TRUE(rate->shouldShow());
    rate->show();
    nextDay();
    EXPECT_EQ(rate->getShowTimes(), 2);
    // It is a new day again, so only the limit of two showings can refuse here.
    EXPECT_FALSE(rate->shouldShow());
}

TEST_F(RateUsDialogTest, TheStoredDateHoldsAcrossARestart) {
    RateDataMgr::getInstance()->show();
    // Year and day of the year. After nextDay() the day is 69, which the last part pairs with the
    // year 2025.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("rate_date"), "2026,68");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("rate_times"), 1);
    RateDataMgr::destroyInstance();
    // Same day after a restart: no second prompt.
    EXPECT_FALSE(RateDataMgr::getInstance()->shouldShow());
    RateDataMgr::destroyInstance();
    nextDay();
    EXPECT_TRUE(RateDataMgr::getInstance()->shouldShow());
    // Same day of another year is another day.
    RateDataMgr::destroyInstance();
    UserDefault::getInstance()->setStringForKey("rate_date", "2025,69");
    EXPECT_TRUE(RateDataMgr::getInstance()->shouldShow());
}

TEST_F(RateUsDialogTest, UnreadableDateCountsAsAnotherDay) {
    for (const char* stored : {"", "garbage", "2026"}) {
        UserDefault::getInstance()->setStringForKey("rate_date", stored);
        // The text is stored first, so the new manager reads it when it is built.
        RateDataMgr::destroyInstance();
        EXPECT_TRUE(RateDataMgr::getInstance()->shouldShow()) << stored;
    }
}

TEST_F(RateUsDialogTest, OpeningCountsAShowingAndYesStopsAllPrompts) {
    RateUsDialog* dialog = open();
    EXPECT_EQ(RateDataMgr::getInstance()->getShowTimes(), 1);
    ASSERT_NE(dialog->getYesButton(), nullptr);
    EXPECT_FLOAT_EQ(dialog->getYesButton()->getPositionX(), 330 + 166);
    EXPECT_FLOAT_EQ(dialog->getNoButton()->getPositionX(), 330 - 166);
    tapNode(dialog->getYesButton());
    stepSeconds(0.1);
    EXPECT_EQ(scene->getChildByName("rate"), nullptr);
    EXPECT_EQ(javaCallCount("doRate"), 1);
    // Opening made the count 1 and "yes" raises it to the limit of 2, which is what blocks later
    // days.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("rate_times"), 2);
    nextDay();
    RateDataMgr::destroyInstance();
    EXPECT_FALSE(RateDataMgr::getInstance()->shouldShow());
}

TEST_F(RateUsDialogTest, NoClosesWithoutRating) {
    RateUsDialog* dialog = open();
    tapNode(dialog->getNoButton());
    stepSeconds(0.1);
    EXPECT_EQ(scene->getChildByName("rate"), nullptr);
    EXPECT_EQ(javaCallCount("doRate"), 0);
    nextDay();
    // "No" leaves the count at 1, so one more showing remains.
    EXPECT_TRUE(RateDataMgr::getInstance()->shouldShow());
}

}  // namespace
