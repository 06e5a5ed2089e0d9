// The fuzz targets' main() where the compiler has no libFuzzer: a seeded mutation driver. It
// reads the seed corpus, then for the given time mutates inputs picked from it (bit flips,
// byte sets, interesting numbers, inserts, deletes, copied and repeated chunks, splices of
// two inputs) and runs each through the target. It takes libFuzzer's flags that matter here:
//   -max_total_time=S  -runs=N (0: each seed once, a regression run)  -seed=N  -max_len=N
// A crash is the sanitizer's report and a non-zero exit; the input is saved as crash-input
// in the working directory first.

#include "tools/fuzz/FuzzSupport.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;

// Points at the input now inside the target and is null between runs. It owns nothing, so the
// string must outlive the call.
const std::string* g_current = nullptr;

// Runs inside a signal handler, so it uses plain open and write instead of streams, which may
// allocate or take locks. The loop continues after a partial write.
void saveCurrent() {
    if (!g_current) return;
    const int fd = ::open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const char* p = g_current->data();
    size_t left = g_current->size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    const char note[] = "fuzz: the failing input is in crash-input\n";
    (void)!::write(STDERR_FILENO, note, sizeof note - 1);
}

void onSignal(int sig) {
    saveCurrent();
    // Restores the default action and raises the signal again, so the process still dies of the
    // original signal and its exit status shows the crash.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Mutator {
public:
    Mutator(unsigned seed, size_t maxLen) : random_(seed), maxLen_(maxLen) {}

    // Applies one to four random edits to its own copy, leaving the corpus unchanged. The cut to
    // maxLen_ comes last because the edits can lengthen the input.
    std::string mutate(std::string input, const std::vector<std::string>& corpus) {
        const int rounds = 1 + static_cast<int>(below(4));
        for (int i = 0; i < rounds; ++i) once(input, corpus);
        if (input.size() > maxLen_) input.resize(maxLen_);
        return input;
    }

private:
    // Gives a number from 0 to n - 1. Zero needs its own case because n - 1 would wrap around to
    // the largest size_t.
    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    void once(std::string& s, const std::vector<std::string>& corpus) {
        // The first seven entries must stay plain integers, since the digit-run case picks from
        // those alone.
        static const char* const kInteresting[] = {"0", "-1", "1", "2147483647", "-2147483648", "4294967295",
                                                   "9999999999999", "1e309", "nan", "-0", "65536", "%999999999d",
                                                   "[[[[[[[[", "{{{{", "<dict>", "<array>", "\"", "#", "\\"};
        switch (below(9)) {
        case 0: // flip a bit
            if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1 << below(8));
            break;
        case 1: // set a byte
            if (!s.empty()) s[below(s.size())] = static_cast<char>(below(256));
            break;
        case 2: { // insert bytes
            // The position may equal the size, which appends.
            const size_t at = below(s.size() + 1);
            s.insert(at, std::string(1 + below(8), static_cast<char>(below(256))));
            break;
        }
        case 3: // delete a range
            if (!s.empty()) {
                const size_t at = below(s.size());
                s.erase(at, 1 + below(std::min<size_t>(16, s.size() - at)));
            }
            break;
        case 4: { // an interesting token
            const std::string token = kInteresting[below(std::size(kInteresting))];
            const size_t at = below(s.size() + 1);
            // Half the time the token overwrites, cut off at the end of the string: 65536 placed
            // at index 1 of abc replaces two bytes and gives a65536. Otherwise it is inserted.
            if (below(2) && at < s.size()) s.replace(at, std::min(token.size(), s.size() - at), token);
            else s.insert(at, token);
            break;
        }
        case 5: // copy a chunk elsewhere
            if (s.size() > 1) {
                const size_t from = below(s.size()), len = 1 + below(std::min<size_t>(64, s.size() - from));
                const std::string chunk = s.substr(from, len);
                s.insert(below(s.size() + 1), chunk);
            }
            break;
        case 6: // repeat a chunk many times (deep nesting, long runs)
            if (!s.empty()) {
                const size_t from = below(s.size()), len = 1 + below(std::min<size_t>(8, s.size() - from));
                const std::string chunk = s.substr(from, len);
                std::string many;
                // Makes 2 to 201 copies but stops once maxLen_ is reached, so a long chunk cannot
                // grow the string far beyond what the final cut keeps.
                for (size_t k = 0, n = 2 + below(200); k < n && many.size() < maxLen_; ++k) many += chunk;
                s.insert(from, many);
            }
            break;
        case 7: // splice with another input
            if (!corpus.empty()) {
                const std::string& other = corpus[below(corpus.size())];
                // Either position may be the very end, so the result can also be just a head of
                // this input, just a tail of the other, or empty.
                const size_t cut = below(s.size() + 1), from = below(other.size() + 1);
                s = s.substr(0, cut) + other.substr(from);
            }
            break;
        default: // change a digit run's number
            // Gives up after eight misses, so input without digits stays as it is. A hit inside a
            // run replaces only the rest of it: in x=1234, hitting the 2 with token 0 gives x=10.
            for (size_t tries = 0; tries < 8 && !s.empty(); ++tries) {
                const size_t at = below(s.size());
                if (s[at] < '0' || s[at] > '9') continue;
                size_t end = at;
                while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
                s.replace(at, end - at, kInteresting[below(7)]);
                break;
            }
            break;
        }
    }

    std::mt19937 random_;
    size_t maxLen_;
};

