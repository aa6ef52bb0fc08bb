/*
 * Decides whether the rate prompt may appear, from a showing count and the date of the last
 * showing. Both are read from UserDefault when the singleton is made; show() and rate() update
 * memory and store together, while shouldShow() only reads memory.
 */
#include "progression/RateDataMgr.h"

#include <cstdlib>
#include <string>

#include "engine/io/UserDefault.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
const char* const kRateTimesKey = "rate_times";
const char* const kRateDateKey = "rate_date";
// Both the limit on showings and the value rate() stores, so changing it alters what saved counts
// mean.
constexpr int kRatedTimes = 2;

RateDataMgr::Clock& dateClock() {
    static RateDataMgr::Clock c;
    return c;
}
}  // namespace

RateDataMgr* RateDataMgr::_instance = nullptr;

RateDataMgr* RateDataMgr::getInstance() {
    if (!_instance) {
        _instance = new RateDataMgr();
        _instance->init();
    }
    return _instance;
}

void RateDataMgr::destroyInstance() {
    if (_instance) {
        _instance->release();
        _instance = nullptr;
    }
}

void RateDataMgr::setClock(Clock c) { dateClock() = std::move(c); }

void RateDataMgr::today(int* year, int* dayOfYear) {
    std::time_t now = dateClock() ? dateClock()() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    *year = local.tm_year + 1900;
    *dayOfYear = local.tm_yday;
}

void RateDataMgr::init() {
    UserDefault* store = UserDefault::getInstance();
    m_showTimes = store->getIntegerForKey(kRateTimesKey, 0);
    // splitString drops the text after the last comma, so "2024,5" yields one field; append one so
    // that the day is read as its own field.
    std::vector<std::string> fields = splitString(store->getStringForKey(kRateDateKey, "") + ",", ",");
    // With nothing stored the text is just ",", which gives fewer than two fields, so no date is
    // known and the date check is skipped.
    m_hasDate = fields.size() >= 2;
    if (m_hasDate) {
        m_year = std::atoi(fields[0].c_str());
        m_dayOfYear = std::atoi(fields[1].c_str());
    }
}

bool RateDataMgr::shouldShow() const {
    if (m_showTimes >= kRatedTimes) {
        return false;
    }
    if (!m_hasDate) {
        return true;
    }
    int year = 0;
    int day = 0;
    today(&year, &day);
    // Tests for a different day, not a later one, so a stored date in the future also allows the
    // prompt.
    return !(year == m_year && day == m_dayOfYear);
}

void RateDataMgr::show() {
    ++m_showTimes;
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(kRateTimesKey, m_showTimes);
    today(&m_year, &m_dayOfYear);
    m_hasDate = true;
    store->setStringForKey(kRateDateKey, std::to_string(m_year) + "," + std::to_string(m_dayOfYear));
}

void RateDataMgr::rate() {
    // Jumps to the limit even after a single showing; shouldShow() checks the count first, so the
    // date can stay as it is.
    m_showTimes = kRatedTimes;
    UserDefault::getInstance()->setIntegerForKey(kRateTimesKey, m_showTimes);
}
