// Native method of com.ombrelune.game.reward.AdmobNativeUtils (the outbound calls go to the class
// of the same name in the package root).
#include <jni.h>

#include "platform/JavaNatives.h"

extern "C" JNIEXPORT void JNICALL Java_com_ombrelune_game_reward_AdmobNativeUtils_onBannerHeightMeasured(JNIEnv*, jclass)
{
    JavaNatives::AdmobNativeUtils_onBannerHeightMeasured();
}
