// Native method of com.ombrelune.game.SoundNotePlayer.
#include <jni.h>

#include "platform/JavaNatives.h"

// Declared static in Java, hence the jclass; the report carries no data.
extern "C" JNIEXPORT void JNICALL Java_com_ombrelune_game_SoundNotePlayer_onPreloadCompleted(JNIEnv*, jclass)
{
    JavaNatives::SoundNotePlayer_onPreloadCompleted();
}
