/*
 * Copies texts into bounded fields, moves tokens and lines between files and strings, and prints
 * reports.
 */
#include "hla/HlaFileText.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "dbmodel/SimOutLog.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringEdit.h"

void hlaSetField(char* field, std::size_t capacity, const char* text)
{
    if (!capacity)
        return;
    // A capacity of 80 keeps at most 79 characters and the terminator. memmove allows the text to
    // lie within the field itself.
    const char* src = text ? text : "";
    std::size_t n = std::strlen(src);
    if (n >= capacity)
        n = capacity - 1;
    std::memmove(field, src, n);
    field[n] = '\0';
}

const char* dbReadTokenText(FILE* file) { return dbReadToken(file); }

// The string is a copy, so it outlasts the next token call.
std::string hlaReadText(FILE* file) { return dbReadToken(file); }

void hlaWriteText(FILE* file, const std::string& text)
{
    // strCollapseBlanks edits its buffer in place, so it works on a copy.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    strCollapseBlanks(copy.data());
    dbWriteToken(file, copy.data());
}

void hlaReadLine(FILE* file, char* out, std::size_t capacity)
{
    std::size_t n = 0;
    int c;
    while ((c = std::getc(file)) != EOF && c != '\n') {
        if (c == '\r')
            continue;
        // A full buffer does not stop the reading; the rest of the line is consumed so that the
        // next call starts on a new line.
        if (n + 1 < capacity)
            out[n++] = static_cast<char>(c);
    }
    if (capacity)
        out[n] = '\0';
}

void hlaReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted once for both outputs, because args cannot be walked twice; longer text is cut to
    // 1023 characters.
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, stdout);
    if (FILE* log = simOutLog())
        std::fputs(line, log);
}
