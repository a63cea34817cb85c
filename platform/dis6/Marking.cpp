/*
 * Fills, trims and streams the fixed 11-character marking.
 */
#include "dis6/Marking.h"

namespace DIS {

void Marking::setByStringCharacters(const char* text)
{
    // Runs before the copy, so a shorter text leaves no old characters behind; `text` must
    // therefore not point into this marking.
    characters_.fill(0);
    if (text == nullptr)
        return;
    for (int i = 0; i < kCharacters && text[i] != '\0'; ++i)
        characters_[i] = text[i];
}

std::string_view Marking::text() const
{
    std::size_t n = 0;
    while (n < characters_.size() && characters_[n] != '\0')
        ++n;
    // The view points into this object and is valid only as long as it.
    return {characters_.data(), n};
}

void Marking::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void Marking::unmarshal(DataStream& in) { readFields(in); }

}  // namespace DIS
