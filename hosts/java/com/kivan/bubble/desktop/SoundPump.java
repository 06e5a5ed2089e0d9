package com.kivan.bubble.desktop;

import com.kivan.bubble.BubbleView;

import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.SourceDataLine;

/** The game's sound through javax.sound: a thread pulls blocks and writes them to a line. */
public final class SoundPump implements Runnable {
    public static final int RATE = 44100, CHANNELS = 2, BLOCK = 1024;

    private final BubbleView view;
    private final short[] samples = new short[BLOCK * CHANNELS];
    private volatile boolean running = true;

    public SoundPump(BubbleView view) { this.view = view; }

    /** One block pulled into `out` as little-endian bytes; false once the game is gone. */
    public boolean pull(byte[] out) {
        if (view.audioPull(samples, BLOCK) < 0) return false;
        for (int i = 0; i < samples.length; ++i) {
            out[2 * i] = (byte) samples[i];
            out[2 * i + 1] = (byte) (samples[i] >> 8);
        }
        return true;
    }

    public void stop() { running = false; }

    @Override
    public void run() {
        AudioFormat format = new AudioFormat(RATE, 16, CHANNELS, true, false);
        try (SourceDataLine line = AudioSystem.getSourceDataLine(format)) {
            line.open(format, BLOCK * CHANNELS * 2 * 4);
            line.start();
            byte[] bytes = new byte[BLOCK * CHANNELS * 2];
            while (running && pull(bytes)) line.write(bytes, 0, bytes.length);
        } catch (Exception | LinkageError noSound) {
            System.err.println("bubble: no sound device: " + noSound.getMessage());
        }
    }
}
