/*
 * Checks the record of a player's first 30 days and the daily sign-in with its cycle of seven
 * rewards. Both live in UserDefault as comma-separated text, which the manager reads when it is
 * created and writes back on activeToday() and signIn(). The tests therefore set the clock,
 * prepare the stored text, restart the manager and compare the text it writes. Days are counted
 * from 0, both within the year and from the first activity.
 */
#include "progression/SignInManager.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/io/UserDefault.h"
#include "progression/LocalDate.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestClock.h"

using namespace engine;

namespace {

class SignInManagerTest : public EngineTest {
protected:
    // The manager is a singleton and would carry its state over from an earlier test, so it is
    // dropped before the date is set.
    void SetUp() override {
        EngineTest::SetUp();
        SignInManager::destroyInstance();
        setToday(2026, 3, 10);
    }
    void TearDown() override {
        SignInManager::destroyInstance();
        // Takes the test's clock away again, so later tests do not run on a fixed date.
        LocalDate::setClock(nullptr);
        EngineTest::TearDown();
    }

    static void setToday(int year, int month, int day) {
        const std::time_t noon = enginetest::localNoon(year, month, day);
        // Captured by value, because the clock is called long after this function has returned.
        // Noon keeps the time well away from a change of date.
        LocalDate::setClock([noon] { return noon; });
    }
    // A fresh manager reading the store, as after a restart.
    static SignInManager* restart() {
        SignInManager::destroyInstance();
        return SignInManager::getInstance();
    }
    static std::string stored(const char* key) { return UserDefault::getInstance()->getStringForKey(key, ""); }
    static void store(const char* key, const std::string& value) {
        UserDefault::getInstance()->setStringForKey(key, value);
    }
    // "year,day" and 30 flags with the given days set.
    static std::string activity(int year, int dayOfYear, std::initializer_list<int> days) {
        std::string text = std::to_string(year) + "," + std::to_string(dayOfYear);
        for (int i = 0; i < SignInManager::kActiveDays; ++i) {
            bool set = false;
            for (int d : days) set = set || d == i;
            text += set ? ",1" : ",0";
        }
        return text;
    }
};

// 10 March 2026 is day 68 of the year (counted from 0).
TEST_F(SignInManagerTest, TheFirstActivityStartsTheRecordOnDayZero) {
    SignInManager* manager = SignInManager::getInstance();
    EXPECT_FALSE(manager->hasActivityRecord());
    EXPECT_TRUE(manager->isActiveFirstDay());
    EXPECT_EQ(manager->getDaysLaterAfterFirstActivity(), 0);
    manager->activeToday();
    EXPECT_EQ(stored("active_days"), activity(2026, 68, {0}));

    setToday(2026, 3, 12);
    restart()->activeToday();
    EXPECT_EQ(stored("active_days"), activity(2026, 68, {0, 2}));
    EXPECT_EQ(SignInManager::getInstance()->getDaysLaterAfterFirstActivity(), 2);
    // Holds with only days 0 and 2 marked, so it does not ask for seven days in a row. Day 1 was
    // missed, which makes the next check false.
    EXPECT_TRUE(SignInManager::getInstance()->isActive7Days());
    EXPECT_FALSE(SignInManager::getInstance()->isActiveSecondDay());
}

TEST_F(SignInManagerTest, ActivityOutsideTheFirst30DaysOrAlreadyMarkedWritesNothing) {
    struct Case {
        int year, month, day;
        bool writes;
    };
    // First activity on day 68 of 2026 (10 March).
    for (const Case& c : {Case{2026, 3, 10, false},   // already marked
                          Case{2026, 4, 8, true},     // day 29, the last one counted
                          Case{2026, 4, 9, false},    // day 30
                          Case{2026, 3, 9, false},    // before the first day
                          Case{2027, 3, 10, false}}) {
        // Distances from day 68: 8 April is day 97 and gives 29, 9 April gives 30, 9 March gives
        // -1, and 10 March 2027 gives 68 + 365 - 68 = 365. Only 0 to 29 have a flag, and 0 is
        // already set.
        store("active_days", activity(2026, 68, {0}));
        SignInManager* manager = restart();
        store("active_days", "untouched");  // the manager works from what it read
        setToday(c.year, c.month, c.day);
        manager->activeToday();
        // Any write replaces the marker text, so a changed value means that the manager wrote.
        EXPECT_EQ(stored("active_days") != "untouched", c.writes) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(SignInManagerTest, AcrossNewYearTheDaysOfTheOldYearCount365) {
    store("active_days", activity(2025, 360, {0}));  // 27 December 2025
    setToday(2026, 1, 3);                             // day 2 of 2026: 2 + 365 - 360 = 7
    SignInManager* manager = restart();
    EXPECT_EQ(manager->getDaysLaterAfterFirstActivity(), 7);
    manager->activeToday();
    EXPECT_EQ(stored("active_days"), activity(2025, 360, {0, 7}));
    EXPECT_TRUE(manager->isActiveOnDay(7));
}

TEST_F(SignInManagerTest, MalformedRecordsReadAsNeverAndNoActivity) {
    // The same text goes under both keys. None of these has the three fields that an activity
    // record needs, and none may pass for a sign-in today.
    for (const char* text : {"2026", "2026,68", "", "2026,x"}) {
        store("active_days", text);
        store("latest_login", text);
        SignInManager* manager = restart();
        EXPECT_FALSE(manager->hasActivityRecord()) << text;
        EXPECT_FALSE(manager->hasSignInToday()) << text;
    }
    // Three fields make a record; missing flags read as not active, a field that is not a number as 0.
    store("active_days", "2026,x,1");
    SignInManager* manager = restart();
    EXPECT_TRUE(manager->hasActivityRecord());
    EXPECT_TRUE(manager->isActiveOnDay(0));
    EXPECT_FALSE(manager->isActiveOnDay(1));
    // With the first day read as 0, today's 68 - 0 gives 68.
    EXPECT_EQ(manager->getDaysLaterAfterFirstActivity(), 68) << "day of year read as 0";
}

TEST_F(SignInManagerTest, TheFirstSignInPaysDayOneAndIsStored) {
    SignInManager* manager = SignInManager::getInstance();
    EXPECT_FALSE(manager->hasSignInToday());
    EXPECT_EQ(manager->getContinuousSignInDays(), 0);
    EXPECT_EQ(manager->getTodaySignInRewardVal(), 5);
    EXPECT_EQ(manager->getTodaySignInRewardType(), SIGN_IN_REWARD_TYPE_DIAMOND);
    manager->signIn();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("login_days", 0), 1);
    // Year, month, day and day of the year, the last counted from 0.
    EXPECT_EQ(stored("latest_login"), "2026,3,10,68");
    EXPECT_TRUE(restart()->hasSignInToday());
    // A second sign-in on the same day must leave the count at 1.
    SignInManager::getInstance()->signIn();
    EXPECT_EQ(SignInManager::getInstance()->getSignInCount(), 1) << "once a day";
}

TEST_F(SignInManagerTest, TheCycleOfSevenGoesOnOverMissedDaysAndWraps) {
    SignInManager* manager = SignInManager::getInstance();
    const int days[] = {1, 2, 5, 6, 7, 9, 10, 20};  // March, with gaps
    const int expectedVal[] = {5, 10, 15, 15, 20, 20, 25, 5};
    // One manager serves all eight days, so it has to ask the clock anew each time. The place in
    // the cycle is the number of sign-ins modulo 7: gaps do not reset it, and the eighth sign-in
    // pays 5 again.
    for (int i = 0; i < 8; ++i) {
        setToday(2026, 3, days[i]);
        EXPECT_FALSE(manager->hasSignInToday()) << i;
        EXPECT_EQ(manager->getContinuousSignInDays(), i % 7) << i;
        EXPECT_EQ(manager->getTodaySignInRewardVal(), expectedVal[i]) << i;
        manager->signIn();
    }
    EXPECT_EQ(manager->getSignInCount(), 8);
    EXPECT_EQ(manager->getContinuousSignInDays(), 1);
    // Indexes wrap in both directions: 7 gives entry 0 and -3 gives entry 4. In C++ -3 % 7 is -3,
    // so a plain remainder would not do for negative ones.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(manager->getSignInRewardType(i + 7), signin_reward_type[i]);
        EXPECT_EQ(manager->getSignInRewardVal(i - 7), signin_reward_val[i]);
    }
}

TEST_F(SignInManagerTest, ALastSignInAtTheEndOfTheYearIsBeforeNewYearsDay) {
    setToday(2025, 12, 31);
    SignInManager::getInstance()->signIn();
    EXPECT_EQ(stored("latest_login"), "2025,12,31,364");
    // The day of the year falls from 364 to 0. Comparing that number without the year would place
    // the last sign-in after today.
    setToday(2026, 1, 1);
    SignInManager* manager = restart();
    EXPECT_FALSE(manager->hasSignInToday());
    manager->signIn();
    EXPECT_EQ(manager->getSignInCount(), 2);
    EXPECT_EQ(stored("latest_login"), "2026,1,1,0");
}

}  // namespace
