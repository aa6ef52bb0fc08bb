/*
 * Sends ad requests to the Java ad helper and turns its reports into calls of stored callbacks.
 * Most slots work once: the report empties the slot and then runs what was in it. The
 * interstitial-closed slot is different, as it stays filled after a report and is tied to a screen
 * by a watch that empties it when the screen leaves.
 */
#include "platform/UxAdsDelegate.h"

#include <new>

#include "platform/JavaClasses.h"
#include "platform/JavaStaticCall.h"

namespace {

UxAdsDelegate* g_instance = nullptr;

void callAds(const char* method, const char* signature = java_sig::kVoidVoid, const engine::JavaArgs& args = {})
{
    java_call::callVoid(java_classes::kAdsJniHelper, method, signature, args);
}

// Answers false also when the Java method cannot be called, so an ad then counts as not loaded.
bool askAds(const char* method)
{
    return java_call::callBool(java_classes::kAdsJniHelper, method, java_sig::kBoolVoid);
}

// Empties the slot first, so that the callable may fill it again for the next report.
void runOnce(UxAdsDelegate::Callback& slot)
{
    UxAdsDelegate::Callback callable = std::move(slot);
    slot = nullptr;
    if (callable)
        callable();
}

}  // namespace

UxAdsDelegate* UxAdsDelegate::getInstance()
{
    // With std::nothrow a failed allocation gives nullptr instead of an exception, and the next
    // call tries again.
    if (!g_instance)
        g_instance = new (std::nothrow) UxAdsDelegate();
    return g_instance;
}

void UxAdsDelegate::destroyInstance()
{
    if (g_instance)
        g_instance->release();
    g_instance = nullptr;
}

void UxAdsDelegate::initAds() { callAds("initAds"); }
void UxAdsDelegate::loadBannerAds() { callAds("loadBannerAds"); }
void UxAdsDelegate::loadInterstitialAds() { callAds("loadInterstitialAds"); }
void UxAdsDelegate::loadRewardAds() { callAds("loadRewardAds"); }
bool UxAdsDelegate::isBannerAdsLoaded() { return askAds("isBannerAdsLoaded"); }
bool UxAdsDelegate::isInterstitialAdsLoaded() { return askAds("isInterstitialAdsLoaded"); }
bool UxAdsDelegate::isRewardAdsLoaded() { return askAds("isRewardAdsLoaded"); }
void UxAdsDelegate::showBannerAds(bool show) { callAds("showBannerAds", java_sig::kVoidBool, {engine::JavaValue(show)}); }
void UxAdsDelegate::showInterstitialAds() { callAds("showInterstitialAds"); }
void UxAdsDelegate::showRewardAds(bool flag) { callAds("showRewardAds", java_sig::kVoidBool, {engine::JavaValue(flag)}); }
void UxAdsDelegate::setTestMode(bool on) { callAds("setTestMode", java_sig::kVoidBool, {engine::JavaValue(on)}); }

void UxAdsDelegate::clearAllBannerAdCallbacks()
{
    m_bannerShowed = nullptr;
}

void UxAdsDelegate::setInterstitialClosedCallback(Callback cb, engine::Node* screen)
{
    m_interstitialClosed = std::move(cb);
    // Starting the new watch drops the old one without running its onLeave, so the callback stored
    // just above is not cleared by the previous screen. With a null screen nothing is watched and
    // the slot stays filled until it is replaced or cleared.
    m_interstitialClosedWatch.watch(screen, [this] { m_interstitialClosed = nullptr; });
}

void UxAdsDelegate::clearAllInterstitialAdCallbacks()
{
    // Ends the frame check and releases the retained screen; without this the screen would be kept
    // alive for a slot that is empty.
    m_interstitialClosedWatch.cancel();
    m_interstitialLoaded = nullptr;
    m_interstitialSpare = nullptr;
    m_interstitialClicked = nullptr;
    m_interstitialClosed = nullptr;
}

void UxAdsDelegate::clearAllRewardAdCallbacks()
{
    m_rewardLoaded = nullptr;
    m_rewardSpare = nullptr;
    m_rewardClicked = nullptr;
    m_rewarded = nullptr;
    m_rewardCanceled = nullptr;
}

void UxAdsDelegate::clearAllAdCallbacks()
{
    // The slot for the completed initialisation is not among those cleared, so its report still
    // gets through afterwards.
    clearAllBannerAdCallbacks();
    clearAllInterstitialAdCallbacks();
    clearAllRewardAdCallbacks();
}

void UxAdsDelegate::onInitAdsCompleted(int, const std::string&)
{
    runOnce(m_initCompleted);
}

void UxAdsDelegate::onInterstitialAdsLoaded()
{
    runOnce(m_interstitialLoaded);
}

void UxAdsDelegate::onInterstitialAdsClicked()
{
    runOnce(m_interstitialClicked);
}

void UxAdsDelegate::onInterstitialAdsClosed(int, const std::string&)
{
    // The screen may have left since the last frame's check, for example when the report arrives
    // before the scheduler has run again. Checking here empties the slot in time.
    if (m_interstitialClosedWatch.checkNow())
        return;  // the screen that filled the slot has left
    // A copy: the callable may replace or clear the slot while it runs.
    Callback callable = m_interstitialClosed;
    if (callable)
        callable();
}

void UxAdsDelegate::onRewardAdsLoaded()
{
    runOnce(m_rewardLoaded);
}

void UxAdsDelegate::onRewardAdsClicked()
{
    runOnce(m_rewardClicked);
}

void UxAdsDelegate::onRewardAdsClosed(int code, const std::string&)
{
    // Code 0 means the reward was earned. Any other code, such as 1, runs the canceled slot and
    // leaves the rewarded one untouched.
    if (code == 0) {
        // Dropped without being run, and before the rewarded callback, so that a canceled callback
        // set there for the next ad is kept.
        m_rewardCanceled = nullptr;
        runOnce(m_rewarded);
    } else {
        runOnce(m_rewardCanceled);
    }
}

void UxAdsDelegate::onAdsClicked(const std::string&) {}

void UxAdsDelegate::onBannerAdsShowed() {}

void UxAdsDelegate::onRewardAdsChangeState() {}
