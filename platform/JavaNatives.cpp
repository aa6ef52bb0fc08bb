/*
 * Takes reports from the Java side, records each in the registry's trace and then passes it to the
 * delegate that deals with it. The ad helper's reports, except onRewardAdsChangeState, go through
 * JavaCallFuncMgr, which may hold them until the app is back in the foreground; the others call
 * their target straight away. registerAll binds the same handlers to class path, method name and
 * descriptor. Those three strings stand both in a handler's trace call and in registerAll, so a
 * change to one has to be made in the other.
 */
#include "platform/JavaNatives.h"

#include "engine/java/JavaNativeRegistry.h"
#include "platform/CAdsDelegate.h"
#include "platform/CPlatformDelegate.h"
#include "platform/JavaCallFuncMgr.h"
#include "platform/JavaClasses.h"
#include "platform/NativeAdsDelegate.h"
#include "platform/SoundNotePlayer.h"
#include "platform/UxAdsDelegate.h"

using engine::JavaArgs;
using engine::JavaValue;

namespace {

// Takes args by value so that they can be moved on to the registry; handlers without arguments
// leave the default empty list.
void trace(const char* classPath, const char* method, const char* signature, JavaArgs args = {})
{
    engine::JavaNativeRegistry::getInstance().trace(classPath, method, signature, std::move(args));
}

// Fixes the class path to the ad helper. The descriptor defaults to ()V, so a report with
// arguments must pass its own descriptor along with them.
void traceAds(const char* method, const char* signature = java_sig::kVoidVoid, JavaArgs args = {})
{
    trace(java_classes::kAdsJniHelper, method, signature, std::move(args));
}

// Ad reports reach UxAdsDelegate through the hand-over point, which queues them while the app is
// in the background. The delegate is fetched when the work runs, after it has been made to exist.
void handOver(void (*work)(UxAdsDelegate*))
{
    UxAdsDelegate::getInstance();
    // work is a plain function pointer, so only lambdas without captures fit here. Reports that
    // carry a code or a text build their own closure instead.
    JavaCallFuncMgr::getInstance()->pushOprate([work] { work(UxAdsDelegate::getInstance()); });
}

}  // namespace

void JavaNatives::AdsJniHelper_onInitAdsCompleted(int code, const std::string& message)
{
    // Traced before the hand-over, so the trace shows the arrival even when the work has to wait
    // in the queue.
    traceAds("onInitAdsCompleted", java_sig::kVoidIntString, {JavaValue(int32_t{code}), JavaValue(message)});
    UxAdsDelegate::getInstance();
    // code and message are captured by value: a queued entry runs long after this call has
    // returned, when the reference may no longer be valid.
    JavaCallFuncMgr::getInstance()->pushOprate(
        [code, message] { UxAdsDelegate::getInstance()->onInitAdsCompleted(code, message); });
}

void JavaNatives::AdsJniHelper_onInterstitialAdsLoaded()
{
    traceAds("onInterstitialAdsLoaded");
    handOver([](UxAdsDelegate* ads) { ads->onInterstitialAdsLoaded(); });
}

void JavaNatives::AdsJniHelper_onInterstitialAdsClicked()
{
    traceAds("onInterstitialAdsClicked");
    handOver([](UxAdsDelegate* ads) { ads->onInterstitialAdsClicked(); });
}

void JavaNatives::AdsJniHelper_onInterstitialAdsClosed(int code, const std::string& message)
{
    traceAds("onInterstitialAdsClosed", java_sig::kVoidIntString, {JavaValue(int32_t{code}), JavaValue(message)});
    UxAdsDelegate::getInstance();
    // The delegate is looked up again inside the closure, so if it was replaced while the entry
    // waited, the new one gets the report.
    JavaCallFuncMgr::getInstance()->pushOprate(
        [code, message] { UxAdsDelegate::getInstance()->onInterstitialAdsClosed(code, message); });
}

void JavaNatives::AdsJniHelper_onRewardAdsLoaded()
{
    traceAds("onRewardAdsLoaded");
    handOver([](UxAdsDelegate* ads) { ads->onRewardAdsLoaded(); });
}

