package com.ombrelune.game;

import com.ombrelune.test.Calls;

/** Stand-in for the ad network's consent state. */
public final class AdmobConsentLibrary {
    private AdmobConsentLibrary() {}

    public static boolean isConsentInfoReceived() { Calls.record("AdmobConsentLibrary", "isConsentInfoReceived"); return true; }
    public static boolean isLocationInEeaOrUnknown() { Calls.record("AdmobConsentLibrary", "isLocationInEeaOrUnknown"); return true; }
}
