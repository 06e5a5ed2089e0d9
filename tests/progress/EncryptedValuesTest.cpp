/*
 * Checks two number types that hold their value in another form, KivEncryptData as the complement
 * of an unsigned word and BigInteger as encoded text, and that arithmetic on them still gives the
 * right values.
 */
#include "kit/KivTools.h"
#include "progress/BigInteger.h"
#include "progress/KivEncryptData.h"

#include <gtest/gtest.h>

TEST(KivEncryptData, HoldsTheComplementAndWrapsLikeUnsigned) {
    KivEncryptData empty;
    EXPECT_EQ(empty.getWord(), 0xFFFFFFFFu);
    EXPECT_EQ(empty.getValue(), 0u);

    KivEncryptData coins(200);
    EXPECT_EQ(coins.getWord(), ~200u);
    coins += 8888u;
    EXPECT_EQ(coins.getValue(), 9088u);
    EXPECT_EQ(coins.getWord(), ~9088u);
    coins -= KivEncryptData(88);
    EXPECT_EQ(static_cast<unsigned>(coins), 9000u);

    KivEncryptData three(3);
    three -= 5u;
    // 3 - 5 wraps round to 2^32 - 2, and adding 2 brings it back to 0.
    EXPECT_EQ(three.getValue(), 4294967294u);
    three += KivEncryptData(2);
    EXPECT_EQ(three.getValue(), 0u);

    EXPECT_EQ(encryptData(200), ~200u);
    EXPECT_EQ(decryptData(encryptData(12345)), 12345u);
}

TEST(BigInteger, KeepsOnlyTheEncodedTextAndComputesThroughIt) {
    BigInteger zero;
    EXPECT_EQ(zero.getValue(), 0);
    BigInteger n(1234);
    EXPECT_EQ(n.getMemory(), KivTools::kivEncryptData(1234));
    EXPECT_EQ(n.getMemory().find("1234"), std::string::npos);
    n += 66;
    n -= BigInteger(300);
    EXPECT_EQ(static_cast<int64_t>(n), 1000);
    n -= 1001;
    // 1000 - 1001 goes below zero without wrapping, as this type is signed.
    EXPECT_EQ(n.getValue(), -1);
}

TEST(BigInteger, ValuesBeyond32BitsReadBackWhole) {
    // Larger than 4294967295, so any 32-bit step on the way would cut it.
    BigInteger big(5000000000LL);
    EXPECT_EQ(big.getValue(), 5000000000LL);
    big += BigInteger(5000000000LL);
    EXPECT_EQ(big.getValue(), 10000000000LL);
}