// Returns the fallback unless arg starts with name, so main can pass one argument through all four
// calls and only the matching value changes.
long flagValue(const char* arg, const char* name, long fallback) {
    const size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 ? std::strtol(arg + n, nullptr, 10) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    long seconds = 60, runs = -1, seed = 1, maxLen = 1 << 16;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-') {
            seconds = flagValue(arg, "-max_total_time=", seconds);
            runs = flagValue(arg, "-runs=", runs);
            seed = flagValue(arg, "-seed=", seed);
            maxLen = flagValue(arg, "-max_len=", maxLen);
            continue;
        }
        const fs::path path(arg);
        // With an error code the checks report a missing path as false instead of throwing, so it
        // is skipped.
        std::error_code failed;
        if (fs::is_directory(path, failed)) {
            for (const auto& entry : fs::recursive_directory_iterator(path, failed))
                if (entry.is_regular_file()) corpus.push_back(slurp(entry.path()));
        } else if (fs::is_regular_file(path, failed)) {
            corpus.push_back(slurp(path));
        }
    }
    // The random pick below needs at least one entry; its upper bound is size - 1.
    if (corpus.empty()) corpus.push_back("");
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onSignal);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer can end the process itself after a report, without any of the signals
    // handled above, so it needs its own hook to save the input.
    __sanitizer_set_death_callback(saveCurrent);
#endif

    long executed = 0;
    auto runOne = [&](const std::string& input) {
        g_current = &input;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        g_current = nullptr;
        ++executed;
    };
    const auto started = std::chrono::steady_clock::now();
    for (const std::string& input : corpus) runOne(input);
    // A negative count, the default, runs until the deadline; a positive one stops at whichever
    // limit comes first.
    if (runs != 0) {
        Mutator mutator(static_cast<unsigned>(seed), static_cast<size_t>(maxLen));
        // Picking seeds has its own generator, so it does not disturb the mutator's sequence. The
        // same seed, corpus order and limits repeat the same choices.
        std::mt19937 pick(static_cast<unsigned>(seed) * 7919u + 1);
        const auto deadline = started + std::chrono::seconds(seconds);
        for (long n = 0; runs < 0 || n < runs; ++n) {
            // Reads the clock only once per 64 inputs. The time spent on the seeds counts too, so
            // a slow corpus may leave no mutation runs.
            if ((n & 63) == 0 && std::chrono::steady_clock::now() >= deadline) break;
            const std::string& base = corpus[std::uniform_int_distribution<size_t>(0, corpus.size() - 1)(pick)];
            // Mutants are not added to the corpus, so each one is derived from the original seeds.
            // The temporary string lives until the call returns, as g_current requires.
            runOne(mutator.mutate(base, corpus));
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Done %ld runs in %.0f second(s) (seeded mutation driver, %zu seeds, seed %ld)\n", executed, took,
                corpus.size(), seed);
    return 0;
}
