#pragma once
// The notify codes a class acts on, as the class that defines notify says them, so
// that a broadcast can pass by the objects that provably do nothing on its code. A
// saying holds for objects of exactly the class that made it: a subclass may override
// notify without saying what it handles, and is then told every code. A class whose
// notify is final says it for its subclasses too (sealed). Without a saying an object
// hears every code, and so does everyone for a code outside the 64 told apart.
// A saying may add codes the class acts on only when the notice's object is its own
// entity (the entity itself, or the entity whose receivers hold the part): a broadcast
// of such a code about entity X tells X as well as the code's hearers.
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
    // The same saying, with codes acted on only about the object's own entity.
    NoticeCodes aboutOwnEntity(std::initializer_list<int> codes) const { return aboutOwnEntityBits(bitsOf(codes)); }
    NoticeCodes aboutOwnEntityBits(uint64_t bits) const
    {
        NoticeCodes c = *this;
        c.own_ |= bits;
        return c;
    }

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
    uint64_t bitsFor(const std::type_info& type) const { return holdsFor(type) ? bits_ : kEvery; }
    // The codes it may act on only about its own entity (none it hears in any case).
    uint64_t ownBitsFor(const std::type_info& type) const { return holdsFor(type) ? own_ & ~bits_ : 0; }

private:
    constexpr NoticeCodes(uint64_t bits, const std::type_info* exact) : bits_(bits), exact_(exact) {}
    bool holdsFor(const std::type_info& type) const { return !exact_ || *exact_ == type; }

    uint64_t bits_;
    uint64_t own_ = 0;
    const std::type_info* exact_;  // null: sealed
};
