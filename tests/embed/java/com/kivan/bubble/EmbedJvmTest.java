package com.kivan.bubble;

import com.kivan.bubble.desktop.FramePicture;
import com.kivan.bubble.desktop.SoundPump;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.IntBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.BooleanSupplier;

/**
 * The game inside a JVM through the JNI face, driven by the reference host's classes with no
 * window: launch, menu, map, briefing and level 1 by touches, a shot; the picture the host
 * keeps against a fresh drawing of the same moment; sound after a button; pause, resume,
 * reports from 8 threads, destroy.
 *
 * usage: java -Djava.awt.headless=true -cp CLASSES com.kivan.bubble.EmbedJvmTest LIB ASSETS
 */
public final class EmbedJvmTest {
    // Where the buttons are, in design points (origin bottom left) on a 750 x 1334 phone.
    static final float[] DAILY_CLOSE = {655, 958}, MENU_START = {375, 541}, LEVEL_ONE = {100, 200},
                         BRIEFING_START = {375, 382}, AIM_UP = {375, 900};
    static final int PURCHASE_THREADS = 8, PURCHASES_EACH = 5, COIN_PACK = 2;

    static int passed, failed;

    static void check(boolean ok, String what) {
        if (ok) ++passed;
        else ++failed;
        System.out.println((ok ? "ok   " : "FAIL ") + what);
    }

    /** The test's view: the toasts the game asks for, on which thread. */
    static final class View extends BubbleView {
        final List<String> toasts = new ArrayList<>();
        final List<Thread> toastThreads = new ArrayList<>();
        public void showToast(String message) {
            toasts.add(message);
            toastThreads.add(Thread.currentThread());
        }
    }

