#include "progress/BigInteger.h"

#include "kit/KivTools.h"

#include <cstdio>

BigInteger::BigInteger() { store(0); }
BigInteger::BigInteger(int64_t value) { store(value); }

int64_t BigInteger::getValue() const { return KivTools::kivDecryptData(memory_); }

namespace {
// Wraps instead of overflowing, like the 32-bit counters of the record.
int64_t wrappingAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t wrappingSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
} // namespace

BigInteger& BigInteger::operator+=(const BigInteger& other) { store(wrappingAdd(getValue(), other.getValue())); return *this; }
BigInteger& BigInteger::operator-=(const BigInteger& other) { store(wrappingSub(getValue(), other.getValue())); return *this; }
BigInteger& BigInteger::operator+=(int value) { store(wrappingAdd(getValue(), value)); return *this; }
BigInteger& BigInteger::operator-=(int value) { store(wrappingSub(getValue(), value)); return *this; }

// The record's kivEncryptData keeps only 32 bits; a 64-bit number is written whole so that
// it reads back as itself. Within the int range both texts are the same.
void BigInteger::store(int64_t value) {
    char text[24];
    int n = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    memory_ = KivTools::kivEncodeData(reinterpret_cast<const unsigned char*>(text), n);
}
