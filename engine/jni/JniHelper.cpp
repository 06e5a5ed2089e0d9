/*
 * Reaches static Java methods from native code and converts text between UTF-8 and UTF-16. The VM
 * pointer must be set before getEnv can give an environment. A successful lookup then fills a
 * MethodInfo whose class reference the caller gives back through releaseMethodInfo. Failed lookups
 * clear the Java exception, since few JNI calls are allowed while one is pending.
 */
#include "engine/jni/JniHelper.h"

#include "engine/base/Utf8.h"

namespace eng {

namespace {

JavaVM* g_vm = nullptr;

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }
JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED && g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    // The status still reads JNI_EDETACHED after a successful attach, so that value also means env
    // is filled in.
    return status == JNI_OK || status == JNI_EDETACHED ? env : nullptr;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniHelper::getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                                    const char* signature) {
    info = MethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(classPath);
    if (clearException(env) || !cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (clearException(env) || !method) {
        // The caller gets no MethodInfo on failure, so the class reference has to be dropped here.
        env->DeleteLocalRef(cls);
        return false;
    }
    info = MethodInfo{env, cls, method};
    return true;
}

void JniHelper::releaseMethodInfo(MethodInfo& info) {
    if (info.env && info.classID) info.env->DeleteLocalRef(info.classID);
    info = MethodInfo{};
}

std::u16string JniHelper::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = decodeUtf8(text, i);
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction into two halves of ten. U+1F600 leaves
            // 0xF600, which gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string JniHelper::utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment skips the low half.
            u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacementCharacter; // a lone surrogate
        }
        appendUtf8(out, u);
    }
    return out;
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return "";
    }
    // The units are copied first because chars is invalid once released.
    std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(units);
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
    std::u16string units = utf8ToUtf16(text);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) return nullptr;
    return s;
}

} // namespace eng
