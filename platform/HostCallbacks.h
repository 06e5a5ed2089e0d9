#pragma once
// HostCallbacks: the five reports a host sends back to the game. The JNI exports, the
// desktop host and tests all enter the game here, on the main thread.

class HostCallbacks {
public:
    // A store purchase completed: credit item `index`.
    static void purchaseSuccess(int index);
    // The rating flow ended.
    static void commentEnd();
    // The host asks the game to share; false when the game has no share action.
    static bool shareGame();
    // A share made through the host's share dialog ended (it earns the share reward).
    static void shareEnd();
    // A WeChat link share ended.
    static void wxShareEnd(bool success);
};
