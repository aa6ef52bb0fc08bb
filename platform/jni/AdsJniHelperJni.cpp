// Native methods of com.ombrelune.game.ads.AdsJniHelper.
#include <jni.h>

#include "engine/java/jni/JniBridge.h"
#include "platform/JavaNatives.h"

using engine::JniBridge;

extern "C" {

// The runtime finds this function by its name, which spells out package, class and method;
// renaming either side alone breaks the call. The same holds for the other functions here.
JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onInitAdsCompleted(JNIEnv* env, jclass, jint code,
                                                                                   jstring message)
{
    // The jstring is a local reference that ends with this call, so its text is turned into a
    // std::string before it is passed on.
    JavaNatives::AdsJniHelper_onInitAdsCompleted(code, JniBridge::toUtf8(env, message));
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onInterstitialAdsLoaded(JNIEnv*, jclass)
{
    JavaNatives::AdsJniHelper_onInterstitialAdsLoaded();
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onInterstitialAdsClicked(JNIEnv*, jclass)
{
    JavaNatives::AdsJniHelper_onInterstitialAdsClicked();
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onInterstitialAdsClosed(JNIEnv* env, jclass, jint code,
                                                                                        jstring message)
{
    JavaNatives::AdsJniHelper_onInterstitialAdsClosed(code, JniBridge::toUtf8(env, message));
}

// May start a video: while VideoAdsHandler waits, this report leads to its onVideoAdsLoaded.
JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onRewardAdsLoaded(JNIEnv*, jclass)
{
    JavaNatives::AdsJniHelper_onRewardAdsLoaded();
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onRewardAdsClicked(JNIEnv*, jclass)
{
    JavaNatives::AdsJniHelper_onRewardAdsClicked();
}

// The code must arrive unchanged, as it alone picks the outcome: 0 ends in the rewarded slot of
// UxAdsDelegate, while 1 or -1 ends in the cancelled one.
JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onRewardAdsClosed(JNIEnv* env, jclass, jint code,
                                                                                  jstring message)
{
    JavaNatives::AdsJniHelper_onRewardAdsClosed(code, JniBridge::toUtf8(env, message));
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onAdsClicked(JNIEnv* env, jclass, jstring text)
{
    JavaNatives::AdsJniHelper_onAdsClicked(JniBridge::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onBannerAdsShowed(JNIEnv*, jclass)
{
    JavaNatives::AdsJniHelper_onBannerAdsShowed();
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_ads_AdsJniHelper_onRewardAdsChangeState(JNIEnv*, jclass)
{
    JavaNatives::AdsJniHelper_onRewardAdsChangeState();
}

}  // extern "C"
