#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "platform/ScreenLeaveWatch.h"

namespace engine {
class Node;
}

// What screens use for a rewarded video: waits up to 5 s for one (with the "progress" wait
// dialog) when none is loaded, and reports one outcome to the screen: rewarded, cancelled or
// timed out. Every callback receives the handler as its sender.
class VideoAdsHandler : public engine::Ref {
public:
    using VideoCallback = std::function<void(engine::Ref* sender)>;

    static VideoAdsHandler* _instance;
    static VideoAdsHandler* getInstance();
    // For tests that restart the engine.
    static void destroyInstance();
    ~VideoAdsHandler() override;

    // The first text is ignored, the second kept. A second request replaces the callbacks of the
    // first. When `screen` is given, the callbacks are dropped (cleanVideoCallbacks) as soon as that
    // screen leaves the running scene, even if it forgets to drop them itself.
    void showVideo(const VideoCallback& rewarded, const VideoCallback& canceled, const VideoCallback& timeout,
                   const std::string& first, const std::string& second, engine::Node* screen = nullptr);

    void showAvailableVideo();
    void onVideoAdsLoaded();
    void afterVideoAdsViewed(float dt);
    void afterVideoAdsCanceld(float dt);

    // Empties the four callbacks, cancels the pending outcome timers and the reward slots of
    // UxAdsDelegate. Screens call it when they leave.
    void cleanVideoCallbacks();

    void setVideoCancelCallback(const VideoCallback& cb) { m_videoCancelCallback = cb; }
    const VideoCallback& getVideoCancelCallback() const { return m_videoCancelCallback; }
    void setVideoRewardedCallback(const VideoCallback& cb) { m_videoRewardedCallback = cb; }
    const VideoCallback& getVideoRewardedCallback() const { return m_videoRewardedCallback; }
    void setVideoShowStartCallback(const VideoCallback& cb) { m_videoShowStartCallback = cb; }
    const VideoCallback& getVideoShowStartCallback() const { return m_videoShowStartCallback; }
    void setVideoTimeoutCallback(const VideoCallback& cb) { m_videoTimeoutCallback = cb; }
    const VideoCallback& getVideoTimeoutCallback() const { return m_videoTimeoutCallback; }

    const std::string& getVideoText() const { return m_videoText; }

private:
    VideoAdsHandler() = default;
    void onWaitTimeout();
    // Runs `cb` with this handler unless the screen that asked for the video has left.
    void runOwned(const VideoCallback& cb);

    VideoCallback m_videoCancelCallback;
    VideoCallback m_videoRewardedCallback;
    VideoCallback m_videoShowStartCallback;
    VideoCallback m_videoTimeoutCallback;
    std::string m_videoText;
    ScreenLeaveWatch m_screenWatch;
};
