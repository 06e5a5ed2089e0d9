// The game's shared library inside a real JVM: a small Java host (tests/jni/java) loads it,
// reports purchases and shares to it, and receives its toasts; the JNI host is checked
// against the same classes for methods that are missing or answer null.

#include "engine/jni/JniHelper.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/JniHost.h"
#include "progress/GameDataKeys.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <dlfcn.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The JVM's own allocations and threads defeat the leak check at exit (it aborts the run), so
// under the sanitizer the check runs once, before the JVM starts, and not again.
void leakCheckBeforeTheJvm() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

constexpr const char* kActivity = "com/kivan/bubble/AppActivity";
constexpr const char* kPlatform = "com/kivan/plumo/KivPlatformHandler";

int runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One JVM for the whole process (a process can start only one).
struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    fs::path dataHome;
    std::string failure;
};

Jvm& jvm() {
    static Jvm instance = [] {
        Jvm j;
        fs::path root = fs::temp_directory_path() / ("bubble-jni-" + std::to_string(getpid()));
        fs::path classes = root / "classes";
        j.dataHome = root / "data";
        fs::create_directories(classes);
        fs::create_directories(j.dataHome);

        std::vector<std::string> javac = {std::string(BUBBLE_JDK_HOME) + "/bin/javac", "-d", classes.string()};
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(BUBBLE_TEST_DIR) / "java"))
            if (entry.path().extension() == ".java") javac.push_back(entry.path().string());
        if (runProgram(javac) != 0) {
            j.failure = "javac failed";
            return j;
        }

        // The library keeps its record under the XDG data directory and reads English texts.
        setenv("XDG_DATA_HOME", j.dataHome.c_str(), 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "en_US.UTF-8", 1);

        std::string libjvm = std::string(BUBBLE_JDK_HOME) + "/lib/server/libjvm.so";
        void* handle = dlopen(libjvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
        using CreateVm = jint (*)(JavaVM**, void**, void*);
        auto create = handle ? reinterpret_cast<CreateVm>(dlsym(handle, "JNI_CreateJavaVM")) : nullptr;
        if (!create) {
            j.failure = "cannot load " + libjvm;
            return j;
        }
        std::string classPath = "-Djava.class.path=" + classes.string();
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        leakCheckBeforeTheJvm();
        if (create(&j.vm, reinterpret_cast<void**>(&j.env), &args) != JNI_OK) {
            j.failure = "JNI_CreateJavaVM failed";
            return j;
        }
        eng::JniHelper::setJavaVM(j.vm);
        return j;
    }();
    return instance;
}

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(jvm().failure, "");
        env = jvm().env;
        static bool loaded = false;
        if (!loaded) {
            callStatic(kActivity, "loadGame", "(Ljava/lang/String;)V", env->NewStringUTF(BUBBLE_JNI_LIBRARY));
            loaded = true;
        }
        // This process reads the library's store and its texts the way it does.
        eng::Device::setLanguageOverride("en");
        eng::FileUtils::getInstance()->setWritablePath((jvm().dataHome / "bubble").string() + "/");
    }
    void TearDown() override { eng::Device::resetForTests(); }

    template <class... Args>
    void callStatic(const char* cls, const char* name, const char* sig, Args... args) {
        jclass c = env->FindClass(cls);
        ASSERT_NE(c, nullptr) << cls;
        jmethodID m = env->GetStaticMethodID(c, name, sig);
        ASSERT_NE(m, nullptr) << name;
        env->CallStaticVoidMethod(c, m, args...);
        ASSERT_FALSE(env->ExceptionCheck()) << name;
        env->DeleteLocalRef(c);
    }
    int staticInt(const char* name) {
        jclass c = env->FindClass(kPlatform);
        jint v = env->CallStaticIntMethod(c, env->GetStaticMethodID(c, name, "()I"));
        env->DeleteLocalRef(c);
        return v;
    }
    // Toasts the Java host received, as UTF-16.
    std::vector<std::u16string> javaToasts() {
        std::vector<std::u16string> out;
        jclass c = env->FindClass(kPlatform);
        jmethodID at = env->GetStaticMethodID(c, "toast", "(I)Ljava/lang/String;");
        for (int i = 0, n = staticInt("toastCount"); i < n; ++i) {
            auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, at, i));
            const jchar* chars = env->GetStringChars(s, nullptr);
            out.emplace_back(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(s));
            env->ReleaseStringChars(s, chars);
            env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(c);
        return out;
    }
    static std::u16string utf16(const std::string& s) { return eng::JniHelper::utf8ToUtf16(s); }
    // Coins in the library's saved record, read from its file as another program would: the
    // library holds the record's lock, so this process cannot open it as a second game.
    unsigned storedCoins() {
        const std::string path = (jvm().dataHome / "bubble" / eng::UserDefault::kFileName).string();
        std::string text;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(select, 1, gamedatakeys::kPlayerMoney, -1, SQLITE_STATIC);
                if (sqlite3_step(select) == SQLITE_ROW)
                    text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            }
            sqlite3_finalize(select);
        }
        sqlite3_close(db);
        return static_cast<unsigned>(std::atoi(KivTools::kivDecodeData(text).c_str()));
    }
    // The library's record exists (a report of an item without a reward loads it and pays
    // nothing), so counts taken from here on see only what the test does.
    void ensureRecord() { callStatic(kActivity, "onPurchaseFinished", "(I)V", jint(6)); }

    JNIEnv* env = nullptr;
};

} // namespace

