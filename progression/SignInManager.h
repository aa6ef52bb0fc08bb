#pragma once

#include <array>

#include "engine/base/Ref.h"

// What a day of the seven-day sign-in board shows: 0 and 1 the diamond picture with its amount,
// 2 a gift box. Every day pays its diamonds either way.
enum SIGN_IN_REWARD_TYPE : int {
    SIGN_IN_REWARD_TYPE_DIAMOND = 0,
    SIGN_IN_REWARD_TYPE_DIAMONDS = 1,
    SIGN_IN_REWARD_TYPE_BOX = 2,
};

// Indexed by the day of the cycle, 0 to 6.
extern const int signin_reward_type[7];
extern const int signin_reward_val[7];

// The stored sign-in state: how many days the player signed in ("login_days"), the last sign-in
// date ("latest_login" = "year,month,day of month,day of year") and, for the first 30 days after the
// first start, on which days the app was opened ("active_days" = "year,day of year" and 30 flags).
// Missing or malformed records read as never signed in and no activity.
class SignInManager : public engine::Ref {
public:
    static constexpr int kActiveDays = 30;

    static SignInManager* getInstance();
    // Drops the instance so that the next getInstance() reads the store again (tests).
    static void destroyInstance();

    bool init();

    bool hasSignInToday() const;
    // Counts today, once per day.
    void signIn();
    // The day of the seven-day cycle; a missed day does not restart it.
    int getContinuousSignInDays() const;
    int getTodaySignInRewardType() const;
    int getTodaySignInRewardVal() const;
    int getSignInRewardType(int day) const;
    int getSignInRewardVal(int day) const;

    // Marks today in the activity record (the loading scene calls it when the game starts).
    void activeToday();
    // Days since the first activity; 0 without a record.
    int getDaysLaterAfterFirstActivity() const;
    // Today is the first day (true without a record), the second, or the third to the eighth.
    bool isActiveFirstDay() const;
    bool isActiveSecondDay() const;
    bool isActive7Days() const;
    bool hasActivityRecord() const { return _hasFirstActivity; }
    bool isActiveOnDay(int day) const;

    virtual int getSignInCount() const { return _signInCount; }
    virtual void setSignInCount(int count) { _signInCount = count; }
    virtual bool getIsSignInIgnore() const { return _isSignInIgnore; }
    virtual void setIsSignInIgnore(bool ignore) { _isSignInIgnore = ignore; }

private:
    SignInManager() = default;

    void readLatestLogin();
    void readActiveDays();
    void saveActiveDays() const;

    static SignInManager* _instance;

    int _signInCount = 0;
    bool _hasLatestLogin = false;
    int _latestYear = 0;
    int _latestMonth = 0;
    int _latestDayOfMonth = 0;
    int _latestDayOfYear = 0;
    bool _hasFirstActivity = false;
    int _firstActivityYear = 0;
    int _firstActivityDayOfYear = 0;
    std::array<unsigned char, kActiveDays> _activeFlags{};
    bool _isSignInIgnore = false;
};
