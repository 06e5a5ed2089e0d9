// The JNI face of the embedding interface: the native methods of a phone activity's view class,
// com.kivan.bubble.BubbleView. Frames go into a direct ByteBuffer, sound into a short[]; the
// view's own methods are the host's callbacks (a method the class lacks gets the game's
// default). Every native answers the interface's status (negative) where it has nothing else.

#include "embed/DesktopExtras.h"
#include "embed/bubble_embed.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using eng::JniHelper;

namespace {

// The live view: a global reference and the callback methods its class has.
struct JavaView {
    // A global reference, because the local one handed to a native method dies when that method
    // returns. The struct has no destructor, so whoever drops it must delete this reference first.
    jobject view = nullptr;
    // Null where the class lacks the method. An id stays valid while its class is loaded, which
    // the global reference to the view ensures.
    jmethodID purchaseItem, appVersion, showCommentDialog, showShareDialog, simpleShare, showToast, openWebUrl,
        showWebDialog, viewAppInStore, showExitView, isShowStore, isSupportWx, shareAppLinkToWx, loadInterstitial,
        showInterstitial, channelId, quit;
    int channels = 0;
};

// Set exactly while a game made by nativeCreate is live. The callbacks' user pointer is the
// address of this heap object, so it must not be replaced or freed before the game is destroyed.
std::unique_ptr<JavaView> g_view; // the game's thread only
// A copy of the channel count, so that the audio thread need not touch g_view.
std::atomic<int> g_channels{0};   // read by the audio thread

// May be null, so each caller checks it before use.
JNIEnv* env() { return JniHelper::getEnv(); }

// The user pointer is the JavaView that callbacksOf put into the table.
JavaView& viewOf(void* user) { return *static_cast<JavaView*>(user); }

// A Java exception thrown by a callback must not escape into the game.
void settle(JNIEnv* e) {
    // Most JNI calls are illegal while an exception is pending, so it is cleared before the next
    // one.
    if (e->ExceptionCheck()) e->ExceptionClear();
}

jmethodID method(JNIEnv* e, jclass cls, const char* name, const char* signature) {
    // For a method the class lacks this returns null and leaves a NoSuchMethodError pending;
    // settling it lets the next lookup run and the null id mark the method as absent.
    jmethodID id = e->GetMethodID(cls, name, signature);
    settle(e);
    return id;
}

// For void methods whose arguments hold no object references: nothing here frees a local
// reference. Calls with strings go through withText or free their own.
void callVoid(void* user, jmethodID id, std::initializer_list<jvalue> args) {
    JNIEnv* e = env();
    if (!e) return;
    // The values are matched to the method's signature by position, without any check of count or
    // type, so the list must agree with the signature given in lookUp.
    std::vector<jvalue> values(args);
    e->CallVoidMethodA(viewOf(user).view, id, values.data());
    settle(e);
}

jvalue text(JNIEnv* e, const char* s) {
    jvalue v;
    // A null C string becomes an empty Java one. The result is a local reference that the caller
    // has to delete.
    v.l = JniHelper::newString(e, s ? s : "");
    return v;
}
jvalue integer(int i) {
    jvalue v;
    v.i = i;
    return v;
}

void withText(void* user, jmethodID id, const char* s) {
    JNIEnv* e = env();
    if (!e) return;
    jvalue arg = text(e, s);
    e->CallVoidMethodA(viewOf(user).view, id, &arg);
    settle(e);
    // Several callbacks can run inside one native call, and local references would pile up until
    // that call returns to Java.
    e->DeleteLocalRef(arg.l);
}

// Serves methods with one int parameter and those with none: JNI reads only as many values as the
// signature declares, so the argument is ignored for "()Z".
int boolean(void* user, jmethodID id, int arg) {
    JNIEnv* e = env();
    if (!e) return 0;
    jvalue v = integer(arg);
    const jboolean answer = e->CallBooleanMethodA(viewOf(user).view, id, &v);
    // After an exception the returned value means nothing, so the answer is no.
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        return 0;
    }
    return answer == JNI_TRUE;
}