TEST_F(JniBridgeTest, APurchaseReportedByJavaIsCreditedAndToastedBackToJava) {
    // No reward is defined for item 6: the record is created, nothing is credited or shown.
    size_t toasts = javaToasts().size();
    callStatic(kActivity, "onPurchaseFinished", "(I)V", jint(6));
    EXPECT_EQ(javaToasts().size(), toasts);
    unsigned before = storedCoins();
    EXPECT_GE(before, 200u);

    callStatic(kActivity, "onPurchaseFinished", "(I)V", jint(2));
    EXPECT_EQ(storedCoins() - before, 3498u);
    std::string expected = KivTextManager::getStringByName("store_gold_success");
    ASSERT_FALSE(expected.empty());
    std::vector<std::u16string> received = javaToasts();
    ASSERT_EQ(received.size(), toasts + 1);
    EXPECT_EQ(received.back(), utf16(expected));
}

TEST_F(JniBridgeTest, AWeChatShareReportIsToastedAndPaysNothingUnasked) {
    ensureRecord();
    unsigned before = storedCoins();
    callStatic(kActivity, "onWxShareFinished", "(Z)V", jboolean(JNI_FALSE));
    callStatic(kActivity, "onWxShareFinished", "(Z)V", jboolean(JNI_TRUE));
    std::vector<std::u16string> received = javaToasts();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[received.size() - 2], utf16(KivTextManager::getStringByName("share_failed")));
    EXPECT_EQ(received.back(), utf16(KivTextManager::getStringByName("share_success")));
    EXPECT_EQ(storedCoins(), before);

    // With no share action registered the game declines the host's share request.
    jclass c = env->FindClass(kActivity);
    jboolean shared = env->CallStaticBooleanMethod(c, env->GetStaticMethodID(c, "onShareRequested", "()Z"));
    env->DeleteLocalRef(c);
    EXPECT_EQ(shared, JNI_FALSE);
}

TEST_F(JniBridgeTest, ReportsFromHostThreadsRunOnTheMainThreadAndAllCount) {
    // Eight billing threads once raced the game's lazily made singletons (a use after free).
    // Run first, the record's starting coins were once counted as paid by these reports.
    ensureRecord();
    unsigned before = storedCoins();
    callStatic(kActivity, "onPurchasesFromThreads", "(III)V", jint(8), jint(5), jint(2));
    EXPECT_EQ(storedCoins(), before) << "nothing ran on the host's threads";

    // The library's frame loop drains what was posted; here the test plays that loop.
    void* library = dlopen(BUBBLE_JNI_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto drain = reinterpret_cast<int (*)()>(dlsym(library, "_ZN3eng10MainThread5drainEv"));
    ASSERT_NE(drain, nullptr);
    EXPECT_EQ(drain(), 40);
    dlclose(library);
    EXPECT_EQ(storedCoins() - before, 40u * 3498u);
}

TEST_F(JniBridgeTest, MissingMethodsAndNullAnswersGiveTheDefaults) {
    JniHost host;
    EXPECT_EQ(host.getAppVersion(), "1.0.0");   // the host class has no getAppVersion
    EXPECT_EQ(host.getChannelId(), "kivan");    // getChannelId answers null
    EXPECT_TRUE(host.isSupportWX());
    EXPECT_TRUE(host.isShowStore());
    EXPECT_TRUE(host.showInterstitial(2));
    EXPECT_FALSE(host.showInterstitial(0));
    host.showExitView();                        // missing: nothing happens
    host.openWebUrl("https://example.com/");    // throws in Java: cleared, nothing happens
    EXPECT_FALSE(env->ExceptionCheck());

    host.purchaseItemByIndex(4);
    jclass c = env->FindClass(kPlatform);
    int last = staticInt("purchaseCount") - 1;
    ASSERT_GE(last, 0);
    EXPECT_EQ(env->CallStaticIntMethod(c, env->GetStaticMethodID(c, "purchase", "(I)I"), jint(last)), 4);
    env->DeleteLocalRef(c);
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\x88 \xE7\x90\x83"; // ü ß, a balloon, 球
    host.showToast(text);
    std::vector<std::u16string> received = javaToasts();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), u"Grüße \U0001F388 球");
}

TEST(JniStrings, Utf8AndUtf16ConvertBothWaysAndMendMalformedBytes) {
    struct Case { std::string utf8; std::u16string utf16; };
    const Case cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xE7\x90\x83\xF0\x9F\x8E\x88", u"球\U0001F388"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::JniHelper::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(eng::JniHelper::utf16ToUtf8(c.utf16), c.utf8);
    }
    EXPECT_EQ(eng::JniHelper::utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(eng::JniHelper::utf8ToUtf16("\xE7\x90"), u"\uFFFD\uFFFD");      // cut short
    EXPECT_EQ(eng::JniHelper::utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");      // overlong '/'
    EXPECT_EQ(eng::JniHelper::utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD"); // lone surrogate
}
