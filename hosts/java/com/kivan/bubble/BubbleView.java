package com.kivan.bubble;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The game's view over the embedding interface (libbubble.so). One thread, the game's, creates
 * it and makes every call but {@link #audioPull} and the reports. A phone activity's view
 * subclasses it and declares the host callbacks it offers (see docs/embedding.md); a callback
 * the subclass does not declare gets the game's default, or its on-screen stand-in with
 * {@link Settings#builtinServices}.
 */
public class BubbleView {
    public static final int PHONE = 0, TABLET = 1;
    public static final int TOUCH_DOWN = 0, TOUCH_MOVE = 1, TOUCH_UP = 2, TOUCH_CANCEL = 3;
    public static final int PIXELS_RGBA = 0, PIXELS_BGRA = 1;
    public static final int MAX_CHANGED_RECTS = 16;
    public static final int OK = 0, ERR_BAD_HANDLE = -2;

    /** What the game is created with; see bubble_settings in embed/bubble_embed.h. */
    public static final class Settings {
        public String assetsDir, writableDir, language, configUrl;
        public int deviceKind = PHONE;
        public int width = 750, height = 1334;
        public float density = 1;
        public int sampleRate, channels;
        public int startLevel;
        public boolean sandboxStore, builtinServices;
        /** BGRA fills a Java int[] of ARGB words directly (little-endian); RGBA suits an Android bitmap. */
        public int pixelOrder = PIXELS_BGRA;
    }

    public static void load(String libraryPath) { System.load(libraryPath); }

    private int game;
    private int width, height;
    private ByteBuffer pixels;
    private final int[] info = new int[3 + 4 * MAX_CHANGED_RECTS];

    /** Starts the game; OK, or a negative status (see {@link #lastError}). */
    public int create(Settings s) {
        int answer = nativeCreate(s.assetsDir, s.writableDir, s.language, s.deviceKind, s.width, s.height, s.density,
                                  s.sampleRate, s.channels, s.startLevel, s.sandboxStore, s.builtinServices,
                                  s.pixelOrder, s.configUrl);
        if (answer <= 0) return answer;
        game = answer;
        allocate(s.width, s.height);
        return OK;
    }

    private void allocate(int w, int h) {
        width = w;
        height = h;
        pixels = ByteBuffer.allocateDirect(w * h * 4).order(ByteOrder.nativeOrder());
    }

    /** Runs the frames due by nowMs and draws what changed into {@link #pixels}. */
    public int frame(double nowMs) { return nativeFrame(game, nowMs, pixels, width * 4, height, info); }

    public ByteBuffer pixels() { return pixels; }
    public int width() { return width; }
    public int height() { return height; }
    public int framesRun() { return info[0]; }
    public boolean changed() { return info[1] != 0; }
    public int rectCount() { return info[2]; }
    /** x, y, w, h of changed rectangle i of the last frame. */
    public int rect(int i, int part) { return info[3 + 4 * i + part]; }

    public int resize(int w, int h, float density) {
        int status = nativeResize(game, w, h, density);
        if (status == OK) allocate(w, h);
        return status;
    }

    public int touch(int phase, int pointer, float x, float y) { return nativeTouch(game, phase, pointer, x, y); }
    public int back() { return nativeBack(game); }
    public int pause() { return nativePause(game); }
    public int resume() { return nativeResume(game); }
    public int destroy() { return nativeDestroy(game); }
    /** Any thread: `frames` frames of interleaved 16-bit sound, or a negative status. */
    public int audioPull(short[] out, int frames) { return nativeAudioPull(game, out, frames); }

    /** The host's answers; any thread. */
    public int reportPurchaseSuccess(int index) { return nativeReportPurchaseSuccess(game, index); }
    public int reportCommentEnd() { return nativeReportCommentEnd(game); }
    public int reportShareGame() { return nativeReportShareGame(game); }
    public int reportShareEnd() { return nativeReportShareEnd(game); }
    public int reportWxShareEnd(boolean success) { return nativeReportWxShareEnd(game, success); }

    /** The moment drawn afresh and whole into `out` (checks, bug reports). */
    public int snapshot(ByteBuffer out) { return nativeSnapshot(game, out, width * 4, height); }
    /** "splash", "menu", "map", "briefing", "loading", "play" or "". */
    public String screenName() { return nativeScreenName(game); }
    public static String lastError() { return nativeLastError(); }

    private native int nativeCreate(String assets, String writable, String language, int device, int width, int height,
                                    float density, int sampleRate, int channels, int startLevel, boolean sandboxStore,
                                    boolean builtinServices, int pixelOrder, String configUrl);
    private static native int nativeFrame(int game, double nowMs, ByteBuffer pixels, int stride, int height, int[] info);
    private static native int nativeResize(int game, int width, int height, float density);
    private static native int nativeTouch(int game, int phase, int pointer, float x, float y);
    private static native int nativeBack(int game);
    private static native int nativePause(int game);
    private static native int nativeResume(int game);
    private static native int nativeDestroy(int game);
    private static native int nativeAudioPull(int game, short[] out, int frames);
    private static native int nativeReportPurchaseSuccess(int game, int index);
    private static native int nativeReportCommentEnd(int game);
    private static native int nativeReportShareGame(int game);
    private static native int nativeReportShareEnd(int game);
    private static native int nativeReportWxShareEnd(int game, boolean success);
    private static native int nativeSnapshot(int game, ByteBuffer out, int stride, int height);
    private static native String nativeScreenName(int game);
    private static native String nativeLastError();
}
