// Native methods of com.ombrelune.game.FunctionLibrary.
#include <jni.h>

#include "platform/JavaNatives.h"

extern "C" {

// The name must match the Java method letter for letter, onVedioAdEnd included; changed on one
// side alone, the call finds no native code.
JNIEXPORT void JNICALL Java_com_ombrelune_game_FunctionLibrary_onVedioAdEnd(JNIEnv*, jclass)
{
    JavaNatives::FunctionLibrary_onVedioAdEnd();
}

JNIEXPORT void JNICALL Java_com_ombrelune_game_FunctionLibrary_onInterstitialClosed(JNIEnv*, jclass)
{
    JavaNatives::FunctionLibrary_onInterstitialClosed();
}

}  // extern "C"
