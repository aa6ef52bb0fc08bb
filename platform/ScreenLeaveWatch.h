#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// Empties callback slots that a screen filled once that screen leaves the running scene, so that a
// report arriving later (a video closing, an interstitial closing) never reaches a screen that is
// gone. The screen is retained while watched, so the slot can never name a destroyed object; the
// watch looks every frame and again right before an owned callback runs (`checkNow`).
class ScreenLeaveWatch {
public:
    ScreenLeaveWatch() = default;
    ScreenLeaveWatch(const ScreenLeaveWatch&) = delete;
    ScreenLeaveWatch& operator=(const ScreenLeaveWatch&) = delete;
    ~ScreenLeaveWatch();

    // Replaces any previous watch. `screen` may be nullptr (nothing watched). A screen that is not
    // in the running scene yet counts as leaving only after it has entered.
    void watch(engine::Node* screen, std::function<void()> onLeave);
    void cancel();

    // Runs onLeave now if the screen has left; true when it did (the watch then ends).
    bool checkNow();

    engine::Node* getScreen() const { return m_screen.get(); }

private:
    engine::RefPtr<engine::Node> m_screen;
    std::function<void()> m_onLeave;
    bool m_sawRunning = false;
};
