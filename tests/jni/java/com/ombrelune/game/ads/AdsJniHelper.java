package com.ombrelune.game.ads;

import com.ombrelune.test.Calls;

/** Stand-in for the app's AdsJniHelper: outbound methods record, natives are the game's callbacks. */
public final class AdsJniHelper {
    private AdsJniHelper() {}

    public static boolean rewardLoaded = true;

    private static void rec(String method, Object... args) { Calls.record("AdsJniHelper", method, args); }

    public static void initAds() { rec("initAds"); }
    public static void loadBannerAds() { rec("loadBannerAds"); }
    public static void loadInterstitialAds() { rec("loadInterstitialAds"); }
    public static void loadRewardAds() { rec("loadRewardAds"); }
    public static boolean isBannerAdsLoaded() { rec("isBannerAdsLoaded"); return false; }
    public static boolean isInterstitialAdsLoaded() { rec("isInterstitialAdsLoaded"); return true; }
    public static boolean isRewardAdsLoaded() { rec("isRewardAdsLoaded"); return rewardLoaded; }
    public static void showBannerAds(boolean show) { rec("showBannerAds", show); }
    public static void showInterstitialAds() { rec("showInterstitialAds"); }
    public static void showRewardAds(boolean flag) { rec("showRewardAds", flag); }
    public static void setTestMode(boolean on) { rec("setTestMode", on); }

    public static native void onInitAdsCompleted(int code, String message);
    public static native void onInterstitialAdsLoaded();
    public static native void onInterstitialAdsClicked();
    public static native void onInterstitialAdsClosed(int code, String message);
    public static native void onRewardAdsLoaded();
    public static native void onRewardAdsClicked();
    public static native void onRewardAdsClosed(int code, String message);
    public static native void onAdsClicked(String text);
    public static native void onBannerAdsShowed();
    public static native void onRewardAdsChangeState();
}
