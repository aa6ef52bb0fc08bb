#include "platform/CAdsDelegate.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "platform/JavaClasses.h"
#include "platform/JavaStaticCall.h"

const char* const CAdsDelegate::kTestShowedTimerKey = "test_rewarded_showed";

namespace {

// A copy runs, so the slot may be changed from inside the callable.
void runKept(const CAdsDelegate::Callback& slot)
{
    CAdsDelegate::Callback copy = slot;
    if (copy)
        copy();
}

}  // namespace

CAdsDelegate* CAdsDelegate::getInstance()
{
    static CAdsDelegate instance;
    return &instance;
}

CAdsDelegate::CAdsDelegate() : m_javaClassPath(java_classes::kRewardedAdsLibrary) {}

void CAdsDelegate::startLoadAds() { java_call::callVoid(m_javaClassPath, "startLoadAds", java_sig::kVoidVoid); }
void CAdsDelegate::requestAds() { java_call::callVoid(m_javaClassPath, "requestAds", java_sig::kVoidVoid); }
bool CAdsDelegate::isRewardedAdLoaded() { return java_call::callBool(m_javaClassPath, "isRewardedAdLoaded", java_sig::kBoolVoid); }
// The method is found by its name string, so this spelling has to match the Java side exactly.
void CAdsDelegate::showReardedAd() { java_call::callVoid(m_javaClassPath, "showReardedAd", java_sig::kVoidVoid); }

void CAdsDelegate::showInterstitialAd()
{
    // Without a director there is no scheduler and so no timer to cancel. Key and target together
    // must match those used when scheduling.
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unschedule(kTestShowedTimerKey, this);
}

void CAdsDelegate::cleanRewardedCallbacks()
{
    m_loaded = nullptr;
    m_viewed = nullptr;
    m_clicked = nullptr;
    m_canceled = nullptr;
}

void CAdsDelegate::onNativeRewardedAdLoaded() { runKept(m_loaded); }
void CAdsDelegate::onRewardedAdViewed() { runKept(m_viewed); }
void CAdsDelegate::onRewardedAdClicked() { runKept(m_clicked); }
void CAdsDelegate::onRewardedAdCanceled() { runKept(m_canceled); }

void CAdsDelegate::onTestRewardedAdLoaded(float)
{
    // Set before the callback runs, so a callback that reads getIsLoaded() sees true.
    // isRewardedAdLoaded() asks Java and ignores this flag.
    m_isLoaded = true;
    runKept(m_loaded);
}

void CAdsDelegate::onTestRewardedAdShowed(float) { runKept(m_viewed); }
void CAdsDelegate::onTestRewardedAdCanceled(float) { runKept(m_canceled); }
