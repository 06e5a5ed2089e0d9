// The record's codec against a plain base64 oracle whose output is mapped through our alphabet.

#include "kit/KivCodecTables.h"
#include "kit/KivTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// Index i of this string is the value i of a six-bit group, so a character's position here also
// picks its counterpart in kAlphabet.
const std::string kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard base64 text rewritten with our alphabet ('=' stays).
std::string mapped(const std::string& standard) {
    std::string out;
    // The input may hold nothing but standard base64 characters and '='. For any other character
    // find returns npos, which would index far outside the alphabet.
    for (char c : standard) out.push_back(c == '=' ? '=' : kivcodec::kAlphabet[kStandard.find(c)]);
    return out;
}

// Oracle: standard base64 by bit accumulation (deliberately unlike the code under test).
std::string oracleBase64(const std::string& bytes) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        // Earlier bits are pushed out at the top of buffer. That is harmless, because bits counts
        // how many low bits are still unwritten, and it is at most 12 after a byte is added.
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kStandard[(buffer >> bits) & 63]);
        }
    }
    // One or two input bytes at the end leave 2 or 4 bits over, which are filled with zeros on the
    // right. For "f" (0x66) the loop writes value 25, 'Z', and keeps the bits 10; shifted by four
    // they make 32, 'g', and padding completes "Zg==".
    if (bits > 0) out.push_back(kStandard[(buffer << (6 - bits)) & 63]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

// The length is passed along with the pointer, so zero bytes inside the data are encoded like any
// others.
std::string encode(const std::string& bytes) {
    return KivTools::kivEncodeData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
}

} // namespace

TEST(DataCodec, AlphabetIsAPermutationOfTheBase64Characters) {
    std::string ours(kivcodec::kAlphabet);
    std::string sortedOurs = ours, sortedStandard = kStandard;
    std::sort(sortedOurs.begin(), sortedOurs.end());
    std::sort(sortedStandard.begin(), sortedStandard.end());
    // Equal sorted texts mean that no character is missing, doubled or foreign, so every six-bit
    // value has its own character. The check after it makes sure that the order really differs
    // from the standard one.
    EXPECT_EQ(sortedOurs, sortedStandard);
    EXPECT_NE(ours, kStandard);
}

TEST(DataCodec, EncodesTheRfc4648VectorsThroughOurAlphabet) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, standard] : vectors) {
        SCOPED_TRACE(plain);
        // The oracle is held to fixed answers first, because the random test has nothing else to
        // compare with.
        EXPECT_EQ(oracleBase64(plain), standard); // the oracle itself
        EXPECT_EQ(encode(plain), mapped(standard));
        EXPECT_EQ(KivTools::kivDecodeData(mapped(standard)), plain);
    }
}

TEST(DataCodec, RandomBytesMatchTheOracleAndDecodeBack) {
    // Every run draws new data. The seed goes into the failure trace, so a failing run can be
    // repeated by putting that number here.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 39, which covers empty input and all three remainders modulo 3,
        // and so each amount of padding.
        std::string bytes(rng() % 40, '\0');
        for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
        std::string text = encode(bytes);
        ASSERT_EQ(text, mapped(oracleBase64(bytes)));
        ASSERT_EQ(KivTools::kivDecodeData(text), bytes);
    }
}

TEST(DataCodec, DecodingStopsAtPaddingOrAForeignCharacterAndDropsALoneLeftover) {
    std::string fortyTwo = encode("42");
    // Two bytes are 16 bits: three characters hold them and one '=' fills the group of four.
    ASSERT_EQ(fortyTwo.size(), 4u);
    EXPECT_EQ(fortyTwo.back(), '=');
    EXPECT_EQ(std::count(fortyTwo.begin(), fortyTwo.end(), '='), 1);
    EXPECT_EQ(KivTools::kivDecodeData(fortyTwo), "42");
    EXPECT_EQ(KivTools::kivDecodeData(fortyTwo + encode("99")), "42"); // nothing after '=' is read

    std::string foo = encode("foo");
    EXPECT_EQ(KivTools::kivDecodeData(foo + "!" + encode("bar")), "foo");
    EXPECT_EQ(KivTools::kivDecodeData(foo + foo.substr(0, 1)), "foo"); // one leftover character
    // Two extra characters carry 12 bits, enough for one whole byte, 'f'; the remaining four bits
    // are dropped. A single extra character, as in the check before, has six bits and yields no
    // byte.
    EXPECT_EQ(KivTools::kivDecodeData(foo + foo.substr(0, 2)), "foof");

    EXPECT_EQ(encode(""), "");
    EXPECT_EQ(KivTools::kivDecodeData(""), "");
    EXPECT_EQ(KivTools::kivDecryptData(""), 0);
}

TEST(DataCodec, NumbersAreStoredAsTheirLow32BitsInDecimal) {
    // 4294967296 is 2^32, whose low 32 bits are all zero. One less has all of them set, which
    // reads as -1 when signed.
    EXPECT_EQ(KivTools::kivEncryptData(4294967296LL), encode("0"));
    EXPECT_EQ(KivTools::kivEncryptData(4294967295LL), encode("-1"));
    EXPECT_EQ(KivTools::kivEncryptData(3698), encode("3698"));
    // These values fit in a signed 32-bit integer, both ends included, so they survive the round
    // trip. Larger ones come back changed, as the checks above show.
    for (int64_t v : {0LL, 1LL, -5LL, 2147483647LL, -2147483648LL})
        EXPECT_EQ(KivTools::kivDecryptData(KivTools::kivEncryptData(v)), v);
    // Text that is not a number reads as atoll reads it.
    EXPECT_EQ(KivTools::kivDecryptData(encode("12abc")), 12);
    // '%' is not in the alphabet, so decoding stops at the first character and the empty result
    // reads as 0.
    EXPECT_EQ(KivTools::kivDecryptData("%%%"), 0);
}

TEST(DataCodec, ScramblerWritesFourDigitsPerByteAndReadsThemBack) {
    // The explicit length of 6 counts raw bytes: three above 0x7F, a space and two control
    // characters.
    const std::string samples[] = {"", "a", "hello, world", std::string("\xE7\x90\x83 \x01\x7F", 6),
                                   std::string(60, 'z')};
    for (const std::string& text : samples) {
        std::string scrambled, back;
        KivTools::kivEncrypt(text, scrambled);
        ASSERT_EQ(scrambled.size(), text.size() * 4);
        EXPECT_TRUE(std::all_of(scrambled.begin(), scrambled.end(), [](char c) { return c >= '0' && c <= '9'; }));
        KivTools::kivDecrypt(scrambled, back);
        EXPECT_EQ(back, text);
    }
    // The key shifts each position differently: "zz" does not scramble to one repeated group.
    std::string zz;
    KivTools::kivEncrypt("zz", zz);
    EXPECT_NE(zz.substr(0, 4), zz.substr(4, 4));
    // A trailing partial group is ignored.
    std::string scrambled, back;
    KivTools::kivEncrypt("ab", scrambled);
    KivTools::kivDecrypt(scrambled + "12", back);
    EXPECT_EQ(back, "ab");
}