    final View view = new View();
    final FramePicture picture = new FramePicture();
    double now = 0;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 20;
            if (view.frame(now) != BubbleView.OK) throw new IllegalStateException("frame: " + BubbleView.lastError());
            picture.copyChanged(view);
        }
    }

    boolean until(BooleanSupplier done, double seconds) {
        for (int i = 0; i < seconds * 50 && !done.getAsBoolean(); ++i) frames(1);
        return done.getAsBoolean();
    }

    boolean showing(String screen) { return until(() -> screen.equals(view.screenName()), 5); }

    void tap(float[] design) {
        float x = design[0], y = view.height() - design[1];
        view.touch(BubbleView.TOUCH_DOWN, 1, x, y);
        frames(1);
        view.touch(BubbleView.TOUCH_UP, 1, x, y);
        frames(1);
    }

    static double rms(short[] samples) {
        double sum = 0;
        for (short s : samples) sum += (double) s * s;
        return Math.sqrt(sum / samples.length);
    }

    double pulledRms(double seconds) {
        SoundPump pump = new SoundPump(view);
        byte[] bytes = new byte[SoundPump.BLOCK * SoundPump.CHANNELS * 2];
        short[] all = new short[(int) (seconds * SoundPump.RATE / SoundPump.BLOCK) * SoundPump.BLOCK * SoundPump.CHANNELS];
        for (int at = 0; at < all.length; at += bytes.length / 2) {
            if (!pump.pull(bytes)) return -1;
            for (int i = 0; i < bytes.length / 2; ++i)
                all[at + i] = (short) ((bytes[2 * i] & 0xff) | (bytes[2 * i + 1] << 8));
        }
        return rms(all);
    }

    void run(String assets) throws Exception {
        Path data = Files.createTempDirectory("bubble-jvm-");
        BubbleView.Settings s = new BubbleView.Settings();
        s.assetsDir = assets;
        s.writableDir = data.resolve("record").toString();
        s.language = "en";
        s.sampleRate = SoundPump.RATE;
        s.channels = SoundPump.CHANNELS;
        s.configUrl = "http://127.0.0.1:9/app/bubble/bubble.json";
        int created = view.create(s);
        check(created == BubbleView.OK, "create: " + created + " " + BubbleView.lastError());
        if (created != BubbleView.OK) return;
        check(new View().create(s) < 0, "a second game is refused");

        frames(1);
        check(showing("menu"), "the splash gives way to the menu");
        frames(10);
        tap(DAILY_CLOSE);
        frames(10);
        pulledRms(2); // what played so far
        tap(MENU_START);
        double button = pulledRms(0.2);
        check(button > 100, "sound after the start button (rms " + Math.round(button) + ")");
        check(showing("map"), "the start button opens the map");
        frames(80);
        tap(LEVEL_ONE);
        check(showing("briefing"), "level 1's button opens its briefing");
        frames(25);
        tap(BRIEFING_START);
        check(showing("play"), "the briefing's start opens level 1");
        frames(150);
        view.touch(BubbleView.TOUCH_DOWN, 1, AIM_UP[0], view.height() - AIM_UP[1]);
        frames(2);
        view.touch(BubbleView.TOUCH_UP, 1, AIM_UP[0], view.height() - AIM_UP[1]);
        frames(15);
        check("play".equals(view.screenName()), "a shot fired, still playing");

        ByteBuffer fresh = ByteBuffer.allocateDirect(view.width() * view.height() * 4).order(ByteOrder.nativeOrder());
        check(view.snapshot(fresh) == BubbleView.OK, "a fresh drawing of the moment");
        int[] expected = new int[view.width() * view.height()];
        IntBuffer words = fresh.asIntBuffer();
        words.get(expected);
        int[] kept = picture.argb();
        int differing = 0;
        for (int i = 0; i < expected.length; ++i) differing += ((expected[i] ^ kept[i]) & 0xffffff) != 0 ? 1 : 0;
        check(differing == 0, "the host's picture equals the fresh drawing (" + differing + " pixels differ)");

        view.pause();
        int ran = 0;
        for (int i = 0; i < 50; ++i) {
            frames(1);
            ran += view.framesRun();
        }
        check(ran == 0, "no frame while paused");
        check(pulledRms(0.1) == 0, "silent while paused");
        view.resume();
        frames(1);
        check(view.framesRun() == 0 && view.changed(), "resume: the time away is not played, the picture is whole");
        frames(2);
        check(view.framesRun() == 1, "frames run again");

        int toastsBefore = view.toasts.size();
        AtomicInteger refused = new AtomicInteger();
        Thread[] hosts = new Thread[PURCHASE_THREADS];
        for (int t = 0; t < hosts.length; ++t) {
            hosts[t] = new Thread(() -> {
                for (int i = 0; i < PURCHASES_EACH; ++i)
                    if (view.reportPurchaseSuccess(COIN_PACK) != BubbleView.OK) refused.incrementAndGet();
            });
            hosts[t].start();
        }
        for (Thread t : hosts) t.join();
        frames(2);
        int credited = view.toasts.size() - toastsBefore;
        check(refused.get() == 0 && credited == PURCHASE_THREADS * PURCHASES_EACH,
              "8 threads' purchase reports each credited once (" + credited + " of " + PURCHASE_THREADS * PURCHASES_EACH + ")");
        boolean onGameThread = true;
        for (Thread t : view.toastThreads) onGameThread &= t == Thread.currentThread();
        check(onGameThread, "every credit told on the game's thread");

        check(view.destroy() == BubbleView.OK, "destroy");
        check(view.frame(now + 20) == BubbleView.ERR_BAD_HANDLE, "a destroyed game answers bad handle");
        check(view.audioPull(new short[64], 32) == BubbleView.ERR_BAD_HANDLE, "its sound too");
        View again = new View();
        check(again.create(s) == BubbleView.OK, "a new game starts after the destroy");
        again.destroy();
    }

    public static void main(String[] args) throws Exception {
        BubbleView.load(args[0]);
        new EmbedJvmTest().run(args[1]);
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
