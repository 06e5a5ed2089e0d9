#pragma once
// KivTools: the toolkit's small static helpers.
//   geometry          box overlap, the aiming angle
//   text conversions  numbers and flags to text, as the saved record writes them
//   clock             wall-clock seconds and milliseconds (the engine's clock, virtual in tests)
//   text              character counts, display width, splitting, digit test, versions
//   labels            time and big-number formatting
//   random            picks of distinct or repeated numbers
//   formatted text    printf-style formatting of wide text, checked against its arguments
//   data codec        declared in its own block at the end (kit/KivToolsCodec.cpp)

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// One argument of getFormattedString, kept with its kind so that a format read from a text
// file can be checked against what the caller really passed.
struct KivFormatArg {
    enum class Kind { INTEGER, REAL, TEXT };
    Kind kind = Kind::INTEGER;
    long long integer = 0;
    double real = 0;
    std::string text;

    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    KivFormatArg(T v) : kind(Kind::INTEGER), integer(static_cast<long long>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    KivFormatArg(T v) : kind(Kind::REAL), real(static_cast<double>(v)) {}
    KivFormatArg(const char* v) : kind(Kind::TEXT), text(v ? v : "") {}
    KivFormatArg(const std::string& v) : kind(Kind::TEXT), text(v) {}
};

class KivTools {
public:
    // --- geometry ---------------------------------------------------------------------------
    // Strict overlap of two boxes given as left, right, bottom, top: touching edges do not count.
    static bool kivCheckCollision(float left1, float right1, float bottom1, float top1,
                                  float left2, float right2, float bottom2, float top2);
    // Degrees from straight up to the direction from -> to; positive leans right, down is 180.
    static float getRotateAngle(const eng::Vec2& from, const eng::Vec2& to);

    // --- text conversions -------------------------------------------------------------------
    static std::string kivIntToStr(int value);
    static std::string kivLongToStr(long value);
    static std::string kivLongLongToStr(int64_t value);
    static std::string kivBoolToStr(bool value);
    static bool kivIntToBool(int value);

    // --- clock ------------------------------------------------------------------------------
    static int64_t kivGetSecond();
    static int64_t kivGetMillisecond();

    // --- text -------------------------------------------------------------------------------
    // Characters of UTF-8 text (bytes that are not continuation bytes).
    static int kivGetStrLen(const std::string& text);
    // Display width of ASCII mixed with three-byte characters: wide characters count 2.
    static int kivGetCHStrLen(const std::string& text);
    // Pieces between separators; a trailing empty piece is dropped. The separator is not empty.
    static std::vector<std::string> kivSplit(const std::string& text, const std::string& separator);
    // Every byte a digit 0-9 (true for the empty text).
    static bool kivIsAllNum(const std::string& text);
    // True when dotted version `current` is older than `latest`; non-numeric parts give false.
    static bool isCurVersionExpire(const std::string& current, const std::string& latest);

    // --- labels -----------------------------------------------------------------------------
    // Seconds and hundredths: 12345 ms gives 12'34''.
    static std::string kivGetTimeString(int milliseconds);
    // "mm:ss", minutes not capped.
    static std::string secondToStr(int seconds);
    static std::string convertNumStrWithChinessUnit(int64_t value);
    static std::string convertNumStrWithEnglishUnit(int64_t value);

    // --- random -----------------------------------------------------------------------------
    // `count` numbers from min..max in drawing order; reseeds rand() from the clock's seconds.
    // Repeats when asked for or when the range is too small; an empty range gives no numbers.
    static std::vector<int> getRandNums(int min, int max, int count, bool allowRepeat);

    // --- formatted text ---------------------------------------------------------------------
    // printf-style on wide characters (widths count characters), at most 1023 characters and
    // 255 bytes of UTF-8. A format whose conversions do not match the arguments' kinds and
    // number is returned as it is, unformatted.
    template <class... Args>
    static std::string getFormattedString(const std::string& format, const Args&... args) {
        return formatWithArgs(format, std::vector<KivFormatArg>{KivFormatArg(args)...});
    }
    static std::string formatWithArgs(const std::string& format, const std::vector<KivFormatArg>& args);

    // --- data codec (kit/KivToolsCodec.cpp) -------------------------------------------------
    // Base64 mechanics over our own alphabet; a final short group is padded with '='.
    static std::string kivEncodeData(const unsigned char* bytes, int length);
    // Stops at the end, at the first '=' or at the first character outside the alphabet.
    static std::string kivDecodeData(const std::string& text);
    // The low 32 bits written as a signed decimal, then encoded (the stored record's form).
    static std::string kivEncryptData(int64_t number);
    // Decoded, then read as atoll reads it: text that is not a number gives 0.
    static int64_t kivDecryptData(const std::string& text);
    // Character scrambler: four decimal digits per byte, shifted by a repeating key.
    static void kivEncrypt(const std::string& text, std::string& out);
    // Inverse of kivEncrypt; a trailing group shorter than four digits is ignored.
    static void kivDecrypt(const std::string& text, std::string& out);
};
