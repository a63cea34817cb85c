#pragma once
// The 264-byte payload of a "gui" event record as the GUI process wrote it: numbers
// little-endian at fixed offsets, texts in fixed fields that may lack their NUL. Every
// read stays inside its field and inside the payload.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "foundation/LeField.h"

class GuiPayload {
public:
    static constexpr std::size_t kSize = 264;

    // Null reads as all zeros (an event raised without data).
    explicit GuiPayload(const void* bytes) : p_(bytes ? static_cast<const uint8_t*>(bytes) : zeros()) {}

    const uint8_t* data() const { return p_; }
    uint8_t byte(std::size_t at) const { return at < kSize ? p_[at] : 0; }
    int32_t i32(std::size_t at) const { return get<int32_t>(at); }
    float f32(std::size_t at) const { return get<float>(at); }

    // The text of the field [at, at + size) into out, which holds size + 1 bytes;
    // cut at the field's end when the writer left no NUL. Returns out.
    const char* text(std::size_t at, std::size_t size, char* out) const
    {
        std::size_t n = 0;
        if (at < kSize) {
            const std::size_t room = kSize - at < size ? kSize - at : size;
            while (n < room && p_[at + n])
                ++n;
            std::memcpy(out, p_ + at, n);
        }
        out[n] = '\0';
        return out;
    }

private:
    template <class T>
    T get(std::size_t at) const
    {
        return at + sizeof(T) <= kSize ? le::get<T>(std::span<const uint8_t>(p_, kSize), at) : T{};
    }
    static const uint8_t* zeros()
    {
        static const uint8_t block[kSize] = {};
        return block;
    }
    const uint8_t* p_;
};

// A text field read out of a payload, with room for its terminator.
template <std::size_t N>
struct GuiText {
    GuiText(const GuiPayload& p, std::size_t at) { p.text(at, N, chars); }
    const char* c_str() const { return chars; }
    bool empty() const { return chars[0] == '\0'; }
    char chars[N + 1];
};
