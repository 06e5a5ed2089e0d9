#pragma once
// BigInteger: a number kept in memory only as the codec's text of it.

#include <cstdint>
#include <string>

class BigInteger {
public:
    BigInteger(); // value 0
    BigInteger(int64_t value);

    int64_t getValue() const;
    operator int64_t() const { return getValue(); }

    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator+=(int value);
    BigInteger& operator-=(int value);

    // A copy of the encoded text.
    std::string getMemory() const { return memory_; }

private:
    void store(int64_t value);

    std::string memory_;
};
