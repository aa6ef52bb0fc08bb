/*
 * Takes one rewarded-video request from the asking screen to its outcome. showVideo stores the
 * callbacks, then either plays a loaded video at once or puts up the wait dialog and asks
 * UxAdsDelegate to load one. Once a video is there, showAvailableVideo arms the two outcome slots
 * and starts it; the report then goes through a short scheduler timer to runOwned, which drops it
 * if the screen has left. There is one set of callbacks, so one request is live at a time.
 */
#include "platform/VideoAdsHandler.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "i18n/CStrinCfg.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ProgressTouchDialog.h"
#include "platform/UxAdsDelegate.h"

VideoAdsHandler* VideoAdsHandler::_instance = nullptr;

namespace {

// Both outcome timers have this handler as their target, so the keys are what tells them apart
// when one is scheduled or cancelled.
const char kViewedKey[] = "video_ads_viewed";
const char kCanceledKey[] = "video_ads_canceled";
const char kProgressName[] = "progress";
constexpr float kOutcomeDelay = 0.1f;
constexpr int kWaitSeconds = 5;
constexpr int kWaitDialogZ = 1001;

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

VideoAdsHandler* VideoAdsHandler::getInstance()
{
    if (!_instance)
        _instance = new VideoAdsHandler();
    return _instance;
}

void VideoAdsHandler::destroyInstance()
{
    if (_instance)
        _instance->release();
    _instance = nullptr;
}

VideoAdsHandler::~VideoAdsHandler()
{
    // The timers hold a bare `this`, so they must go before the object does. Without a Director
    // there is no scheduler left to ask.
    if (engine::Director::hasInstance()) {
        scheduler()->unschedule(kViewedKey, this);
        scheduler()->unschedule(kCanceledKey, this);
    }
}

void VideoAdsHandler::showVideo(const VideoCallback& rewarded, const VideoCallback& canceled,
                                const VideoCallback& timeout, const std::string&, const std::string& second,
                                engine::Node* screen)
{
    // The start callback is not part of the request: it is set beforehand through its setter and
    // stays until a video starts or the callbacks are cleaned.
    m_videoRewardedCallback = rewarded;
    m_videoCancelCallback = canceled;
    m_videoTimeoutCallback = timeout;
    m_videoText = second;
    m_screenWatch.watch(screen, [this] { cleanVideoCallbacks(); });

    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    if (ads->isRewardAdsLoaded()) {
        showAvailableVideo();
        return;
    }

    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (ProgressTouchDialog* dialog = ProgressTouchDialog::create("circle_progress.png")) {
        dialog->setName(kProgressName);
        dialog->setTimeoutSeconds(kWaitSeconds);
        dialog->setTimeoutCallback([this](engine::Ref*) { onWaitTimeout(); });
        if (running)
            running->addChild(dialog, kWaitDialogZ);
    }
    // Registered before the load is asked for, so that a report arriving during loadRewardAds
    // already finds its handler.
    ads->setRewardLoadedCallback([this] { onVideoAdsLoaded(); });
    ads->loadRewardAds();
}

void VideoAdsHandler::onWaitTimeout()
{
    // A copy, because runOwned may empty the members through the screen watch, and the callback
    // itself may call cleanVideoCallbacks while it is running.
    VideoCallback timeout = m_videoTimeoutCallback;
    runOwned(timeout);
    // The wait is over: a video that loads later must not start by itself.
    UxAdsDelegate::getInstance()->setRewardLoadedCallback(nullptr);
    CPlatformDelegate::getInstance()->doAlert(getLocalString("tips_no_video"));
}

void VideoAdsHandler::onVideoAdsLoaded()
{
    UxAdsDelegate::getInstance()->setRewardLoadedCallback(nullptr);
    // No pointer to the dialog is kept, so it is looked up by name in the scene running now.
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        if (running->getChildByName(kProgressName))
            running->removeChildByName(kProgressName);
    }
    showAvailableVideo();
}

void VideoAdsHandler::showAvailableVideo()
{
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    if (!ads->isRewardAdsLoaded())
        return;
    // The outcome waits another 0.1 s on the engine scheduler, so the screen's callback never runs
    // inside the Java report.
    ads->setRewardedCallback([this] {
        UxAdsDelegate::getInstance()->setRewardedCallback(nullptr);
        // Interval 0 and repeat 0 with a delay of 0.1 s: a single run. The key lets
        // cleanVideoCallbacks cancel it during that delay.
        scheduler()->schedule([this](float dt) { afterVideoAdsViewed(dt); }, this, 0.0f, 0, kOutcomeDelay, false,
                              kViewedKey);
    });
    ads->setRewardCanceledCallback([this] {
        UxAdsDelegate::getInstance()->setRewardCanceledCallback(nullptr);
        scheduler()->schedule([this](float dt) { afterVideoAdsCanceld(dt); }, this, 0.0f, 0, kOutcomeDelay, false,
                              kCanceledKey);
    });
    if (m_videoShowStartCallback) {
        // Moved out first, so it serves one video and may register a successor while it runs.
        VideoCallback start = std::move(m_videoShowStartCallback);
        m_videoShowStartCallback = nullptr;
        runOwned(start);
    }
    ads->showRewardAds(false);
}

void VideoAdsHandler::afterVideoAdsViewed(float)
{
    VideoCallback rewarded = m_videoRewardedCallback;
    runOwned(rewarded);
}

void VideoAdsHandler::afterVideoAdsCanceld(float)
{
    VideoCallback canceled = m_videoCancelCallback;
    runOwned(canceled);
}

void VideoAdsHandler::runOwned(const VideoCallback& cb)
{
    if (m_screenWatch.checkNow())
        return;  // the screen left: checkNow has dropped every callback
    if (cb)
        cb(this);
}

void VideoAdsHandler::cleanVideoCallbacks()
{
    m_videoCancelCallback = nullptr;
    m_videoRewardedCallback = nullptr;
    m_videoShowStartCallback = nullptr;
    m_videoTimeoutCallback = nullptr;
    // An outcome already reported may still be waiting out its 0.1 s; without this it would fire
    // after the clean-up.
    scheduler()->unschedule(kViewedKey, this);
    scheduler()->unschedule(kCanceledKey, this);
    UxAdsDelegate::getInstance()->clearAllRewardAdCallbacks();
    m_screenWatch.cancel();
}
