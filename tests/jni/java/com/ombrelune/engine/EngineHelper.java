package com.ombrelune.engine;

import com.ombrelune.test.Calls;

/** Stand-in for the engine's own Java helper. */
public final class EngineHelper {
    private EngineHelper() {}

    public static String country = "de";

    public static String getCurrentCountry() { Calls.record("EngineHelper", "getCurrentCountry"); return country; }
}
