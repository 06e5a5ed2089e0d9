/*
 * Turns host calls into static Java calls, each naming a class, a method and a JNI signature that
 * must match the Java declaration exactly. Calls with a result carry a fallback for when Java
 * gives none; the others return nothing to the game. The methods are split between two Java
 * classes, so moving one there means changing the class here.
 */
#include "platform/JniHost.h"

#include "engine/jni/JniHelper.h"

using eng::JniHelper;

namespace {
// One String argument and no result: shared by the calls that pass a single text.
constexpr const char* kVoidString = "(Ljava/lang/String;)V";
} // namespace

void JniHost::purchaseItemByIndex(int index) {
    JniHelper::callStaticVoidMethod(kPlatformClass, "purchaseItemByIndex", "(I)V", index);
}

std::string JniHost::getAppVersion() {
    // A missing answer becomes "1.0.0", so callers need no case for an unknown version.
    return JniHelper::callStaticStringMethod(kPlatformClass, "getAppVersion", "()Ljava/lang/String;")
        .value_or(kDefaultAppVersion);
}

void JniHost::showCommentDialog(const std::string& text) {
    JniHelper::callStaticVoidMethod(kPlatformClass, "showCommentDialog", kVoidString, text);
}

void JniHost::showShareDialog(const std::string& text) {
    JniHelper::callStaticVoidMethod(kPlatformClass, "showShareDialog", kVoidString, text);
}

void JniHost::simpleShareGame() { JniHelper::callStaticVoidMethod(kPlatformClass, "simpleShareGame", "()V"); }

void JniHost::showToast(const std::string& message) {
    JniHelper::callStaticVoidMethod(kPlatformClass, "showToast", kVoidString, message);
}

void JniHost::openWebUrl(const std::string& url) {
    JniHelper::callStaticVoidMethod(kPlatformClass, "openWebUrl", kVoidString, url);
}

void JniHost::showWebDialog(const std::string& message, const std::string& url, bool forced) {
    // The signature lists String, String, boolean in the order of the arguments below. It is plain
    // text, so the C++ compiler does not notice a mismatch.
    JniHelper::callStaticVoidMethod(kPlatformClass, "showWebDialog", "(Ljava/lang/String;Ljava/lang/String;Z)V",
                                    message, url, forced);
}

void JniHost::viewAppInStore() { JniHelper::callStaticVoidMethod(kPlatformClass, "viewAppInStore", "()V"); }
void JniHost::showExitView() { JniHelper::callStaticVoidMethod(kPlatformClass, "showExitView", "()V"); }

bool JniHost::isShowStore() {
    // The false is the answer used when the call fails, not an argument for Java: "()Z" takes
    // none.
    return JniHelper::callStaticBooleanMethod(kPlatformClass, "isShowStore", "()Z", false);
}

bool JniHost::isSupportWX() {
    return JniHelper::callStaticBooleanMethod(kActivityClass, "isSupportWX", "()Z", false);
}

void JniHost::shareAppLinkToWX(const std::string& url, const std::string& title,
                               const std::string& description, int scene) {
    JniHelper::callStaticVoidMethod(kActivityClass, "shareAppLinkToWX",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", url, title,
                                    description, scene);
}

void JniHost::loadInterstitial(int adShowType) {
    // The Java name differs from the C++ one here and in showInterstitial.
    JniHelper::callStaticVoidMethod(kActivityClass, "loadInterstitialByAdShowType", "(I)V", adShowType);
}

bool JniHost::showInterstitial(int adShowType) {
    // After the fallback comes the one Java argument. A failed call counts as no advertisement
    // shown, so the game gives no reward for it.
    return JniHelper::callStaticBooleanMethod(kActivityClass, "showInterstitialByAdShowType", "(I)Z", false,
                                              adShowType);
}

std::string JniHost::getChannelId() {
    return JniHelper::callStaticStringMethod(kActivityClass, "getChannelId", "()Ljava/lang/String;")
        .value_or(kDefaultChannelId);
}
