/*
 * Checks once a frame whether a retained screen has stopped running, and then calls onLeave once.
 * watch() starts the timer, checkNow() decides and cancel() ends it; a non-null m_screen marks an
 * active watch.
 */
#include "platform/ScreenLeaveWatch.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace {

const char kWatchKey[] = "screen_leave_watch";

}  // namespace

ScreenLeaveWatch::~ScreenLeaveWatch()
{
    if (engine::Director::hasInstance())
        cancel();
}

void ScreenLeaveWatch::watch(engine::Node* screen, std::function<void()> onLeave)
{
    cancel();
    if (!screen)
        return;
    m_screen = screen;
    m_onLeave = std::move(onLeave);
    // For a screen that is not running yet this starts false, which keeps checkNow() from taking
    // it for one that has left.
    m_sawRunning = screen->isRunning();
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { checkNow(); }, this, 0.0f,
                                                              engine::Scheduler::REPEAT_FOREVER, 0.0f, false,
                                                              kWatchKey);
}

void ScreenLeaveWatch::cancel()
{
    if (m_screen)
        engine::Director::getInstance()->getScheduler()->unschedule(kWatchKey, this);
    m_onLeave = nullptr;
    m_sawRunning = false;
    // Last: releasing the screen may destroy it, and its destructor may reach this watch again.
    m_screen.reset();
}

bool ScreenLeaveWatch::checkNow()
{
    if (!m_screen)
        return false;
    if (m_screen->isRunning()) {
        m_sawRunning = true;
        return false;
    }
    if (!m_sawRunning)
        return false;
    // Moved out and the watch ended before the call, so that onLeave may start a new watch without
    // cancel() wiping it.
    std::function<void()> onLeave = std::move(m_onLeave);
    cancel();
    if (onLeave)
        onLeave();
    return true;
}
