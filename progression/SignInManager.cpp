/*
 * Keeps the player's sign-in count, last sign-in date and early activity flags in memory, and
 * writes each change through to UserDefault. getInstance() creates the single object and loads
 * both records before anyone can query it. signIn() and activeToday() compare the stored day with
 * LocalDate::today(), change the fields and flush at once; the queries only read the fields and
 * the clock. The reward getters turn a day count into an index of the two tables.
 */
#include "progression/SignInManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/UserDefault.h"
#include "progression/LocalDate.h"

// The getters reduce the day to 0 to 6 before indexing. Day 2 shows the diamond picture with 15,
// day 4 a box with 20.
const int signin_reward_type[7] = {0, 2, 0, 0, 2, 0, 2};
const int signin_reward_val[7] = {5, 10, 15, 15, 20, 20, 25};

SignInManager* SignInManager::_instance = nullptr;

namespace {

const char kLoginDaysKey[] = "login_days";
const char kLatestLoginKey[] = "latest_login";
const char kActiveDaysKey[] = "active_days";

// Every field, the one after the last comma included.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type comma = text.find(',', start);
        // At the last field `comma` is npos, and substr() cuts the huge length down to what
        // remains. "a,,b," gives four fields: "a", "", "b" and "".
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

// The remainder of a negative number is negative in C++, so it is shifted up to stay a valid table
// index: 9 gives 2, and -1 gives -1 + 7 = 6.
int cycleDay(int day) {
    const int d = day % 7;
    return d < 0 ? d + 7 : d;
}

}  // namespace

SignInManager* SignInManager::getInstance() {
    if (!_instance) {
        _instance = new SignInManager();
        _instance->init();
    }
    return _instance;
}

void SignInManager::destroyInstance() {
    if (_instance) _instance->release();
    _instance = nullptr;
}

bool SignInManager::init() {
    _signInCount = engine::UserDefault::getInstance()->getIntegerForKey(kLoginDaysKey, 0);
    readLatestLogin();
    readActiveDays();
    return true;
}

// The flag is raised only after all four numbers are stored, so a record with fewer fields counts
// as no sign-in. A field that is not a number reads as 0.
void SignInManager::readLatestLogin() {
    _hasLatestLogin = false;
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(kLatestLoginKey, "");
    if (text.empty()) return;
    const std::vector<std::string> fields = splitFields(text);
    if (fields.size() < 4) return;
    _latestYear = std::atoi(fields[0].c_str());
    _latestMonth = std::atoi(fields[1].c_str());
    _latestDayOfMonth = std::atoi(fields[2].c_str());
    _latestDayOfYear = std::atoi(fields[3].c_str());
    _hasLatestLogin = true;
}

void SignInManager::readActiveDays() {
    _hasFirstActivity = false;
    _activeFlags.fill(0);
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(kActiveDaysKey, "");
    if (text.empty()) return;
    const std::vector<std::string> fields = splitFields(text);
    if (fields.size() < 3) return;
    _firstActivityYear = std::atoi(fields[0].c_str());
    _firstActivityDayOfYear = std::atoi(fields[1].c_str());
    _hasFirstActivity = true;
    // The flags start at the third field, hence the shift by 2. A record with fewer than 30 flags
    // leaves the remaining days at 0, and extra fields are ignored.
    for (size_t i = 0; i < _activeFlags.size() && i + 2 < fields.size(); ++i) {
        _activeFlags[i] = std::atoi(fields[i + 2].c_str()) == 1 ? 1 : 0;
    }
}

bool SignInManager::hasSignInToday() const {
    if (!_hasLatestLogin) return false;
    const LocalDate today = LocalDate::today();
    return _latestYear >= today.year && _latestDayOfYear >= today.dayOfYear;
}

void SignInManager::signIn() {
    const LocalDate today = LocalDate::today();
    // A second call on the same day changes nothing. The >= also refuses a day earlier in the same
    // year, as when the clock is set back, so the count does not grow twice.
    if (_hasLatestLogin && _latestYear == today.year && _latestDayOfYear >= today.dayOfYear) return;
    ++_signInCount;
    _hasLatestLogin = true;
    _latestYear = today.year;
    _latestMonth = today.month;
    _latestDayOfMonth = today.dayOfMonth;
    _latestDayOfYear = today.dayOfYear;
    // Four ints take at most 11 characters each; with three commas and the final zero that is 48,
    // so 64 is enough.
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", _latestYear, _latestMonth, _latestDayOfMonth, _latestDayOfYear);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kLoginDaysKey, _signInCount);
    store->setStringForKey(kLatestLoginKey, text);
    store->flush();
}

// The count is also the index of the next unclaimed day. Before the first signIn() it is 0 and the
// reward is 5; after it the count is 1 and the getters give 10. Code that pays today's reward must
// read it before calling signIn().
int SignInManager::getContinuousSignInDays() const { return cycleDay(_signInCount); }
int SignInManager::getTodaySignInRewardType() const { return signin_reward_type[getContinuousSignInDays()]; }
int SignInManager::getTodaySignInRewardVal() const { return signin_reward_val[getContinuousSignInDays()]; }
int SignInManager::getSignInRewardType(int day) const { return signin_reward_type[cycleDay(day)]; }
int SignInManager::getSignInRewardVal(int day) const { return signin_reward_val[cycleDay(day)]; }

void SignInManager::activeToday() {
    const LocalDate today = LocalDate::today();
    if (!_hasFirstActivity) {
        _hasFirstActivity = true;
        _firstActivityYear = today.year;
        _firstActivityDayOfYear = today.dayOfYear;
        _activeFlags.fill(0);
        _activeFlags[0] = 1;
    } else {
        // Day 0 is the first activity itself, so the valid indexes are 0 to 29. A clock set back
        // before that day gives a negative number, and a later day falls outside the record; both
        // leave it untouched. A day already marked skips the write to the store.
        const int day = LocalDate::daysBetween(_firstActivityYear, _firstActivityDayOfYear, today);
        if (day < 0 || day >= kActiveDays || _activeFlags[static_cast<size_t>(day)]) return;
        _activeFlags[static_cast<size_t>(day)] = 1;
    }
    saveActiveDays();
}

// Writes the order readActiveDays() expects: year, day of year, then one flag per day, 32 fields
// in all. Changing one of the two means changing the other.
void SignInManager::saveActiveDays() const {
    std::string text = std::to_string(_firstActivityYear) + "," + std::to_string(_firstActivityDayOfYear);
    for (unsigned char flag : _activeFlags) text += flag ? ",1" : ",0";
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(kActiveDaysKey, text);
    store->flush();
}

bool SignInManager::isActiveOnDay(int day) const {
    return _hasFirstActivity && day >= 0 && day < kActiveDays && _activeFlags[static_cast<size_t>(day)];
}

int SignInManager::getDaysLaterAfterFirstActivity() const {
    if (!_hasFirstActivity) return 0;
    return LocalDate::daysBetween(_firstActivityYear, _firstActivityDayOfYear, LocalDate::today());
}

bool SignInManager::isActiveFirstDay() const {
    return !_hasFirstActivity || getDaysLaterAfterFirstActivity() == 0;
}

bool SignInManager::isActiveSecondDay() const {
    return _hasFirstActivity && getDaysLaterAfterFirstActivity() == 1;
}

// The day number is 0 without a record, which the lower bound of 2 rejects as well. Days 0 and 1
// have their own queries.
bool SignInManager::isActive7Days() const {
    const int day = getDaysLaterAfterFirstActivity();
    return _hasFirstActivity && day >= 2 && day <= 7;
}
