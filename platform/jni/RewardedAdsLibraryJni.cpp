// Native methods of com.ombrelune.game.reward.RewardedAdsLibrary.
#include <jni.h>

#include "platform/JavaNatives.h"

extern "C" {

// The `reward` package is part of the symbol, so moving the Java class means renaming these
// functions too.
JNIEXPORT void JNICALL Java_com_ombrelune_game_reward_RewardedAdsLibrary_onNativeRewardedAdLoaded(JNIEnv*, jclass)
{
    JavaNatives::RewardedAdsLibrary_onNativeRewardedAdLoaded();
}

// Viewed and cancelled arrive as two separate methods here, where AdsJniHelper sends one close
// report with a code.
JNIEXPORT void JNICALL Java_com_ombrelune_game_reward_RewardedAdsLibrary_onRewardedAdViewed(JNIEnv*, jclass)
{
    JavaNatives::RewardedAdsLibrary_onRewardedAdViewed();
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_reward_RewardedAdsLibrary_onRewardedAdClicked(JNIEnv*, jclass)
{
    JavaNatives::RewardedAdsLibrary_onRewardedAdClicked();
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_reward_RewardedAdsLibrary_onRewardedAdCanceled(JNIEnv*, jclass)
{
    JavaNatives::RewardedAdsLibrary_onRewardedAdCanceled();
}

}  // extern "C"
