package com.ombrelune.test;

/** Native entry points of the test library that drive the game's bridge from the JVM side. */
public final class NativeProbe {
    private NativeProbe() {}

    /**
     * Makes one outbound call through the named call shape of the game's Java helper (which calls
     * FunctionLibrary) and answers the result as the native side saw it: void, true, 412, 50.5,
     * "text".
     */
    public static native String shape(String shape, String method, String a, String b, String c, boolean flag, int value);

    /** Runs one named operation of the game's native delegates and answers its result the same way. */
    public static native String run(String operation);

    /** Makes a (String)V call on FunctionLibrary from a new native thread. */
    public static native void callFromNewThread(String method, String text);

    /** Alerts raised since the last take, as "title|message". */
    public static native String[] takeAlerts();

    /** Inbound calls as their native handlers received them, in the bridge's describe form. */
    public static native String[] takeInbound();

    /** Fills every callback slot of the delegates with a recorder; takeSlotRuns lists what ran. */
    public static native void armSlots();
    public static native String[] takeSlotRuns();

    /** Advances the engine by n frames of 1/60 s. */
    public static native void stepFrames(int n);
}
