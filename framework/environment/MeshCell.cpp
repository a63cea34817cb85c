#include "environment/MeshCell.h"

#include <charconv>
#include <climits>
#include <cstdlib>

#include "foundation/WCoord.h"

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
    char* const end = out + kPathCellLineMax;
    out = std::to_chars(out, end, state).ptr;
    *out++ = '\t';
    out = std::to_chars(out, end, static_cast<int>(weight)).ptr;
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

int PathCellLines::next()
{
    if (ahead_ == kNothing)
        return getc_unlocked(file_);
    const int c = ahead_;
    ahead_ = kNothing;
    return c;
}

int PathCellLines::nextNonBlank()
{
    int c = next();
    while (isBlank(c))
        c = getc_unlocked(file_);
    return c;
}

// A number as %d scans it: an optional sign and at least one digit, the value as strtol
// gives it (out of range: LONG_MIN or LONG_MAX). The character after it, or the one
// that shows there is no number, is kept.
bool PathCellLines::number(long* value)
{
    int c = nextNonBlank();
    const bool negative = c == '-';
    if (negative || c == '+')
        c = getc_unlocked(file_);
    unsigned digit = digitOf(c);
    if (digit > 9) {
        ahead_ = c;
        return false;
    }
    // Eighteen digits always fit; each one past them is held against the range.
    const unsigned long limit = negative ? 0UL - static_cast<unsigned long>(LONG_MIN) : LONG_MAX;
    unsigned long magnitude = digit;
    bool outOfRange = false;
    for (int digits = 1;; ++digits) {
        c = getc_unlocked(file_);
        digit = digitOf(c);
        if (digit > 9)
            break;
        if (digits >= 18 && !outOfRange)
            outOfRange = magnitude > (limit - digit) / 10;
        if (!outOfRange)
            magnitude = magnitude * 10 + digit;
    }
    ahead_ = c;
    if (outOfRange)
        *value = negative ? LONG_MIN : LONG_MAX;
    else
        *value = negative ? static_cast<long>(0UL - magnitude) : static_cast<long>(magnitude);
    return true;
}

int PathCellLines::read(int32_t* state, int16_t* weight)
{
    long first = 0, second = 0;
    if (!number(&first) || !number(&second))
        return 0;
    ahead_ = nextNonBlank();
    *state = static_cast<int32_t>(first);
    *weight = static_cast<int16_t>(second);
    return 1;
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
