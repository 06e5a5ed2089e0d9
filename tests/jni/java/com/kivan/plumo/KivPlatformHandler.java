package com.kivan.plumo;

import java.util.ArrayList;
import java.util.List;

// The platform class of a small test host: it keeps what the game asked for so the test can
// read it. It has no getAppVersion on purpose (the game must fall back to its default).
public class KivPlatformHandler {
    public static final List<String> toasts = new ArrayList<>();
    public static final List<Integer> purchases = new ArrayList<>();

    public static void showToast(String message) { toasts.add(message); }
    public static void purchaseItemByIndex(int index) { purchases.add(index); }
    public static boolean isShowStore() { return true; }
    public static void openWebUrl(String url) { throw new IllegalStateException("no browser here"); }

    public static int toastCount() { return toasts.size(); }
    public static String toast(int index) { return toasts.get(index); }
    public static int purchaseCount() { return purchases.size(); }
    public static int purchase(int index) { return purchases.get(index); }

    // The game's reports, implemented by the loaded library.
    public static native void purchaseSuccessHandle(int index);
    public static native void commentEndHandle();
    public static native boolean shareGameHandle();
    public static native void shareEndHandle();
    public static native void wxShareEndHandle(boolean success);
}