int string(void* user, jmethodID id, char* out, int capacity) {
    JNIEnv* e = env();
    if (!e || capacity <= 0) return 0;
    auto answer = static_cast<jstring>(e->CallObjectMethod(viewOf(user).view, id));
    // An exception or a null string returns 0 with the buffer untouched, which tells the game that
    // nothing was written.
    if (e->ExceptionCheck() || !answer) {
        settle(e);
        return 0;
    }
    const std::string utf8 = JniHelper::jstring2string(e, answer);
    e->DeleteLocalRef(answer);
    // One byte is kept for the terminator: with a capacity of 16, a 20-byte string is cut to 15
    // bytes and the NUL goes to out[15].
    const size_t n = std::min(utf8.size(), size_t(capacity - 1));
    std::memcpy(out, utf8.data(), n);
    out[n] = '\0';
    return 1;
}

// The callbacks table over the view's methods; entries for methods the class lacks stay null.
bubble_host_callbacks callbacksOf(JavaView& v) {
    // Zeroed first, so an entry not assigned below, offer_file among them, stays null. The lambdas
    // capture nothing, as only such lambdas convert to plain C function pointers; they reach the
    // view through their first argument.
    bubble_host_callbacks t{};
    t.user = &v;
    if (v.purchaseItem) t.purchase_item = [](void* u, int i) { callVoid(u, viewOf(u).purchaseItem, {integer(i)}); };
    if (v.appVersion) t.app_version = [](void* u, char* o, int c) { return string(u, viewOf(u).appVersion, o, c); };
    if (v.showCommentDialog) t.show_comment_dialog = [](void* u, const char* s) { withText(u, viewOf(u).showCommentDialog, s); };
    if (v.showShareDialog) t.show_share_dialog = [](void* u, const char* s) { withText(u, viewOf(u).showShareDialog, s); };
    if (v.simpleShare) t.simple_share = [](void* u) { callVoid(u, viewOf(u).simpleShare, {}); };
    if (v.showToast) t.show_toast = [](void* u, const char* s) { withText(u, viewOf(u).showToast, s); };
    if (v.openWebUrl) t.open_web_url = [](void* u, const char* s) { withText(u, viewOf(u).openWebUrl, s); };
    if (v.showWebDialog)
        t.show_web_dialog = [](void* u, const char* message, const char* url, int forced) {
            JNIEnv* e = env();
            if (!e) return;
            // Built by hand because the signature mixes two strings with a boolean. The third
            // value starts empty and gets its z member on the next line.
            jvalue args[3] = {text(e, message), text(e, url), jvalue{}};
            args[2].z = forced ? JNI_TRUE : JNI_FALSE;
            e->CallVoidMethodA(viewOf(u).view, viewOf(u).showWebDialog, args);
            settle(e);
            e->DeleteLocalRef(args[0].l);
            e->DeleteLocalRef(args[1].l);
        };
    if (v.viewAppInStore) t.view_app_in_store = [](void* u) { callVoid(u, viewOf(u).viewAppInStore, {}); };
    if (v.showExitView) t.show_exit_view = [](void* u) { callVoid(u, viewOf(u).showExitView, {}); };
    if (v.isShowStore) t.is_show_store = [](void* u) { return boolean(u, viewOf(u).isShowStore, 0); };
    if (v.isSupportWx) t.is_support_wx = [](void* u) { return boolean(u, viewOf(u).isSupportWx, 0); };
    if (v.shareAppLinkToWx)
        t.share_app_link_to_wx = [](void* u, const char* url, const char* title, const char* description, int scene) {
            JNIEnv* e = env();
            if (!e) return;
            jvalue args[4] = {text(e, url), text(e, title), text(e, description), integer(scene)};
            e->CallVoidMethodA(viewOf(u).view, viewOf(u).shareAppLinkToWx, args);
            settle(e);
            // Only the first three arguments are references; the fourth is the plain scene number.
            for (int i = 0; i < 3; ++i) e->DeleteLocalRef(args[i].l);
        };
    if (v.loadInterstitial) t.load_interstitial = [](void* u, int type) { callVoid(u, viewOf(u).loadInterstitial, {integer(type)}); };
    if (v.showInterstitial) t.show_interstitial = [](void* u, int type) { return boolean(u, viewOf(u).showInterstitial, type); };
    if (v.channelId) t.channel_id = [](void* u, char* o, int c) { return string(u, viewOf(u).channelId, o, c); };
    if (v.quit) t.quit = [](void* u) { callVoid(u, viewOf(u).quit, {}); };
    return t;
}

