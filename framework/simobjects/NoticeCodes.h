#pragma once
// The notify codes a class acts on, as the class that defines notify says them, so
// that a broadcast can pass by the objects that provably do nothing on its code. A
// saying holds for objects of exactly the class that made it: a subclass may override
// notify without saying what it handles, and is then told every code. A class whose
// notify is final says it for its subclasses too (sealed). Without a saying an object
// hears every code, and so does everyone for a code outside the 64 told apart.
#include <cstdint>
#include <initializer_list>
#include <typeinfo>

class NoticeCodes {
public:
    static constexpr int kFirst = 100;
    static constexpr int kCount = 64;
    static constexpr uint64_t kEvery = ~uint64_t{0};

    static constexpr NoticeCodes every() { return NoticeCodes(kEvery, nullptr); }
    // For objects of class C only.
    template <class C>
    static NoticeCodes exactly(std::initializer_list<int> codes)
    {
        return NoticeCodes(bitsOf(codes), &typeid(C));
    }
    template <class C>
    static NoticeCodes exactlyBits(uint64_t bits)
    {
        return NoticeCodes(bits, &typeid(C));
    }
    // For the class and all its subclasses: the class's notify is final.
    static NoticeCodes sealedBits(uint64_t bits) { return NoticeCodes(bits, nullptr); }

    // The bit of a code; 0 for a code outside the ones told apart.
    static constexpr uint64_t bitOf(int code)
    {
        return code >= kFirst && code < kFirst + kCount ? uint64_t{1} << (code - kFirst) : 0;
    }
    // Whether an object whose codes are `bits` may act on `code`.
    static constexpr bool hears(uint64_t bits, int code)
    {
        const uint64_t b = bitOf(code);
        return b == 0 || (bits & b) != 0;
    }
    static constexpr uint64_t bitsOf(std::initializer_list<int> codes)
    {
        uint64_t bits = 0;
        for (int c : codes)
            bits |= bitOf(c);
        return bits;
    }

    // The codes an object of dynamic type `type` may act on.
    uint64_t bitsFor(const std::type_info& type) const { return !exact_ || *exact_ == type ? bits_ : kEvery; }

private:
    constexpr NoticeCodes(uint64_t bits, const std::type_info* exact) : bits_(bits), exact_(exact) {}

    uint64_t bits_;
    const std::type_info* exact_;  // null: sealed
};
