package com.kivan.bubble.desktop;

import com.kivan.bubble.BubbleView;

import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.nio.IntBuffer;

/**
 * The game's picture on the Java side: ARGB words, updated from the view's buffer only where the
 * last frame changed (a phone host copies its bitmap the same way).
 */
public final class FramePicture {
    private int width, height;
    private BufferedImage image;
    private int[] argb = new int[0];

    /** Copies what the last frame changed; true when anything did. */
    public boolean copyChanged(BubbleView view) {
        if (view.width() != width || view.height() != height) {
            width = view.width();
            height = view.height();
            image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
            argb = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        }
        if (!view.changed()) return false;
        IntBuffer words = view.pixels().asIntBuffer();
        for (int i = 0; i < view.rectCount(); ++i) {
            int x = view.rect(i, 0), y = view.rect(i, 1), w = view.rect(i, 2), h = view.rect(i, 3);
            for (int row = y; row < y + h; ++row) {
                words.position(row * width + x);
                words.get(argb, row * width + x, w);
            }
        }
        return true;
    }

    public int[] argb() { return argb; }
    /** The picture to paint; its pixels are argb(). */
    public BufferedImage image() { return image; }
    public int width() { return width; }
    public int height() { return height; }
}
