package com.ombrelune.game.reward;

/** The class that declares the native-banner callback; the outbound calls go to the root package's class. */
public final class AdmobNativeUtils {
    private AdmobNativeUtils() {}

    public static native void onBannerHeightMeasured();
}
