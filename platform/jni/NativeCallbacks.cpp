// The shared library's entry points: the VM handed over at load time, and the five reports
// the host's platform class sends back (declared there as static native methods). Hosts may
// call them on any thread; game code runs on the main thread only, so they are posted there.

#include "engine/jni/JniHelper.h"
#include "engine/platform/MainThread.h"
#include "platform/HostCallbacks.h"
#include "platform/JniHost.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniHelper::setJavaVM(vm);
    eng::MainThread::claim();
    static JniHost host;
    Host::setCurrent(&host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_purchaseSuccessHandle(JNIEnv*, jclass, jint index) {
    eng::MainThread::run([index] { HostCallbacks::purchaseSuccess(index); });
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_commentEndHandle(JNIEnv*, jclass) {
    eng::MainThread::run([] { HostCallbacks::commentEnd(); });
}

JNIEXPORT jboolean JNICALL Java_com_kivan_plumo_KivPlatformHandler_shareGameHandle(JNIEnv*, jclass) {
    // The host waits for this answer; a game that does not answer in time declines.
    return eng::MainThread::ask([] { return HostCallbacks::shareGame(); }, false, 1000) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_shareEndHandle(JNIEnv*, jclass) {
    eng::MainThread::run([] { HostCallbacks::shareEnd(); });
}

JNIEXPORT void JNICALL Java_com_kivan_plumo_KivPlatformHandler_wxShareEndHandle(JNIEnv*, jclass, jboolean success) {
    const bool shared = success == JNI_TRUE;
    eng::MainThread::run([shared] { HostCallbacks::wxShareEnd(shared); });
}

} // extern "C"
