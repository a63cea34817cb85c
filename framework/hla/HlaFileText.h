#pragma once
// Token and line helpers shared by the readers and writers of the object model and the
// federation list: fixed fields are cut at their capacity less one, heap texts are
// written as one token with their blanks collapsed.
#include <cstddef>
#include <cstdio>
#include <string>

// Copies text (null as "") into a field of the given capacity, cut to fit.
void hlaSetField(char* field, std::size_t capacity, const char* text);

template <std::size_t N>
void hlaSet(char (&field)[N], const char* text)
{
    hlaSetField(field, N, text);
}

// The next database token (valid until the next token call).
const char* dbReadTokenText(FILE* file);

template <std::size_t N>
void hlaReadToken(FILE* file, char (&field)[N])
{
    hlaSet(field, dbReadTokenText(file));
}

std::string hlaReadText(FILE* file);
// The heap text as one token, blanks collapsed.
void hlaWriteText(FILE* file, const std::string& text);
// One whole line: CR and LF dropped, cut at capacity less one; "" at end of file.
void hlaReadLine(FILE* file, char* out, std::size_t capacity);
// One line to the console and, when it is open, to the log.
void hlaReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
