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

// What an object may act on: the codes it acts on whatever the notice is about, and those
// it acts on only when the notice is about its own entity.
struct HeardCodes {
    uint64_t any = 0;
    uint64_t aboutOwnEntity = 0;
    HeardCodes& operator|=(const HeardCodes& other)
    {
        any |= other.any;
        aboutOwnEntity |= other.aboutOwnEntity;
        return *this;
    }
};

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
    static NoticeCodes exactlyHeard(const HeardCodes& heard)
    {
        return NoticeCodes(heard.any, &typeid(C), heard.aboutOwnEntity);
    }
    // For the class and all its subclasses: the class's notify is final.
    static NoticeCodes sealed(const HeardCodes& heard) { return NoticeCodes(heard.any, nullptr, heard.aboutOwnEntity); }
    // The same saying, with codes acted on only about the object's own entity.
    NoticeCodes aboutOwnEntity(std::initializer_list<int> codes) const
    {
        NoticeCodes c = *this;
        c.own_ |= bitsOf(codes);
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

    // The codes an object of dynamic type `type` may act on (about its own entity alone:
    // none it acts on in any case).
    HeardCodes heardFor(const std::type_info& type) const
    {
        if (exact_ && *exact_ != type)
            return {kEvery, 0};
        return {bits_, own_ & ~bits_};
    }

private:
    constexpr NoticeCodes(uint64_t bits, const std::type_info* exact, uint64_t own = 0)
        : bits_(bits), own_(own), exact_(exact)
    {}

    uint64_t bits_;
    uint64_t own_;
    const std::type_info* exact_;  // null: sealed
};
