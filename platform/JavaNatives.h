#pragma once

#include <string>

// The native handlers of the callbacks the app's Java side makes. The exported JNI functions
// (platform/jni/, one file per Java class) convert their arguments and call these; on the desktop
// and in tests the same handlers are reached through engine::JavaNativeRegistry (registerAll).
// Each handler makes sure its delegate exists, so an early report is not lost, and records its
// arrival in the registry's trace.
class JavaNatives {
public:
    // Registers every handler below under its Java class path, name and descriptor.
    static void registerAll();

    // AdsJniHelper: handed to the game through JavaCallFuncMgr::pushOprate.
    static void AdsJniHelper_onInitAdsCompleted(int code, const std::string& message);
    static void AdsJniHelper_onInterstitialAdsLoaded();
    static void AdsJniHelper_onInterstitialAdsClicked();
    static void AdsJniHelper_onInterstitialAdsClosed(int code, const std::string& message);
    static void AdsJniHelper_onRewardAdsLoaded();
    static void AdsJniHelper_onRewardAdsClicked();
    static void AdsJniHelper_onRewardAdsClosed(int code, const std::string& message);
    static void AdsJniHelper_onAdsClicked(const std::string& text);
    static void AdsJniHelper_onBannerAdsShowed();
    static void AdsJniHelper_onRewardAdsChangeState();

    // RewardedAdsLibrary: run directly.
    static void RewardedAdsLibrary_onNativeRewardedAdLoaded();
    static void RewardedAdsLibrary_onRewardedAdViewed();
    static void RewardedAdsLibrary_onRewardedAdClicked();
    static void RewardedAdsLibrary_onRewardedAdCanceled();

    // AdmobNativeUtils (the class in the reward sub-package): run directly.
    static void AdmobNativeUtils_onBannerHeightMeasured();

    // FunctionLibrary: run directly; the interstitial report waits 0.5 s on the engine timer.
    static void FunctionLibrary_onVedioAdEnd();
    static void FunctionLibrary_onInterstitialClosed();

    // SoundNotePlayer: the samples are loaded.
    static void SoundNotePlayer_onPreloadCompleted();
};
