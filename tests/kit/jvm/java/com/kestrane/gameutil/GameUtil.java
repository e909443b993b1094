package com.kestrane.gameutil;

// Stand-in for the studio's vibration plug-in in the kit's tests: records calls instead of vibrating.
public final class GameUtil {
    private static int calls;
    private static int last;

    private GameUtil() {}

    public static void vibrate(int milliseconds) {
        calls++;
        last = milliseconds;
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