void JavaNatives::AdsJniHelper_onRewardAdsClicked()
{
    traceAds("onRewardAdsClicked");
    handOver([](UxAdsDelegate* ads) { ads->onRewardAdsClicked(); });
}

void JavaNatives::AdsJniHelper_onRewardAdsClosed(int code, const std::string& message)
{
    traceAds("onRewardAdsClosed", java_sig::kVoidIntString, {JavaValue(int32_t{code}), JavaValue(message)});
    UxAdsDelegate::getInstance();
    // The code must arrive unchanged, because the delegate chooses by it: 0 runs the rewarded
    // slot, any other value the canceled one.
    JavaCallFuncMgr::getInstance()->pushOprate(
        [code, message] { UxAdsDelegate::getInstance()->onRewardAdsClosed(code, message); });
}

void JavaNatives::AdsJniHelper_onAdsClicked(const std::string& text)
{
    traceAds("onAdsClicked", java_sig::kVoidString, {JavaValue(text)});
    UxAdsDelegate::getInstance();
    // The work is empty and the text goes no further than the trace. In the background the entry
    // still takes a place in the queue and one 0.1 s tick of the replay.
    JavaCallFuncMgr::getInstance()->pushOprate([] {});
}

void JavaNatives::AdsJniHelper_onBannerAdsShowed()
{
    traceAds("onBannerAdsShowed");
    UxAdsDelegate::getInstance();
    // Empty work again, queued like the other reports so that it keeps its place in their order.
    JavaCallFuncMgr::getInstance()->pushOprate([] {});
}

void JavaNatives::AdsJniHelper_onRewardAdsChangeState()
{
    traceAds("onRewardAdsChangeState");
    // Bypasses the queue and so runs at once even in the background; the delegate's handler has an
    // empty body.
    UxAdsDelegate::getInstance()->onRewardAdsChangeState();
}

void JavaNatives::RewardedAdsLibrary_onNativeRewardedAdLoaded()
{
    trace(java_classes::kRewardedAdsLibrary, "onNativeRewardedAdLoaded", java_sig::kVoidVoid);
    // This group calls CAdsDelegate within the Java callback itself, without looking at the
    // background state here.
    CAdsDelegate::getInstance()->onNativeRewardedAdLoaded();
}

void JavaNatives::RewardedAdsLibrary_onRewardedAdViewed()
{
    trace(java_classes::kRewardedAdsLibrary, "onRewardedAdViewed", java_sig::kVoidVoid);
    CAdsDelegate::getInstance()->onRewardedAdViewed();
}

void JavaNatives::RewardedAdsLibrary_onRewardedAdClicked()
{
    trace(java_classes::kRewardedAdsLibrary, "onRewardedAdClicked", java_sig::kVoidVoid);
    CAdsDelegate::getInstance()->onRewardedAdClicked();
}

void JavaNatives::RewardedAdsLibrary_onRewardedAdCanceled()
{
    trace(java_classes::kRewardedAdsLibrary, "onRewardedAdCanceled", java_sig::kVoidVoid);
    CAdsDelegate::getInstance()->onRewardedAdCanceled();
}

void JavaNatives::AdmobNativeUtils_onBannerHeightMeasured()
{
    trace(java_classes::kAdmobNativeUtilsCallbacks, "onBannerHeightMeasured", java_sig::kVoidVoid);
    // The report carries no height; a callback that needs the value can ask for it with
    // getBannerHeight().
    NativeAdsDelegate::getInstance()->onBannerHeightMeasured();
}

void JavaNatives::FunctionLibrary_onVedioAdEnd()
{
    trace(java_classes::kFunctionLibrary, "onVedioAdEnd", java_sig::kVoidVoid);
    CPlatformDelegate::getInstance()->doVedioPlayCallBack();
}

void JavaNatives::FunctionLibrary_onInterstitialClosed()
{
    trace(java_classes::kFunctionLibrary, "onInterstitialClosed", java_sig::kVoidVoid);
    CPlatformDelegate::getInstance()->onFullAdClose();
}

