#pragma once

#include <ctime>
#include <functional>

#include "engine/base/Ref.h"

// How often the rate prompt may be offered: at most twice in all, at most once a day, never after the
// player agreed to rate. Kept under "rate_times" (2 also stands for an agreed rating) and "rate_date"
// ("year,day of the year" of the last showing, local time).
class RateDataMgr : public engine::Ref {
public:
    using Clock = std::function<std::time_t()>;

    static RateDataMgr* getInstance();
    // For tests: the next getInstance() reads the store again.
    static void destroyInstance();
    // The wall clock that decides what "today" is; an empty clock restores the system's.
    static void setClock(Clock clock);

    virtual int getShowTimes() const { return m_showTimes; }
    virtual void setShowTimes(int times) { m_showTimes = times; }

    bool shouldShow() const;
    // Counts a showing today.
    void show();
    // The player agreed: never offer again.
    void rate();

private:
    RateDataMgr() = default;
    void init();
    // Year and day of the year of now, local time.
    static void today(int* year, int* dayOfYear);

    static RateDataMgr* _instance;
    int m_showTimes = 0;
    bool m_hasDate = false;
    int m_year = 0;
    int m_dayOfYear = 0;
};
