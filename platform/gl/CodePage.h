#pragma once
// A multi-byte code page (CP936 and the like) through iconv: which bytes lead a
// double-byte character, and the Unicode value of a character.

#include <cstddef>
#include <cstdint>

class CodePage {
public:
    CodePage() = default;
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;
    ~CodePage() { close(); }

    // False when the system has no converter for the name.
    bool open(const char* name);
    bool isOpen() const { return open_; }
    void close();

    // True when the byte begins a two-byte character.
    bool isLeadByte(std::uint8_t byte);
    // The Unicode value of one character of n bytes (1 or 2); 0 when it does not convert.
    std::uint32_t toUnicode(const std::uint8_t* bytes, std::size_t n);

private:
    void* converter_ = nullptr;  // iconv_t
    bool open_ = false;
};
