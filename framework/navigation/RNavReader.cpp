/*
 * Reads numbers, words and raw bytes from a text stream, one line per call. nextLine() fills the
 * one shared buffer and parse() or token() work inside it, so each such read overwrites the last;
 * raw bytes go past the buffer. Bytes pass through get(), whose running offset lets count()
 * compare a count with what is left of the stream. The version must be set before codes, flags and
 * sequences are read, as it picks their encoding.
 */
#include "navigation/RNavReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "dbmodel/SimOutLog.h"
#include "foundation/DbTextCodec.h"
#include "foundation/WCoord.h"

namespace {

constexpr char kRawBlank = static_cast<char>(0xA3);

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The end of a value: a separator or the end of the line.
bool atValueEnd(const char* p) { return *p == '\0' || *p == '\t' || *p == ' '; }

}  // namespace

RNavReader::RNavReader(FILE* file, const char* name) : file_(file), name_(name ? name : "the stream")
{
    if (!file_) {
        failed_ = true;
        return;
    }
    // A stream that cannot tell its offset, such as a pipe, still reads; its end stays unknown and
    // count() then skips the size check.
    const long here = std::ftell(file_);
    if (here < 0)
        return;
    pos_ = here;
    if (std::fseek(file_, 0, SEEK_END) == 0) {
        const long end = std::ftell(file_);
        if (end >= here)
            end_ = end;
    }
    // Without the old offset the distance to the end means nothing, so the end is marked unknown.
    if (std::fseek(file_, here, SEEK_SET) != 0)
        end_ = -1;
}

bool RNavReader::fail(const char* why)
{
    if (failed_)
        return false;
    failed_ = true;
    std::printf("Cannot read %s: line %d: %s\n", name_, line_, why);
    if (FILE* log = simOutLog())
        std::fprintf(log, "Cannot read %s: line %d: %s\n", name_, line_, why);
    return false;
}

int RNavReader::get()
{
    const int c = std::getc(file_);
    if (c != EOF)
        ++pos_;
    return c;
}

long RNavReader::remaining() const { return end_ < 0 ? -1 : end_ - pos_; }

// Blank lines count towards the line number, so messages match the file. A last line with no line
// feed is accepted if it holds text.
bool RNavReader::nextLine()
{
    if (failed_)
        return false;
    for (;;) {
        int c = get();
        if (c == EOF) {
            ++line_;
            return fail("the file ends early");
        }
        ++line_;
        int n = 0;
        bool blank = true;
        while (c != EOF && c != '\n') {
            if (!isBlank(c))
                blank = false;
            if (n < kLineSize - 1)
                buffer_[n++] = static_cast<char>(c);  // the rest of an over-long line is dropped
            c = get();
        }
        while (n > 0 && buffer_[n - 1] == '\r')
            --n;
        buffer_[n] = '\0';
        if (!blank)
            return true;
        if (c == EOF)
            return fail("the file ends early");
    }
}

bool RNavReader::skipLineEnd()
{
    for (;;) {
        const int c = get();
        if (c == '\n' || c == EOF)
            return true;
    }
}

// Blank lines are not skipped here, as a blank or a line feed among the n bytes is data.
bool RNavReader::rawBytes(unsigned char* out, int n)
{
    if (failed_)
        return false;
    ++line_;
    for (int i = 0; i < n; ++i) {
        const int c = get();
        if (c == EOF)
            return fail("the file ends early");
        out[i] = static_cast<unsigned char>(c);
    }
    return skipLineEnd();
}

const char* RNavReader::token()
{
    // After a failure callers get an empty text rather than null, so they can copy it unchecked.
    if (!nextLine()) {
        buffer_[0] = '\0';
        return buffer_;
    }
    // One word a line; anything after a blank is not part of it. Blanks are those that
    // make a line blank, so a word is never one the next reading skips as a blank line.
    char* p = buffer_;
    while (isBlank(static_cast<unsigned char>(*p)))
        ++p;
    char* end = p;
    while (*end && !isBlank(static_cast<unsigned char>(*end)))
        ++end;
    *end = '\0';
    return dbDecodeToken(p);
}

char RNavReader::code()
{
    if (version >= 120) {
        std::int32_t value = 0;
        values(&value);
        // A value of 321 (0x141) gives 0x41, the letter A.
        return static_cast<char>(value & 0xFF);  // "%hd", the low byte kept
    }
    unsigned char raw = 0;
    if (!rawBytes(&raw, 1))
        return 0;
    const char c = static_cast<char>(raw);
    return c == kRawBlank ? ' ' : c;
}

std::int16_t RNavReader::flag()
{
    if (version >= 120) {
        std::int16_t value = 0;
        values(&value);
        return value;
    }
    unsigned char raw = 0;
    if (!rawBytes(&raw, 1))
        return 0;
    return raw == '1' ? 1 : 0;
}

std::int16_t RNavReader::sequence()
{
    if (version >= 107) {
        std::int16_t value = 0;
        values(&value);
        return value;
    }
    const char* t = token();
    // Unlike a number line, a word without digits gives 0 and does not stop the reader.
    return static_cast<std::int16_t>(std::strtol(t, nullptr, 10));
}

void RNavReader::coord(WCoord& c)
{
    std::int32_t type = 0;
    float spare = 0;
    if (!values(&c.x, &c.y, &c.z) || !values(&type, &c.zone, &c.letter) || !values(&spare))
        return;
    // The cast sends negative codes to the other branch too: -1 becomes a huge unsigned value.
    if (static_cast<unsigned>(type) < 100u) {
        c.ctype = type;
    } else {
        // Old records stored other codes here: latitude in x, longitude in y means geodetic.
        c.ctype = c.x >= -90 && c.x <= 90 && c.y >= -180 && c.y <= 180 ? 2 : 0;
    }
}

int RNavReader::count()
{
    std::int32_t n = 0;
    if (!values(&n))
        return -1;
    if (n < 0) {
        fail("a negative count");
        return -1;
    }
    // Every item takes a line of at least two bytes.
    const long left = remaining();
    // With 10 bytes left, 5 items pass and 6 are refused, before a caller makes room for them.
    if (left >= 0 && n > left / 2) {
        fail("a count larger than the rest of the file can hold");
        return -1;
    }
    return n;
}

bool RNavReader::parse(const char*& p, std::int32_t* out)
{
    while (*p == '\t' || *p == ' ')
        ++p;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    // ERANGE catches overflow where long has 32 bits, the two bounds where it has 64. A number
    // must end at a separator, so 12x and 1.5 are refused.
    if (end == p || !atValueEnd(end) || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *out = static_cast<std::int32_t>(v);
    // The cursor moves on success alone, and the next field of the line goes on from there.
    p = end;
    return true;
}

// Values beyond 16 bits wrap instead of failing: 70000 becomes 4464.
bool RNavReader::parse(const char*& p, std::int16_t* out)
{
    std::int32_t v = 0;
    if (!parse(p, &v))
        return false;
    *out = static_cast<std::int16_t>(v);  // the low 16 bits, as a "%hd" scan keeps them
    return true;
}

bool RNavReader::parse(const char*& p, double* out)
{
    while (*p == '\t' || *p == ' ')
        ++p;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p || !atValueEnd(end))
        return false;
    *out = v;
    p = end;
    return true;
}

bool RNavReader::parse(const char*& p, float* out)
{
    while (*p == '\t' || *p == ' ')
        ++p;
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    if (end == p || !atValueEnd(end))
        return false;
    *out = v;
    p = end;
    return true;
}
