package com.ombrelune.game;

import com.ombrelune.test.Calls;

/**
 * Stand-in for the app's FunctionLibrary with the same static methods and descriptors. Every
 * method records its arguments; queries answer fixed values the test knows.
 */
public final class FunctionLibrary {
    private FunctionLibrary() {}

    private static void rec(String method, Object... args) { Calls.record("FunctionLibrary", method, args); }

    public static void doEventByName(String name) { rec("doEventByName", name); }
    public static void doEventVaule(String name, int value) { rec("doEventVaule", name, value); }
    public static void doEventPageStart(String name) { rec("doEventPageStart", name); }
    public static void doEventPageEnd(String name) { rec("doEventPageEnd", name); }
    public static void setPlayerLevel(int level) { rec("setPlayerLevel", level); }
    public static void crashlyticsLog(String text) { rec("crashlyticsLog", text); }
    public static void alert(String text) { rec("alert", text); }
    public static void doRate() { rec("doRate"); }
    public static void doOpenStoreUrl(String id) { rec("doOpenStoreUrl", id); }
    public static void doOpenStoreUrlForMarlune(String id) { rec("doOpenStoreUrlForMarlune", id); }
    public static void doListDeveloperApps(String name) { rec("doListDeveloperApps", name); }
    public static void doSendEmail() { rec("doSendEmail"); }
    public static void openWebUrl(String address) { rec("openWebUrl", address); }
    public static void doShareText(String text) { rec("doShareText", text); }
    public static void doShareImage(String a, String b, String c) { rec("doShareImage", a, b, c); }
    public static boolean copyToPhoto(String path, String name) { rec("copyToPhoto", path, name); return !path.isEmpty(); }
    public static void doShake(int value) { rec("doShake", value); }
    public static void vibrate(int duration) { rec("vibrate", duration); }
    public static void cancelVibrate() { rec("cancelVibrate"); }
    public static String getCurVersionName() { rec("getCurVersionName"); return "2.3.1 β"; }
    public static int getCurVersionCode() { rec("getCurVersionCode"); return 412; }
    /** A null answer, which the native side must read as "". */
    public static String GetReleaseVersion() { rec("GetReleaseVersion"); return null; }
    public static String GetDeviceIdentify() { rec("GetDeviceIdentify"); return "device-7"; }
    public static String GetOnlineParam(String key) { rec("GetOnlineParam", key); return "param:" + key; }
    public static String GetInstallApps() { rec("GetInstallApps"); return "a.b.cX;One,d.e.fY;Two,plain"; }
    public static String getTotalMemory() { rec("getTotalMemory"); return "3.8 GB"; }
    public static String getMemoryFree() { rec("getMemoryFree"); return "1.2 GB"; }
    public static String getInternalToatalSpace() { rec("getInternalToatalSpace"); return "64 GB"; }
    public static void showAppWall() { rec("showAppWall"); }
    public static void startLoadAds() { rec("startLoadAds"); }
    public static void doShowFullAd() { rec("doShowFullAd"); }
    public static void doRequestFullAd() { rec("doRequestFullAd"); }
    public static boolean isFullAdFinished() { rec("isFullAdFinished"); return true; }
    public static boolean canShowVedioAd() { rec("canShowVedioAd"); return true; }
    public static void doShowVedioAd() { rec("doShowVedioAd"); }
    public static void setBannerVisible(boolean on) { rec("setBannerVisible", on); }
    public static void setHalfBannerAdVisiable(boolean on) { rec("setHalfBannerAdVisiable", on); }
    public static void setBannerIsTop(boolean on) { rec("setBannerIsTop", on); }
    public static float getBannerHeight() { rec("getBannerHeight"); return 50.5f; }
    public static void setHorizontalAlignment(int alignment) { rec("setHorizontalAlignment", alignment); }

    /** Not part of the app's class: lets the test see what a throwing Java method does to a call. */
    public static String throwingQuery() { rec("throwingQuery"); throw new IllegalStateException("thrown on purpose"); }

    public static native void onVedioAdEnd();
    public static native void onInterstitialClosed();
}
