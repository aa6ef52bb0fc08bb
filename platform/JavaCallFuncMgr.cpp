/*
 * Runs callbacks at once in the foreground and holds them in m_queue while the app is in the
 * background. Two notifications flip m_inBackground. The one for the return also starts a
 * repeating timer on drainOne, which replays one entry per tick and stops the timer when nothing
 * is left. The timer is looked up by kDrainKey and this object, so a second return does not start
 * a second drain.
 */
#include "platform/JavaCallFuncMgr.h"

#include <new>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/NotificationCenter.h"

namespace {

const char kDrainKey[] = "java_callback_delay";
const char kEnterBackground[] = "notification_app_enter_background";
const char kEnterForeground[] = "notification_app_enter_foreground";

JavaCallFuncMgr* g_instance = nullptr;

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

JavaCallFuncMgr* JavaCallFuncMgr::getInstance()
{
    if (!g_instance)
        g_instance = new (std::nothrow) JavaCallFuncMgr();
    return g_instance;
}

void JavaCallFuncMgr::destroyInstance()
{
    if (g_instance)
        g_instance->release();
    g_instance = nullptr;
}

JavaCallFuncMgr::JavaCallFuncMgr()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* sender) { onAppEnterBackground(sender); }, kEnterBackground);
    center->addObserver(this, [this](engine::Ref* sender) { onAppEnterForeground(sender); }, kEnterForeground);
}

JavaCallFuncMgr::~JavaCallFuncMgr()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // scheduler() goes through the Director, so the timer is removed only while one exists.
    if (engine::Director::hasInstance())
        scheduler()->unschedule(kDrainKey, this);
    m_queue.clear();
    if (g_instance == this)
        g_instance = nullptr;
}

void JavaCallFuncMgr::pushOprate(const Operation& operation)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!operation)
        return;
    if (!m_inBackground) {
        operation();
        return;
    }
    m_queue.push_back(operation);
}

void JavaCallFuncMgr::onAppEnterBackground(engine::Ref*)
{
    // Entries not yet replayed stay queued for the next return.
    m_inBackground = true;
    if (scheduler()->isScheduled(kDrainKey, this))
        scheduler()->unschedule(kDrainKey, this);
}

void JavaCallFuncMgr::onAppEnterForeground(engine::Ref*)
{
    if (!m_inBackground)
        return;
    m_inBackground = false;
    if (scheduler()->isScheduled(kDrainKey, this))
        return;
    // With three queued entries, the ticks at about 0.2, 0.3 and 0.4 s run them and the one at 0.5
    // s finds the queue empty and ends the timer.
    scheduler()->schedule([this](float dt) { drainOne(dt); }, this, 0.1f, engine::Scheduler::REPEAT_FOREVER, 0.2f,
                          false, kDrainKey);
}

void JavaCallFuncMgr::drainOne(float)
{
    if (m_queue.empty() || m_inBackground) {
        scheduler()->unschedule(kDrainKey, this);
        return;
    }
    // Run a copy: the callable may push new work or reach this queue in other ways while it runs.
    Operation front = m_queue.front();
    front();
    // Popped after the run, so work queued meanwhile lands behind the entry being removed;
    // pop_front on an empty deque is undefined.
    if (!m_queue.empty())
        m_queue.pop_front();
}