void JavaNatives::SoundNotePlayer_onPreloadCompleted()
{
    trace(java_classes::kSoundNotePlayer, "onPreloadCompleted", java_sig::kVoidVoid);
    // A static entry that creates the player if needed, so a report that comes before the first
    // getInstance() still marks the samples loaded.
    SoundNotePlayer::onPreloadCompleted();
}

void JavaNatives::registerAll()
{
    engine::JavaNativeRegistry& natives = engine::JavaNativeRegistry::getInstance();
    using java_classes::kAdsJniHelper;
    using java_sig::kVoidIntString;
    using java_sig::kVoidVoid;
    // Registers a handler without arguments. The outer lambda uses natives by reference only
    // during registration; the stored inner one holds just the function pointer, so it stays valid
    // after registerAll returns.
    auto none = [&natives](const char* classPath, const char* method, void (*handler)()) {
        natives.add(classPath, method, kVoidVoid, [handler](const JavaArgs&) { handler(); });
    };
    // Registers an ad helper report with a code and a text. The indexes follow the descriptor
    // (ILjava/lang/String;)V: arguments 0 and "ok" reach the handler as code 0 and message "ok".
    auto codeAndText = [&natives](const char* method, void (*handler)(int, const std::string&)) {
        natives.add(kAdsJniHelper, method, kVoidIntString,
                    [handler](const JavaArgs& args) { handler(args[0].asInt(), args[1].asString()); });
    };

    codeAndText("onInitAdsCompleted", &AdsJniHelper_onInitAdsCompleted);
    none(kAdsJniHelper, "onInterstitialAdsLoaded", &AdsJniHelper_onInterstitialAdsLoaded);
    none(kAdsJniHelper, "onInterstitialAdsClicked", &AdsJniHelper_onInterstitialAdsClicked);
    codeAndText("onInterstitialAdsClosed", &AdsJniHelper_onInterstitialAdsClosed);
    none(kAdsJniHelper, "onRewardAdsLoaded", &AdsJniHelper_onRewardAdsLoaded);
    none(kAdsJniHelper, "onRewardAdsClicked", &AdsJniHelper_onRewardAdsClicked);
    codeAndText("onRewardAdsClosed", &AdsJniHelper_onRewardAdsClosed);
    // The only report with a single string, so it is added directly instead of through a helper.
    natives.add(kAdsJniHelper, "onAdsClicked", java_sig::kVoidString,
                [](const JavaArgs& args) { AdsJniHelper_onAdsClicked(args[0].asString()); });
    none(kAdsJniHelper, "onBannerAdsShowed", &AdsJniHelper_onBannerAdsShowed);
    none(kAdsJniHelper, "onRewardAdsChangeState", &AdsJniHelper_onRewardAdsChangeState);

    none(java_classes::kRewardedAdsLibrary, "onNativeRewardedAdLoaded", &RewardedAdsLibrary_onNativeRewardedAdLoaded);
    none(java_classes::kRewardedAdsLibrary, "onRewardedAdViewed", &RewardedAdsLibrary_onRewardedAdViewed);
    none(java_classes::kRewardedAdsLibrary, "onRewardedAdClicked", &RewardedAdsLibrary_onRewardedAdClicked);
    none(java_classes::kRewardedAdsLibrary, "onRewardedAdCanceled", &RewardedAdsLibrary_onRewardedAdCanceled);
    // Uses the callback path, not the kAdmobNativeUtils path of the outbound calls in
    // NativeAdsDelegate; the two constants are not interchangeable.
    none(java_classes::kAdmobNativeUtilsCallbacks, "onBannerHeightMeasured", &AdmobNativeUtils_onBannerHeightMeasured);
    // The odd spelling is part of the key and has to stay the same as in the trace call and on the
    // Java side.
    none(java_classes::kFunctionLibrary, "onVedioAdEnd", &FunctionLibrary_onVedioAdEnd);
    none(java_classes::kFunctionLibrary, "onInterstitialClosed", &FunctionLibrary_onInterstitialClosed);
    none(java_classes::kSoundNotePlayer, "onPreloadCompleted", &SoundNotePlayer_onPreloadCompleted);
}
