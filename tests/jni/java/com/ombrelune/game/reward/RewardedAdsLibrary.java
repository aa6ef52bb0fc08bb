package com.ombrelune.game.reward;

import com.ombrelune.test.Calls;

/** Stand-in for the app's older rewarded-video library. */
public final class RewardedAdsLibrary {
    private RewardedAdsLibrary() {}

    private static void rec(String method) { Calls.record("RewardedAdsLibrary", method); }

    public static void startLoadAds() { rec("startLoadAds"); }
    public static void requestAds() { rec("requestAds"); }
    public static boolean isRewardedAdLoaded() { rec("isRewardedAdLoaded"); return true; }
    public static void showReardedAd() { rec("showReardedAd"); }

    public static native void onNativeRewardedAdLoaded();
    public static native void onRewardedAdViewed();
    public static native void onRewardedAdClicked();
    public static native void onRewardedAdCanceled();
}
