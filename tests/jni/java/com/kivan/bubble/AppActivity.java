package com.kivan.bubble;

import com.kivan.plumo.KivPlatformHandler;

// The activity of the test host: loads the game and forwards store and share outcomes to it
// the way the billing and share callbacks of a real host would.
public class AppActivity {
    public static void loadGame(String libraryPath) { System.load(libraryPath); }

    public static void onPurchaseFinished(int index) { KivPlatformHandler.purchaseSuccessHandle(index); }
    public static void onWxShareFinished(boolean success) { KivPlatformHandler.wxShareEndHandle(success); }
    public static boolean onShareRequested() { return KivPlatformHandler.shareGameHandle(); }

    // A careless host: billing callbacks on `threads` threads at once, `each` purchases apiece.
    public static void onPurchasesFromThreads(int threads, int each, int index) throws InterruptedException {
        Thread[] running = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            running[t] = new Thread(() -> {
                for (int i = 0; i < each; ++i) KivPlatformHandler.purchaseSuccessHandle(index);
            });
            running[t].start();
        }
        for (Thread thread : running) thread.join();
    }

    // A channel id the host does not know.
    public static String getChannelId() { return null; }
    public static boolean isSupportWX() { return true; }
    public static boolean showInterstitialByAdShowType(int adShowType) { return adShowType == 2; }
}
