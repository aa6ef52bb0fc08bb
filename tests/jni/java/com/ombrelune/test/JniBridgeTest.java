package com.ombrelune.test;

import com.ombrelune.game.FunctionLibrary;
import com.ombrelune.game.SoundNotePlayer;
import com.ombrelune.game.ads.AdsJniHelper;
import com.ombrelune.game.reward.AdmobNativeUtils;
import com.ombrelune.game.reward.RewardedAdsLibrary;
import java.util.Arrays;
import java.util.List;

/**
 * Drives the game's Java bridge inside a real JVM: the library is loaded the way the app loads it,
 * outbound calls of every shape reach the stand-in classes, and every exported callback is
 * resolved by the JVM under its JNI name and reaches its native handler. Exit status 1 on any
 * failure.
 */
public final class JniBridgeTest {
    private static int failures = 0;
    private static int checks = 0;

    private static void expect(Object expected, Object actual, String what) {
        checks++;
        if (!expected.equals(actual)) {
            failures++;
            System.err.println("FAIL " + what + "\n  expected: " + expected + "\n  actual:   " + actual);
        }
    }

    private static String shape(String shape, String method, String a, String b, String c, boolean flag, int value) {
        return NativeProbe.shape(shape, method, a, b, c, flag, value);
    }

    private static void outboundShapes() {
        String[][] cases = {
            // shape, method, a, b, c, flag, value, answer, call the Java side received
            {"VoidVoid", "doRate", "", "", "", "false", "0", "void", "FunctionLibrary.doRate()"},
            {"BoolVoid", "isFullAdFinished", "", "", "", "false", "0", "true", "FunctionLibrary.isFullAdFinished()"},
            {"IntVoid", "getCurVersionCode", "", "", "", "false", "0", "412", "FunctionLibrary.getCurVersionCode()"},
            {"FloatVoid", "getBannerHeight", "", "", "", "false", "0", "50.5", "FunctionLibrary.getBannerHeight()"},
            {"StringVoid", "getCurVersionName", "", "", "", "false", "0", "\"2.3.1 β\"", "FunctionLibrary.getCurVersionName()"},
            {"StringVoid", "GetReleaseVersion", "", "", "", "false", "0", "\"\"", "FunctionLibrary.GetReleaseVersion()"},
            {"VoidString", "doShareText", "Ombrelune ♪ 日本 🎹", "", "", "false", "0", "void",
             "FunctionLibrary.doShareText(Ombrelune ♪ 日本 🎹)"},
            {"VoidBool", "setBannerVisible", "", "", "", "false", "0", "void", "FunctionLibrary.setBannerVisible(false)"},
            {"VoidBool", "setBannerIsTop", "", "", "", "true", "0", "void", "FunctionLibrary.setBannerIsTop(true)"},
            {"VoidInt", "vibrate", "", "", "", "false", "-40", "void", "FunctionLibrary.vibrate(-40)"},
            {"VoidStringInt", "doEventVaule", "level_é", "", "", "false", "2147483647", "void",
             "FunctionLibrary.doEventVaule(level_é, 2147483647)"},
            {"VoidString3", "doShareImage", "first", "", "ç/😀", "false", "0", "void",
             "FunctionLibrary.doShareImage(first, , ç/😀)"},
            {"StringString", "GetOnlineParam", "ключ", "", "", "false", "0", "\"param:ключ\"",
             "FunctionLibrary.GetOnlineParam(ключ)"},
            {"BoolString2", "copyToPhoto", "/sdcard/p.png", "p", "", "false", "0", "true",
             "FunctionLibrary.copyToPhoto(/sdcard/p.png, p)"},
            {"BoolString2", "copyToPhoto", "", "p", "", "false", "0", "false", "FunctionLibrary.copyToPhoto(, p)"},
        };
        for (String[] c : cases) {
            String answer = shape(c[0], c[1], c[2], c[3], c[4], Boolean.parseBoolean(c[5]), Integer.parseInt(c[6]));
            expect(c[7], answer, c[0] + " " + c[1] + " answer");
            expect(List.of(c[8]), Calls.take(), c[0] + " " + c[1] + " received");
        }
        expect(List.of(), Arrays.asList(NativeProbe.takeAlerts()), "no alert for methods that exist");

        // A Java exception is cleared at the bridge: the caller gets the neutral answer and the next
        // call works (no JNI call may be made while an exception is pending).
        expect("\"\"", shape("StringVoid", "throwingQuery", "", "", "", false, 0), "a throwing method's answer");
        expect("412", shape("IntVoid", "getCurVersionCode", "", "", "", false, 0), "the call after it");
        expect(List.of("FunctionLibrary.throwingQuery()", "FunctionLibrary.getCurVersionCode()"), Calls.take(),
               "both calls reached Java");

        NativeProbe.callFromNewThread("doEventByName", "from a native thread");
        expect(List.of("FunctionLibrary.doEventByName(from a native thread)"), Calls.take(), "call from a new thread");
    }

