package com.ombrelune.game;

import com.ombrelune.test.Calls;

/** Stand-in for the app's native-banner helper. */
public final class AdmobNativeUtils {
    private AdmobNativeUtils() {}

    private static void rec(String method, Object... args) { Calls.record("AdmobNativeUtils", method, args); }

    public static void setVerticalGravity(int gravity) { rec("setVerticalGravity", gravity); }
    public static void showBanner(boolean flag) { rec("showBanner", flag); }
    public static void hideBanner() { rec("hideBanner"); }
    public static float getBannerHeight() { rec("getBannerHeight"); return 96.0f; }
}
