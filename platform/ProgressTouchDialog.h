#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// A full-window wait layer with a spinning picture that swallows every touch. After
// TimeoutSeconds it runs its timeout callback with itself and removes itself.
class ProgressTouchDialog : public engine::Layer {
public:
    using TimeoutCallback = std::function<void(engine::Ref* sender)>;

    // `image`: sprite frame name of the spinning picture.
    static ProgressTouchDialog* create(const std::string& image);

    void onEnter() override;
    void onExit() override;

    const std::string& getProgressImage() const { return m_progressImage; }
    void setProgressImage(const std::string& image) { m_progressImage = image; }
    int getTimeoutSeconds() const { return m_timeoutSeconds; }
    void setTimeoutSeconds(int seconds) { m_timeoutSeconds = seconds; }
    const TimeoutCallback& getTimeoutCallback() const { return m_timeoutCallback; }
    void setTimeoutCallback(const TimeoutCallback& cb) { m_timeoutCallback = cb; }
    float getSecondsLeft() const { return m_secondsLeft; }
    // The turning picture (a plain node when its sprite frame is not loaded).
    engine::Node* getProgressSprite() const { return m_progressSprite; }

private:
    bool initView();
    void onProgressTick(float dt);

    engine::Node* m_progressSprite = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    std::string m_progressImage;
    int m_timeoutSeconds = 10;
    float m_secondsLeft = 0.0f;
    TimeoutCallback m_timeoutCallback;
};
