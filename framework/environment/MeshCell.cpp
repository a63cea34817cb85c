#include "environment/MeshCell.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/WCoord.h"
#include "os/StreamBuffer.h"

void MeshCell::init(MeshRep* owner)
{
    north = west = east = south = nullptr;
    northWest = southWest = southEast = northEast = nullptr;
    mesh = owner;
    centreX = centreY = 0;
}

const double* MeshCell::centre() const
{
    static double shared[2];
    shared[0] = centreX;
    shared[1] = centreY;
    return shared;
}

void PathCell::init(MeshRep* owner)
{
    MeshCell::init(owner);
    clearScratch();
    state = kCellFree;
    weight = 10;
}

void PathCell::clearScratch()
{
    cameFrom = nullptr;
    totalCost = costSoFar = estimate = searchFlags = 0;
}

void PathCell::copyValuesTo(PathCell* other) const
{
    if (!other)
        return;
    other->state = state;
    other->weight = weight;
    other->centreX = centreX;
    other->centreY = centreY;
}

char* formatPathCellLine(char* out, int32_t state, int16_t weight)
{
    // Each number in the room its widest value takes ("-2147483648", "-32768").
    static_assert(kPathCellLineMax >= 11 + 1 + 6 + 1);
    out = std::to_chars(out, out + 11, state).ptr;
    *out++ = '\t';
    out = std::to_chars(out, out + 6, static_cast<int>(weight)).ptr;
    *out++ = '\n';
    return out;
}

void PathCell::write(FILE* file) const
{
    char line[kPathCellLineMax];
    std::fwrite(line, 1, static_cast<size_t>(formatPathCellLine(line, state, weight) - line), file);
}

int PathCell::read(FILE* file, int version)
{
    if (version < 285) {
        WCoord at;
        if (!at.read(file))
            return 0;
        centreX = at.x;
        centreY = at.y;
    }
    if (version < 161)
        return std::fscanf(file, "%d\n", &state) == 1;
    return std::fscanf(file, "%d\t%hd\n", &state, &weight) == 2;
}

namespace {

// The blanks of the C locale, as the scanf family skips them: tab to carriage return,
// and space.
bool isBlank(int c) { return static_cast<unsigned>(c - '\t') < 5 || c == ' '; }

// The digit's value, or more than 9 for any other character (EOF among them).
unsigned digitOf(int c) { return static_cast<unsigned>(c - '0'); }

}  // namespace

PathCellLines::~PathCellLines()
{
    if (ahead_ != kNothing && ahead_ != EOF)
        std::ungetc(ahead_, file_);
}

// A million lines a mesh: the scan is one function over a character in hand, which the
// compiler keeps in a register, rather than calls that pass it through the object.
int PathCellLines::read(int32_t* state, int16_t* weight)
{
    FILE* const file = file_;
    int c = ahead_ == kNothing ? getc_unlocked(file) : ahead_;
    auto skipBlanks = [&] {
        while (isBlank(c))
            c = getc_unlocked(file);
    };
    // A number as %d scans it: an optional sign and at least one digit, the value as
    // strtol gives it (out of range: LONG_MIN or LONG_MAX). c is left at the character
    // after it, or at the one that shows there is no number.
    auto number = [&](long& value) {
        skipBlanks();
        const bool negative = c == '-';
        if (negative || c == '+')
            c = getc_unlocked(file);
        unsigned digit = digitOf(c);
        if (digit > 9)
            return false;
        // Eighteen digits always fit; each one past them is held against the range.
        const unsigned long limit = negative ? 0UL - static_cast<unsigned long>(LONG_MIN) : LONG_MAX;
        unsigned long magnitude = digit;
        bool outOfRange = false;
        for (int digits = 1;; ++digits) {
            c = getc_unlocked(file);
            digit = digitOf(c);
            if (digit > 9)
                break;
            if (digits >= 18 && !outOfRange)
                outOfRange = magnitude > (limit - digit) / 10;
            if (!outOfRange)
                magnitude = magnitude * 10 + digit;
        }
        if (outOfRange)
            value = negative ? LONG_MIN : LONG_MAX;
        else
            value = negative ? static_cast<long>(0UL - magnitude) : static_cast<long>(magnitude);
        return true;
    };
    long first = 0, second = 0;
    const bool read = number(first) && number(second);
    if (read)
        skipBlanks();
    ahead_ = c;
    if (!read)
        return 0;
    *state = static_cast<int32_t>(first);
    *weight = static_cast<int16_t>(second);
    return 1;
}

namespace {

// Zero lines as the buffer holds them once the first '0' of the first is taken: each the
// rest of its line and the first character of the next, "\t0\n0".
constexpr std::size_t kZeroRunLines = 256;
struct ZeroRun {
    char bytes[4 * kZeroRunLines];
    constexpr ZeroRun() : bytes()
    {
        for (std::size_t i = 0; i < sizeof bytes; i += 4) {
            bytes[i] = '\t';
            bytes[i + 1] = '0';
            bytes[i + 2] = '\n';
            bytes[i + 3] = '0';
        }
    }
};
constexpr ZeroRun kZeroRun;

}  // namespace

// read takes "0", the tab, "0" and the line end as two numbers and a blank, and then the
// next character, which ends the blanks when it is none: four bytes a line past the '0' in
// hand, the last of them the next line's first.
int PathCellLines::zeroRun(int most)
{
    if (most <= 0)
        return 0;
    const std::string_view held = streamBuffered(file_);
    const std::size_t room = std::min(static_cast<std::size_t>(most), held.size() / 4);
    const char* const at = held.data();
    std::size_t n = 0;
    while (room - n >= kZeroRunLines && std::memcmp(at + 4 * n, kZeroRun.bytes, sizeof kZeroRun.bytes) == 0)
        n += kZeroRunLines;
    while (n < room && std::memcmp(at + 4 * n, kZeroRun.bytes, 4) == 0)
        ++n;
    // The last line of a run is followed by another character than '0', any but a blank.
    int next = '0';
    if (n < room && std::memcmp(at + 4 * n, kZeroRun.bytes, 3) == 0 &&
        !isBlank(static_cast<unsigned char>(at[4 * n + 3]))) {
        next = static_cast<unsigned char>(at[4 * n + 3]);
        ++n;
    }
    if (n == 0)
        return 0;
    streamSkipBuffered(file_, 4 * n);
    ahead_ = next;
    return static_cast<int>(n);
}

void ListCell::init(MeshRep* owner)
{
    MeshCell::init(owner);
    reset();
}

void ListCell::releaseItems()
{
    if (items) {
        items->removeAll();
        delete items;
    }
    items = nullptr;
}

void ListCell::reset()
{
    spare = nullptr;
    items = nullptr;
}

int ListCell::read(FILE* file, int version)
{
    if (version < 285) {
        WCoord at;
        if (!at.read(file))
            return 0;
        centreX = at.x;
        centreY = at.y;
    }
    if (version < 274) {
        int a = 0, b = 0;
        if (version <= 160)
            return std::fscanf(file, "%d\n", &a) == 1;
        return std::fscanf(file, "%d\t%d\n", &a, &b) == 2;
    }
    return 1;
}

void DataCell::init(MeshRep* owner)
{
    MeshCell::init(owner);
    data = nullptr;
}

void DataCell::releaseData(int mode)
{
    if (mode == 1)
        delete data;
    else if (mode == 2)
        std::free(data);
    data = nullptr;
}
