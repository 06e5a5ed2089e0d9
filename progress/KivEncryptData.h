#pragma once
// KivEncryptData: a 32-bit count kept in memory as its bitwise complement, so that the plain
// number of coins or hearts never sits in memory as such. Arithmetic wraps like unsigned.

#include <cstdint>

class KivEncryptData {
public:
    KivEncryptData() = default; // value 0
    KivEncryptData(unsigned value) : word_(~value) {}

    unsigned getValue() const { return ~word_; }
    operator unsigned() const { return getValue(); }

    KivEncryptData& operator+=(const KivEncryptData& other) { return *this += other.getValue(); }
    KivEncryptData& operator-=(const KivEncryptData& other) { return *this -= other.getValue(); }
    KivEncryptData& operator+=(unsigned value) { word_ = ~(getValue() + value); return *this; }
    KivEncryptData& operator-=(unsigned value) { word_ = ~(getValue() - value); return *this; }

    // The word as held in memory.
    uint32_t getWord() const { return word_; }

private:
    uint32_t word_ = ~0u;
};

// The complement both ways.
inline unsigned encryptData(unsigned value) { return ~value; }
inline unsigned decryptData(unsigned value) { return ~value; }
