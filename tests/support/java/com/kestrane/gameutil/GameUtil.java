package com.kestrane.gameutil;

// Test stand-in for the studio's vibration plug-in: records calls instead of vibrating.
public final class GameUtil {
    private static int calls;
    private static int last;

    private GameUtil() {}

    public static void vibrate(int milliseconds) {
        calls++;
        last = milliseconds;
    }

    // Same signature as vibrate, for the bridge's exception path.
    public static void vibrateBroken(int milliseconds) {
        throw new IllegalStateException("motor jammed at " + milliseconds);
    }

    public static int calls() {
        return calls;
    }

    public static int last() {
        return last;
    }

    public static void reset() {
        calls = 0;
        last = 0;
    }
}
