package com.ombrelune.test;

import java.util.ArrayList;
import java.util.List;

/** What the stand-in Java classes received, one line per call: "Class.method(arg, arg)". */
public final class Calls {
    private static final List<String> log = new ArrayList<>();

    private Calls() {}

    public static void record(String className, String method, Object... args) {
        StringBuilder line = new StringBuilder(className).append('.').append(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            line.append(args[i]);
        }
        log.add(line.append(')').toString());
    }

    public static List<String> take() {
        List<String> copy = new ArrayList<>(log);
        log.clear();
        return copy;
    }
}