    private static void missingMethods() {
        String[][] cases = {
            {"VoidVoid", "void"}, {"BoolVoid", "false"}, {"IntVoid", "0"}, {"FloatVoid", "0"},
            {"StringVoid", "\"\""}, {"VoidString", "void"}, {"VoidBool", "void"}, {"VoidInt", "void"},
            {"VoidStringInt", "void"}, {"VoidString3", "void"}, {"StringString", "\"\""}, {"BoolString2", "false"},
        };
        for (String[] c : cases) {
            expect(c[1], shape(c[0], "noSuchMethod", "a", "b", "c", true, 1), c[0] + " on a missing method");
        }
        // An existing name with another descriptor is missing too.
        expect("false", shape("BoolVoid", "doRate", "", "", "", false, 0), "doRate looked up as ()Z");
        shape("VoidInt", "doEventByName", "", "", "", false, 5);
        expect(List.of(), Calls.take(), "nothing reached the Java side");
        // Only the two int-taking shapes raise the alert, titled with the method.
        expect(List.of("noSuchMethod|function not exist!", "noSuchMethod|function not exist!",
                       "doEventByName|function not exist!"),
               Arrays.asList(NativeProbe.takeAlerts()), "alerts of the int-taking shapes");
    }

    private static void delegateClassPaths() {
        String[][] cases = {
            {"ux.isRewardAdsLoaded", "true", "AdsJniHelper.isRewardAdsLoaded()"},
            {"ux.showBannerAds", "void", "AdsJniHelper.showBannerAds(true)"},
            {"ux.showRewardAds", "void", "AdsJniHelper.showRewardAds(false)"},
            {"cads.isRewardedAdLoaded", "true", "RewardedAdsLibrary.isRewardedAdLoaded()"},
            {"native.getBannerHeight", "96", "AdmobNativeUtils.getBannerHeight()"},
            {"native.setVerticalGravity", "void", "AdmobNativeUtils.setVerticalGravity(80)"},
            {"gdpr.isAdmobConstentInfoReceived", "true", "AdmobConsentLibrary.isConsentInfoReceived()"},
            {"gdpr.getCurrentContryCode", "\"de\"", "EngineHelper.getCurrentCountry()"},
            {"notes.startPreload", "void", "SoundNotePlayer.startPreload()"},
            {"platform.getInstalledGames", "\"a.b.c,d.e.f\"", "FunctionLibrary.GetInstallApps()"},
        };
        for (String[] c : cases) {
            expect(c[1], NativeProbe.run(c[0]), c[0] + " answer");
            expect(List.of(c[2]), Calls.take(), c[0] + " received");
        }
    }

