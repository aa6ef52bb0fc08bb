#pragma once

#include <deque>
#include <functional>

#include "engine/base/Ref.h"

// Hands callbacks of the ad SDK bridge to the game. In the foreground a callback runs at once;
// while the app is in the background callbacks are queued and, after the return, replayed in
// arrival order: the first 0.2 s after the return, then one every 0.1 s.
class JavaCallFuncMgr : public engine::Ref {
public:
    using Operation = std::function<void()>;

    static JavaCallFuncMgr* getInstance();
    // For tests that restart the engine: the next getInstance() observes the new notification centre.
    static void destroyInstance();

    void pushOprate(const Operation& operation);

    // Observers of "notification_app_enter_background" / "notification_app_enter_foreground".
    void onAppEnterBackground(engine::Ref* sender);
    void onAppEnterForeground(engine::Ref* sender);

    bool getInBackground() const { return m_inBackground; }
    size_t getQueuedCount() const { return m_queue.size(); }

    ~JavaCallFuncMgr() override;

private:
    JavaCallFuncMgr();
    void drainOne(float dt);

    std::deque<Operation> m_queue;
    bool m_inBackground = false;
};
