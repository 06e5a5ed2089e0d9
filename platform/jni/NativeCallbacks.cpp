// The shared library's entry points: the VM handed over at load time, and the five reports
// the host's platform class sends back (declared there as static native methods).

#include "engine/jni/JniHelper.h"
#include "platform/HostCallbacks.h"
#include "platform/JniHost.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniHelper::setJavaVM(vm);
    static JniHost host;
    Host::setCurrent(&host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_purchaseSuccessHandle(JNIEnv*, jclass, jint index) {
    HostCallbacks::purchaseSuccess(index);
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_commentEndHandle(JNIEnv*, jclass) {
    HostCallbacks::commentEnd();
}

JNIEXPORT jboolean JNICALL Java_com_kivan_plumo_KivPlatformHandler_shareGameHandle(JNIEnv*, jclass) {
    return HostCallbacks::shareGame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_shareEndHandle(JNIEnv*, jclass) {
    HostCallbacks::shareEnd();
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_wxShareEndHandle(JNIEnv*, jclass, jboolean success) {
    HostCallbacks::wxShareEnd(success == JNI_TRUE);
}

} // extern "C"
