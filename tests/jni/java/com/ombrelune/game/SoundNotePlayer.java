package com.ombrelune.game;

import com.ombrelune.test.Calls;

/** Stand-in for the note-sample loader. */
public final class SoundNotePlayer {
    private SoundNotePlayer() {}

    public static void startPreload() { Calls.record("SoundNotePlayer", "startPreload"); }
    public static void stopAll() { Calls.record("SoundNotePlayer", "stopAll"); }

    public static native void onPreloadCompleted();
}