// Leaves the view reference null for the caller to fill. Each name and signature must match the
// Java declaration exactly, otherwise the method counts as absent and its callback stays null.
std::unique_ptr<JavaView> lookUp(JNIEnv* e, jobject view) {
    auto v = std::make_unique<JavaView>();
    // The object's own class, so methods added by a subclass of the view are found too.
    jclass cls = e->GetObjectClass(view);
    constexpr const char* kText = "(Ljava/lang/String;)V";
    v->purchaseItem = method(e, cls, "purchaseItem", "(I)V");
    v->appVersion = method(e, cls, "appVersion", "()Ljava/lang/String;");
    v->showCommentDialog = method(e, cls, "showCommentDialog", kText);
    v->showShareDialog = method(e, cls, "showShareDialog", kText);
    v->simpleShare = method(e, cls, "simpleShare", "()V");
    v->showToast = method(e, cls, "showToast", kText);
    v->openWebUrl = method(e, cls, "openWebUrl", kText);
    v->showWebDialog = method(e, cls, "showWebDialog", "(Ljava/lang/String;Ljava/lang/String;Z)V");
    v->viewAppInStore = method(e, cls, "viewAppInStore", "()V");
    v->showExitView = method(e, cls, "showExitView", "()V");
    v->isShowStore = method(e, cls, "isShowStore", "()Z");
    v->isSupportWx = method(e, cls, "isSupportWx", "()Z");
    v->shareAppLinkToWx = method(e, cls, "shareAppLinkToWx", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    v->loadInterstitial = method(e, cls, "loadInterstitial", "(I)V");
    v->showInterstitial = method(e, cls, "showInterstitial", "(I)Z");
    v->channelId = method(e, cls, "channelId", "()Ljava/lang/String;");
    v->quit = method(e, cls, "quit", "()V");
    e->DeleteLocalRef(cls);
    return v;
}

// Null and empty both come out empty, so a caller that must tell them apart checks the jstring
// itself.
std::string utf8(JNIEnv* e, jstring s) { return s ? JniHelper::jstring2string(e, s) : std::string(); }

// The direct buffer's address when it holds `rows` rows of `stride` bytes; null otherwise.
uint8_t* pixelsOf(JNIEnv* e, jobject buffer, int stride, int rows, int& status) {
    status = BUBBLE_OK;
    // A buffer that is not direct has no address either, so it gets the same status as a null one.
    auto* address = buffer ? static_cast<uint8_t*>(e->GetDirectBufferAddress(buffer)) : nullptr;
    if (!address) {
        status = BUBBLE_ERR_NULL_ARGUMENT;
        return nullptr;
    }
    // The product is taken in 64 bits: a stride of 65536 with 32768 rows is 2147483648, one more
    // than a jint holds.
    if (stride > 0 && rows > 0 && e->GetDirectBufferCapacity(buffer) < jlong(stride) * jlong(rows)) {
        status = BUBBLE_ERR_BAD_SIZE;
        return nullptr;
    }
    return address;
}

} // namespace

