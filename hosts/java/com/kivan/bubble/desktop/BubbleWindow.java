package com.kivan.bubble.desktop;

import com.kivan.bubble.BubbleView;

import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.util.concurrent.ConcurrentLinkedQueue;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.SwingUtilities;

/**
 * The reference host: what a phone activity does, line for line, with desktop classes. A game
 * thread (the phone's render thread) owns the game and runs one loop: the queued input, a frame
 * by the clock, the changed parts copied into the picture. The window's thread only queues:
 * the mouse is the finger, Escape the back key, iconify pause and restore resume.
 *
 * usage: java -cp classes com.kivan.bubble.desktop.BubbleWindow LIB ASSETS DATA [SECONDS]
 */
public final class BubbleWindow {
    private final ConcurrentLinkedQueue<Runnable> input = new ConcurrentLinkedQueue<>();
    private final FramePicture picture = new FramePicture();
    private volatile boolean running = true;
    private final JFrame frame = new JFrame("Bubble");
    private final JComponent surface = new JComponent() {
        @Override
        protected void paintComponent(Graphics g) {
            BufferedImage shown = picture.image();
            if (shown != null) g.drawImage(shown, 0, 0, null);
        }
    };

    /** The host's side of the game: the callbacks this host offers. */
    static final class View extends BubbleView {
        volatile boolean quitAsked;
        public void quit() { quitAsked = true; }
        public String appVersion() { return "1.0.0-java"; }
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 3) {
            System.err.println("usage: BubbleWindow LIB ASSETS DATA [SECONDS]");
            System.exit(2);
        }
        BubbleView.load(args[0]);
        double seconds = args.length > 3 ? Double.parseDouble(args[3]) : 0;
        System.exit(new BubbleWindow().play(args[1], args[2], seconds));
    }

    int play(String assets, String data, double seconds) throws Exception {
        SwingUtilities.invokeAndWait(this::openWindow);
        View view = new View();
        BubbleView.Settings s = new BubbleView.Settings();
        s.assetsDir = assets;
        s.writableDir = data;
        s.width = surface.getWidth();
        s.height = surface.getHeight();
        s.sampleRate = SoundPump.RATE;
        s.channels = SoundPump.CHANNELS;
        s.builtinServices = true;
        s.sandboxStore = true;
        if (view.create(s) != BubbleView.OK) {
            System.err.println("bubble: the game did not start: " + BubbleView.lastError());
            SwingUtilities.invokeLater(frame::dispose);
            return 1;
        }
        wireInput(view);
        SoundPump sound = new SoundPump(view);
        Thread soundThread = new Thread(sound, "bubble-sound");
        soundThread.setDaemon(true);
        soundThread.start();
        long start = System.nanoTime();
        long next = start;
        while (running && !view.quitAsked) {
            for (Runnable event; (event = input.poll()) != null; ) event.run();
            double now = (System.nanoTime() - start) / 1e6;
            if (seconds > 0 && now > seconds * 1000) break;
            if (view.frame(now) != BubbleView.OK) break;
            if (picture.copyChanged(view)) show(view);
            next += 20_000_000L;
            long wait = next - System.nanoTime();
            if (wait > 0) Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
            else next = System.nanoTime();
        }
        sound.stop();
        view.destroy();
        SwingUtilities.invokeLater(frame::dispose);
        return 0;
    }

    private void openWindow() {
        surface.setPreferredSize(new Dimension(450, 800));
        frame.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        frame.add(surface);
        frame.pack();
        frame.setLocationRelativeTo(null);
        frame.setVisible(true);
    }

    private void show(BubbleView view) {
        for (int i = 0; i < view.rectCount(); ++i)
            surface.repaint(view.rect(i, 0), view.rect(i, 1), view.rect(i, 2), view.rect(i, 3));
    }

    private void wireInput(BubbleView view) {
        MouseAdapter finger = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent e) { touch(e, BubbleView.TOUCH_DOWN); }
            @Override
            public void mouseDragged(MouseEvent e) { touch(e, BubbleView.TOUCH_MOVE); }
            @Override
            public void mouseReleased(MouseEvent e) { touch(e, BubbleView.TOUCH_UP); }
            private void touch(MouseEvent e, int phase) {
                if (phase != BubbleView.TOUCH_MOVE && e.getButton() != MouseEvent.BUTTON1) return;
                float x = e.getX() + 0.5f, y = e.getY() + 0.5f;
                input.add(() -> view.touch(phase, 0, x, y));
            }
        };
        surface.addMouseListener(finger);
        surface.addMouseMotionListener(finger);
        frame.addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent e) {
                if (e.getKeyCode() == KeyEvent.VK_ESCAPE || e.getKeyCode() == KeyEvent.VK_BACK_SPACE) input.add(view::back);
            }
        });
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowIconified(WindowEvent e) { input.add(view::pause); }
            @Override
            public void windowDeiconified(WindowEvent e) { input.add(view::resume); }
            @Override
            public void windowClosing(WindowEvent e) { running = false; }
        });
        surface.addComponentListener(new java.awt.event.ComponentAdapter() {
            @Override
            public void componentResized(java.awt.event.ComponentEvent e) {
                int w = surface.getWidth(), h = surface.getHeight();
                if (w > 0 && h > 0) input.add(() -> view.resize(w, h, 1));
            }
        });
    }
}
