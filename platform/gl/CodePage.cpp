/*
 * Wraps one iconv descriptor that converts from the named code page to UTF-32LE. open() must
 * succeed before the two queries give anything but false or 0, and each query resets the
 * descriptor first, so calls do not affect one another.
 */
#include "gl/CodePage.h"

#include <cerrno>
#include <iconv.h>

bool CodePage::open(const char* name)
{
    close();
    if (!name)
        return false;
    // Naming the byte order keeps a byte order mark out of the output and fixes how toUnicode()
    // assembles it.
    iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    converter_ = cd;
    open_ = true;
    return true;
}

void CodePage::close()
{
    if (open_)
        iconv_close(static_cast<iconv_t>(converter_));
    converter_ = nullptr;
    open_ = false;
}

bool CodePage::isLeadByte(std::uint8_t byte)
{
    if (!open_ || byte < 0x80)
        return false;
    auto cd = static_cast<iconv_t>(converter_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {static_cast<char>(byte)};
    char out[8];
    char* inp = in;
    char* outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // A lead byte alone is an incomplete sequence.
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // EINVAL means the input ended mid-character; an invalid byte gives EILSEQ and so false. errno
    // is meaningful only after the -1.
    return r == static_cast<size_t>(-1) && errno == EINVAL;
}

std::uint32_t CodePage::toUnicode(const std::uint8_t* bytes, std::size_t n)
{
    if (!open_ || !bytes || n == 0 || n > 2)
        return 0;
    auto cd = static_cast<iconv_t>(converter_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // With n == 1 the padding zero is never read, because inLeft is n.
    char in[2] = {static_cast<char>(bytes[0]), static_cast<char>(n > 1 ? bytes[1] : 0)};
    unsigned char out[8] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = n, outLeft = sizeof out;
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || sizeof out - outLeft < 4)
        return 0;
    // In CP936 the bytes B0 A1 come out as 4A 55 00 00, giving 0x554A.
    return std::uint32_t(out[0]) | std::uint32_t(out[1]) << 8 | std::uint32_t(out[2]) << 16 |
           std::uint32_t(out[3]) << 24;
}