extern "C" {

// Returns the game's handle (> 0) or a negative status; the view's methods are its callbacks.
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeCreate(JNIEnv* e, jobject view, jstring assets,
                                                                    jstring writable, jstring language, jint device,
                                                                    jint width, jint height, jfloat density,
                                                                    jint sampleRate, jint channels, jint startLevel,
                                                                    jboolean sandboxStore, jboolean builtinServices,
                                                                    jint pixelOrder, jstring configUrl) {
    // Checked before anything is made, so a refusal has nothing to undo and leaves the running
    // game's view alone.
    if (g_view) return BUBBLE_ERR_ALREADY_RUNNING;
    // Kept once per process, so that callbacks can get an environment later without being handed
    // one.
    if (!JniHelper::getJavaVM()) {
        JavaVM* vm = nullptr;
        if (e->GetJavaVM(&vm) == JNI_OK) JniHelper::setJavaVM(vm);
    }
    // These strings own the bytes that the settings point into, so they must live until
    // bubble_create has returned.
    const std::string assetsDir = utf8(e, assets), writableDir = utf8(e, writable), lang = utf8(e, language);
    const std::string config = utf8(e, configUrl);
    std::unique_ptr<JavaView> v = lookUp(e, view);
    v->view = e->NewGlobalRef(view);
    v->channels = channels;
    // The table is a local that bubble_create copies, but its user pointer is the heap JavaView,
    // whose address does not change when the unique_ptr is moved into g_view.
    const bubble_host_callbacks callbacks = callbacksOf(*v);
    bubble_settings s;
    // Gives defaults to the fields not set below, such as start_scene and levels_dir.
    bubble_settings_init(&s);
    // A null path stays null, so that bubble_create can report the missing argument instead of
    // seeing an empty path. For language and configUrl an empty string also becomes null and
    // selects the default.
    s.assets_dir = assets ? assetsDir.c_str() : nullptr;
    s.writable_dir = writable ? writableDir.c_str() : nullptr;
    s.language = lang.empty() ? nullptr : lang.c_str();
    s.device_kind = device;
    s.width = width;
    s.height = height;
    s.density = density;
    s.audio_sample_rate = sampleRate;
    s.audio_channels = channels;
    s.start_level = startLevel;
    s.sandbox_store = sandboxStore == JNI_TRUE;
    s.builtin_services = builtinServices == JNI_TRUE;
    s.pixel_order = pixelOrder;
    s.config_url = config.empty() ? nullptr : config.c_str();
    s.callbacks = &callbacks;
    bubble_game game = 0;
    const int status = bubble_create(&s, &game);
    if (status != BUBBLE_OK) {
        // The unique_ptr frees only the struct, so the reference is deleted by hand. g_view is
        // still empty, and nativeCreate can be tried again.
        e->DeleteGlobalRef(v->view);
        return status;
    }
    // Published only once the game exists. Callbacks made during bubble_create do not need g_view,
    // since they use the user pointer.
    g_channels = channels;
    g_view = std::move(v);
    return game;
}

// info (may be null): frames run, changed, rect count, then x, y, w, h of each rect.
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeFrame(JNIEnv* e, jclass, jint game, jdouble nowMs,
                                                                   jobject pixels, jint stride, jint height,
                                                                   jintArray info) {
    int status;
    uint8_t* address = pixelsOf(e, pixels, stride, height, status);
    if (!address) return status;
    bubble_frame_info frame{};
    status = bubble_frame(game, nowMs, address, stride, &frame);
    if (status == BUBBLE_OK && info) {
        // Three header values and four for each rectangle, 3 + 4 * 16 = 67 at most. Rectangle 1
        // fills elements 7 to 10.
        jint values[3 + 4 * BUBBLE_MAX_CHANGED_RECTS] = {frame.frames_run, frame.changed, frame.rect_count};
        for (int i = 0; i < frame.rect_count; ++i) {
            values[3 + 4 * i] = frame.rects[i].x;
            values[4 + 4 * i] = frame.rects[i].y;
            values[5 + 4 * i] = frame.rects[i].w;
            values[6 + 4 * i] = frame.rects[i].h;
        }
        // Writing past the end of the Java array would throw, so a short array gets only what
        // fits: two rectangles need 11 elements. In a longer array the tail keeps its old values,
        // so the reader goes by the rect count.
        const jsize room = std::min<jsize>(e->GetArrayLength(info), jsize(3 + 4 * frame.rect_count));
        e->SetIntArrayRegion(info, 0, room, values);
    }
    return status;
}

JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeResize(JNIEnv*, jclass, jint game, jint width,
                                                                    jint height, jfloat density) {
    // From here on nativeFrame needs a buffer and stride of the new size, and its next picture is
    // a full redraw.
    return bubble_resize(game, width, height, density);
}

JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeTouch(JNIEnv*, jclass, jint game, jint phase,
                                                                   jint pointer, jfloat x, jfloat y) {
    // The phase passes through unchanged, so Java may OR in BUBBLE_TOUCH_SECONDARY itself.
    return bubble_touch(game, phase, pointer, x, y);
}

JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeBack(JNIEnv*, jclass, jint game) { return bubble_back(game); }
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativePause(JNIEnv*, jclass, jint game) { return bubble_pause(game); }
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeResume(JNIEnv*, jclass, jint game) { return bubble_resume(game); }

JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeDestroy(JNIEnv* e, jclass, jint game) {
    // The game goes first, since its callbacks may use the view until it has ended. If this fails,
    // as from the wrong thread, the view is kept because the game may still be alive.
    const int status = bubble_destroy(game);
    if (status == BUBBLE_OK && g_view) {
        e->DeleteGlobalRef(g_view->view);
        g_view.reset();
    }
    return status;
}

// Any thread. Fills `out` with `frames` frames (interleaved); the frames written or a status.
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeAudioPull(JNIEnv* e, jclass, jint game, jshortArray out,
                                                                       jint frames) {
    if (!out) return BUBBLE_ERR_NULL_ARGUMENT;
    const int channels = g_channels.load();
    // The array's length counts samples, not frames: 480 stereo frames need 960 shorts. The
    // product is taken in 64 bits, so a huge frame count cannot wrap round and pass.
    if (frames <= 0 || channels <= 0 || e->GetArrayLength(out) < jlong(frames) * channels) return BUBBLE_ERR_BAD_SIZE;
    // Kept per thread, so repeated pulls of the same size reuse the memory instead of allocating
    // on the audio thread.
    thread_local std::vector<int16_t> block;
    block.resize(size_t(frames) * size_t(channels));
    const int status = bubble_audio_pull(game, block.data(), frames);
    // A positive status means that all the frames asked for were written, so the whole block is
    // copied. On an error the Java array is left as it was.
    if (status > 0) e->SetShortArrayRegion(out, 0, jsize(block.size()), block.data());
    return status;
}

JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeReportPurchaseSuccess(JNIEnv*, jclass, jint game, jint index) {
    // The status says only whether the answer was taken; the game acts on it during a later
    // nativeFrame. The same holds for the other reports below.
    return bubble_report_purchase_success(game, index);
}
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeReportCommentEnd(JNIEnv*, jclass, jint game) {
    return bubble_report_comment_end(game);
}
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeReportShareGame(JNIEnv*, jclass, jint game) {
    return bubble_report_share_game(game);
}
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeReportShareEnd(JNIEnv*, jclass, jint game) {
    return bubble_report_share_end(game);
}
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeReportWxShareEnd(JNIEnv*, jclass, jint game, jboolean ok) {
    return bubble_report_wx_share_end(game, ok == JNI_TRUE);
}

JNIEXPORT jstring JNICALL Java_com_kivan_bubble_BubbleView_nativeLastError(JNIEnv* e, jclass) {
    // The message is kept per thread, so this must be called on the thread whose call failed.
    return JniHelper::newString(e, bubble_last_error());
}

// Checks and bug reports: the moment drawn afresh, whole, and the screen's name.
JNIEXPORT jint JNICALL Java_com_kivan_bubble_BubbleView_nativeSnapshot(JNIEnv* e, jclass, jint game, jobject pixels,
                                                                      jint stride, jint height) {
    int status;
    // The same buffer checks as in nativeFrame, with the same statuses.
    uint8_t* address = pixelsOf(e, pixels, stride, height, status);
    if (!address) return status;
    return desktopextras::snapshot(game, address, stride);
}

JNIEXPORT jstring JNICALL Java_com_kivan_bubble_BubbleView_nativeScreenName(JNIEnv* e, jclass, jint game) {
    return JniHelper::newString(e, desktopextras::screenName(game));
}

} // extern "C"
