#pragma once
// Entity marking: a character-set byte and 11 characters, zero-filled.
// Wire layout: 12 bytes.

#include <array>
#include <cstdint>
#include <string_view>

#include "dis6/DataStream.h"

namespace DIS {

class Marking {
public:
    static constexpr int kSize = 12;
    static constexpr int kCharacters = 11;

    std::uint8_t getCharacterSet() const { return characterSet_; }
    void setCharacterSet(std::uint8_t v) { characterSet_ = v; }

    // The raw 11 characters; not NUL-terminated when all 11 are used.
    const std::array<char, kCharacters>& getCharacters() const { return characters_; }
    // Copies at most 11 characters of `text` (up to its first NUL) and zero-fills the rest.
    void setByStringCharacters(const char* text);
    // The text: up to the first NUL, at most 11 characters.
    std::string_view text() const;

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const
    {
        out << characterSet_;
        out.bytes(characters_.data(), characters_.size());
    }
    void unmarshal(DataStream& in);
    void unmarshal(FieldReader& in) { readFields(in); }
    int getMarshalledSize() const { return kSize; }
    bool operator==(const Marking&) const = default;

private:
    // The fields in their order, from a stream or a reader.
    template <class In>
    void readFields(In& in)
    {
        in >> characterSet_;
        for (char& c : characters_)
            in >> c;
    }

    std::uint8_t characterSet_ = 0;
    std::array<char, kCharacters> characters_{};
};

}  // namespace DIS