    private static void inboundCallbacks() {
        NativeProbe.takeInbound();
        NativeProbe.armSlots();
        String text = "héllo ✓ 日本語 🎹";
        AdsJniHelper.onInitAdsCompleted(3, text);
        AdsJniHelper.onInterstitialAdsLoaded();
        AdsJniHelper.onInterstitialAdsClicked();
        AdsJniHelper.onInterstitialAdsClosed(-1, "");
        AdsJniHelper.onInterstitialAdsClosed(2, null);
        AdsJniHelper.onRewardAdsLoaded();
        AdsJniHelper.onRewardAdsClicked();
        AdsJniHelper.onRewardAdsClosed(0, text);
        AdsJniHelper.onAdsClicked(text);
        AdsJniHelper.onBannerAdsShowed();
        AdsJniHelper.onRewardAdsChangeState();
        RewardedAdsLibrary.onNativeRewardedAdLoaded();
        RewardedAdsLibrary.onRewardedAdViewed();
        RewardedAdsLibrary.onRewardedAdClicked();
        RewardedAdsLibrary.onRewardedAdCanceled();
        AdmobNativeUtils.onBannerHeightMeasured();
        FunctionLibrary.onVedioAdEnd();
        SoundNotePlayer.onPreloadCompleted();
        FunctionLibrary.onInterstitialClosed();

        String ads = "com/ombrelune/game/ads/AdsJniHelper.";
        String reward = "com/ombrelune/game/reward/";
        String game = "com/ombrelune/game/";
        expect(List.of(
                   ads + "onInitAdsCompleted(ILjava/lang/String;)V (3, \"" + text + "\")",
                   ads + "onInterstitialAdsLoaded()V ()",
                   ads + "onInterstitialAdsClicked()V ()",
                   ads + "onInterstitialAdsClosed(ILjava/lang/String;)V (-1, \"\")",
                   ads + "onInterstitialAdsClosed(ILjava/lang/String;)V (2, \"\")",
                   ads + "onRewardAdsLoaded()V ()",
                   ads + "onRewardAdsClicked()V ()",
                   ads + "onRewardAdsClosed(ILjava/lang/String;)V (0, \"" + text + "\")",
                   ads + "onAdsClicked(Ljava/lang/String;)V (\"" + text + "\")",
                   ads + "onBannerAdsShowed()V ()",
                   ads + "onRewardAdsChangeState()V ()",
                   reward + "RewardedAdsLibrary.onNativeRewardedAdLoaded()V ()",
                   reward + "RewardedAdsLibrary.onRewardedAdViewed()V ()",
                   reward + "RewardedAdsLibrary.onRewardedAdClicked()V ()",
                   reward + "RewardedAdsLibrary.onRewardedAdCanceled()V ()",
                   reward + "AdmobNativeUtils.onBannerHeightMeasured()V ()",
                   game + "FunctionLibrary.onVedioAdEnd()V ()",
                   game + "SoundNotePlayer.onPreloadCompleted()V ()",
                   game + "FunctionLibrary.onInterstitialClosed()V ()"),
               Arrays.asList(NativeProbe.takeInbound()), "inbound calls with their arguments");

        // What the handlers did: the ad reports ran at once (the app is in the foreground), the
        // interstitial-closed slot is kept and ran twice, the rewarded outcome ran and not the
        // cancelled one, the older bridges ran their slots directly.
        expect(List.of("initCompleted", "interstitialLoaded", "interstitialClicked", "interstitialClosed",
                       "interstitialClosed", "rewardLoaded", "rewardClicked", "rewarded", "cads.loaded",
                       "cads.viewed", "cads.clicked", "cads.canceled", "bannerHeightMeasured", "videoPlayEnd"),
               Arrays.asList(NativeProbe.takeSlotRuns()), "slots the callbacks ran");

        // The full-ad report and the samples' "preload" notification wait 0.5 s on the engine clock.
        NativeProbe.stepFrames(29);
        expect(List.of(), Arrays.asList(NativeProbe.takeSlotRuns()), "nothing before 0.5 s");
        NativeProbe.stepFrames(2);
        // Both timers were armed in the order of the reports.
        expect(List.of("preload", "fullAdClosed"), Arrays.asList(NativeProbe.takeSlotRuns()), "after 0.5 s");
        expect("true", NativeProbe.run("notes.getIsNotesPreloaded"), "samples marked loaded");
    }

    public static void main(String[] args) {
        System.loadLibrary(args.length > 0 ? args[0] : "ombrelune_jni_probe");
        outboundShapes();
        missingMethods();
        delegateClassPaths();
        inboundCallbacks();
        System.out.println(checks + " checks, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
