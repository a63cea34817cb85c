#pragma once
// Fields of a GUI event record (the "gui" ring's record, whole), read at their offsets
// without trusting the bytes: numbers copied out, texts read within their field whether
// or not it holds a terminator.
#include <cstddef>
#include <cstring>
#include <span>

#include "foundation/LeField.h"

// The record holds every field its kind names, so the bytes up to the field's end are there.
template <class T>
T guiField(const unsigned char* record, std::size_t at)
{
    return le::get<T>(std::span<const unsigned char>(record, at + sizeof(T)), at);
}

// At most N - 1 bytes of the text field at `at`, terminated in out.
template <std::size_t N>
void guiTextField(const unsigned char* record, std::size_t at, char (&out)[N], std::size_t fieldSize = N - 1)
{
    static_assert(N > 0);
    std::size_t n = 0;
    while (n < N - 1 && n < fieldSize && record[at + n])
        ++n;
    std::memcpy(out, record + at, n);
    out[n] = '\0';
}
