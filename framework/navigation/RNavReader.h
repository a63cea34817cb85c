#pragma once
// The line reader of the radio-navigation text formats (the .rnav file and the
// navigation block of the database file). Each call reads one line of the format;
// blank lines between them are skipped and a CR before a line feed is dropped. The
// first value that cannot be read stops the reader with one message that names the
// file and the line; every later call then reads nothing and answers zeros, so record
// readers stay straight-line code and test failed() where it matters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

struct WCoord;

class RNavReader {
public:
    // name labels the messages (a path, or what the stream holds).
    RNavReader(FILE* file, const char* name);
    RNavReader(const RNavReader&) = delete;
    RNavReader& operator=(const RNavReader&) = delete;

    bool failed() const { return failed_; }
    int lineNumber() const { return line_; }
    // Stops the reader with a message for the current line; answers false.
    bool fail(const char* why);

    // The display version, which decides the encoding of flags, codes and sequences.
    int version = 130;

    // One line of tab-separated numbers into the fields, each read as its type
    // (int16_t and int32_t as "%d", float as "%f", double as "%lf").
    template <class... T>
    bool values(T*... fields)
    {
        if (!nextLine())
            return false;
        const char* p = buffer_;
        if (!(parse(p, fields) && ...))
            return fail("a number is expected");
        return true;
    }

    // A text token (one line) into a fixed text, cut to its size.
    template <std::size_t N>
    void text(char (&field)[N])
    {
        const char* t = token();
        std::size_t n = std::strlen(t);
        if (n > N - 1)
            n = N - 1;
        std::memcpy(field, t, n);
        field[n] = '\0';
    }
    // A decoded text token, valid until the next call.
    const char* token();
    char code();
    std::int16_t flag();
    std::int16_t sequence();
    void coord(WCoord& c);
    // A count of items to come: refused when negative or when the bytes left could not
    // hold that many lines. -1 when refused or not read.
    int count();
    // Exactly n raw bytes, then the end of their line.
    bool rawBytes(unsigned char* out, int n);
    // Bytes left in the stream, -1 when it cannot tell.
    long remaining() const;

private:
    static constexpr int kLineSize = 4096;

    int get();
    bool nextLine();
    bool skipLineEnd();

    static bool parse(const char*& p, std::int16_t* out);
    static bool parse(const char*& p, std::int32_t* out);
    static bool parse(const char*& p, float* out);
    static bool parse(const char*& p, double* out);

    FILE* file_;
    const char* name_;
    long end_ = -1;  // stream offset of the end, -1 unknown
    long pos_ = 0;   // stream offset of the next byte
    int line_ = 0;   // number of the line read last
    bool failed_ = false;
    char buffer_[kLineSize] = {};
};
