#pragma once
// JniHelper: calls static methods of the host's Java classes. The VM is kept from JNI_OnLoad;
// every call looks its method up by class path ("com/x/Y"), name and JNI signature, and a
// missing class or method gives the caller's default with no Java exception left pending.
// Texts cross as real UTF-16 Java strings made from UTF-8 (not JNI's modified UTF-8), so
// characters outside the BMP and embedded NULs survive both ways.

#include <jni.h>

#include <optional>
#include <string>
#include <type_traits>

namespace eng {

class JniHelper {
public:
    struct MethodInfo {
        JNIEnv* env = nullptr;
        jclass classID = nullptr; // a local reference: release with releaseMethodInfo
        jmethodID methodID = nullptr;
    };

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();

    // False, with no exception pending, when the class or the method does not exist.
    static bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                                    const char* signature);
    static void releaseMethodInfo(MethodInfo& info);

    // Java string -> UTF-8; empty for null.
    static std::string jstring2string(JNIEnv* env, jstring text);
    // UTF-8 -> a new local Java string; malformed bytes become U+FFFD.
    static jstring newString(JNIEnv* env, const std::string& text);

    // Pure conversions behind the two above.
    static std::u16string utf8ToUtf16(const std::string& text);
    static std::string utf16ToUtf8(const std::u16string& text);

    // Static calls with plain arguments; strings are given as UTF-8 and converted here.
    // Each answers `fallback` (or nothing) when the method is missing or threw.
    template <class... Args>
    static bool callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const Args&... args);
    template <class... Args>
    static bool callStaticBooleanMethod(const char* classPath, const char* name, const char* signature,
                                        bool fallback, const Args&... args);
    // std::nullopt when missing, threw, or the method answered null.
    template <class... Args>
    static std::optional<std::string> callStaticStringMethod(const char* classPath, const char* name,
                                                             const char* signature, const Args&... args);

private:
    // Clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env);

    // Argument conversion: strings become local Java strings released after the call.
    class LocalStrings;
    template <class T>
    static auto toJava(LocalStrings& strings, const T& value);
};

class JniHelper::LocalStrings {
public:
    explicit LocalStrings(JNIEnv* env) : env_(env) {}
    ~LocalStrings() {
        for (int i = 0; i < count_; ++i) env_->DeleteLocalRef(strings_[i]);
    }
    LocalStrings(const LocalStrings&) = delete;
    LocalStrings& operator=(const LocalStrings&) = delete;
    jstring add(const std::string& text) {
        jstring s = JniHelper::newString(env_, text);
        if (count_ < kMax) strings_[count_++] = s;
        return s;
    }

private:
    static constexpr int kMax = 8;
    JNIEnv* env_;
    jstring strings_[kMax] = {};
    int count_ = 0;
};

template <class T>
auto JniHelper::toJava(LocalStrings& strings, const T& value) {
    if constexpr (std::is_same_v<T, std::string>) return strings.add(value);
    else if constexpr (std::is_same_v<T, bool>) return static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE);
    else if constexpr (std::is_integral_v<T>) return static_cast<jint>(value);
    else return value;
}

template <class... Args>
bool JniHelper::callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const Args&... args) {
    MethodInfo info;
    if (!getStaticMethodInfo(info, classPath, name, signature)) return false;
    {
        LocalStrings strings(info.env);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, toJava(strings, args)...);
    }
    bool threw = clearException(info.env);
    releaseMethodInfo(info);
    return !threw;
}

template <class... Args>
bool JniHelper::callStaticBooleanMethod(const char* classPath, const char* name, const char* signature,
                                        bool fallback, const Args&... args) {
    MethodInfo info;
    if (!getStaticMethodInfo(info, classPath, name, signature)) return fallback;
    jboolean result;
    {
        LocalStrings strings(info.env);
        result = info.env->CallStaticBooleanMethod(info.classID, info.methodID, toJava(strings, args)...);
    }
    bool threw = clearException(info.env);
    releaseMethodInfo(info);
    return threw ? fallback : result == JNI_TRUE;
}

template <class... Args>
std::optional<std::string> JniHelper::callStaticStringMethod(const char* classPath, const char* name,
                                                             const char* signature, const Args&... args) {
    MethodInfo info;
    if (!getStaticMethodInfo(info, classPath, name, signature)) return std::nullopt;
    jobject result;
    {
        LocalStrings strings(info.env);
        result = info.env->CallStaticObjectMethod(info.classID, info.methodID, toJava(strings, args)...);
    }
    bool threw = clearException(info.env);
    std::optional<std::string> text;
    if (!threw && result) text = jstring2string(info.env, static_cast<jstring>(result));
    if (result) info.env->DeleteLocalRef(result);
    releaseMethodInfo(info);
    return text;
}

} // namespace eng
