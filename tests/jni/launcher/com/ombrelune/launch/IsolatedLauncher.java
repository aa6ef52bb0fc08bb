package com.ombrelune.launch;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Runs a main class from a class folder through a loader of its own, as an Android app's classes
 * are: the system class loader cannot see them, so a native thread attached to the VM cannot find
 * them with FindClass unless the bridge uses the app's loader.
 * Arguments: class folder, main class, then the main class's own arguments.
 */
public final class IsolatedLauncher {
    private IsolatedLauncher() {}

    public static void main(String[] args) throws Exception {
        URL folder = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {folder}, ClassLoader.getPlatformClassLoader())) {
            Class<?> mainClass = Class.forName(args[1], true, loader);
            Method main = mainClass.getMethod("main", String[].class);
            main.invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
        }
    }
}
