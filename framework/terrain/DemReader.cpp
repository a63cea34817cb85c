/*
 * Turns the text of a DEM file into elevation samples: a fixed-column header, then one profile of
 * heights for each column of the grid, from south to north. readBytes drives it over a single Text
 * cursor: readHeader fills the fields, layOut derives the edges, counts and unit factor from them,
 * and readProfiles scans profile by profile and hands them to addProfilePoints, which appends to
 * points. The steps cannot be reordered, as each needs the members and the cursor position the one
 * before has left. Diagnostics go to a log file that stays open until release.
 */
#include "terrain/DemReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/PathHelpers.h"
#include "terrain/ElevPointSet.h"
#include "terrain/FileBytes.h"

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A real in the C library's form, a Fortran 'D' or 'd' exponent read as 'E'. The number
// of characters it takes; 0 when the text starts with no number.
std::size_t parseReal(const char* text, std::size_t length, double& value)
{
    char buffer[40];
    if (length >= sizeof buffer)
        length = sizeof buffer - 1;
    for (std::size_t k = 0; k < length; ++k)
        buffer[k] = text[k] == 'D' || text[k] == 'd' ? 'E' : text[k];
    buffer[length] = '\0';
    std::size_t at = 0;
    bool negative = false;
    // from_chars takes no leading plus, so the sign is handled by hand: "+1.5D+02" has become
    // "+1.5E+02" and gives 150.
    if (at < length && (buffer[at] == '+' || buffer[at] == '-'))
        negative = buffer[at++] == '-';
    const auto [end, error] = std::from_chars(buffer + at, buffer + length, value);
    // A number out of a double's range still counts as taken, with value left as it was; field has
    // set it to 0 beforehand.
    if (error != std::errc() && error != std::errc::result_out_of_range)
        return 0;
    if (negative)
        value = -value;
    return static_cast<std::size_t>(end - buffer);
}

// A count of posts across a distance in whole posts, 0 when it is none or does not
// fit an int.
int postsAcross(double distance, double spacing)
{
    // Both ends are posts, so 3600 across at a spacing of 3 is 1200 steps and 1201 posts. A
    // distance that is not a number fails the test below too.
    const double steps = distance / spacing;
    if (!(steps > -0.5 && steps < 2147483000.0))
        return 0;
    return static_cast<int>(std::lround(steps)) + 1;
}

}  // namespace

// The record text as the C library's scans read it: "%Nd" and "%Nle" skip white space
// and take at most N characters of a number, "%Nc" takes exactly N characters.
class DemReader::Text {
public:
    Text(const unsigned char* data, std::size_t size) : data(data), size(size) {}

    std::size_t left() const { return size - at; }

    // 1 when all n characters were there (a short field is taken as far as it goes).
    int chars(char* out, std::size_t n)
    {
        const std::size_t k = n < left() ? n : left();
        if (k)  // an empty file has no bytes at all, not even an address
            std::memcpy(out, data + at, k);
        at += k;
        return k == n;
    }

    // 1 with a value; 0 when no number stands here (nothing taken); -1 at the end.
    int integer(std::size_t width, std::int32_t& value)
    {
        skipBlanks();
        if (at == size)
            return -1;
        std::size_t p = at;
        // The width counts from the first non-blank, sign included, so numbers that fill their
        // columns still come apart: "-32767-32767" scanned six wide gives two heights.
        const std::size_t end = at + width < size ? at + width : size;
        const bool negative = data[p] == '-';
        if (data[p] == '+' || data[p] == '-')
            ++p;
        long long v = 0;
        const std::size_t digits = p;
        for (; p < end && data[p] >= '0' && data[p] <= '9'; ++p)
            v = v * 10 + (data[p] - '0');
        if (p == digits)
            return 0;
        at = p;
        value = static_cast<std::int32_t>(negative ? -v : v);
        return 1;
    }

    int real(std::size_t width, double& value)
    {
        skipBlanks();
        if (at == size)
            return -1;
        const std::size_t n = width < left() ? width : left();
        const std::size_t used = parseReal(reinterpret_cast<const char*>(data + at), n, value);
        if (!used)
            return 0;
        at += used;
        return 1;
    }

    // "%24c" converted as a real: leading blanks skipped, 0 where no number stands. 0
    // when the field is cut short.
    int field(char (&text)[25], double& value)
    {
        text[24] = '\0';
        // All 24 characters go whatever they hold, so a blank or garbled field does not shift the
        // ones after it. Cut short, the text can keep older characters in its tail, so callers
        // must drop the value on a 0.
        const int whole = chars(text, 24);
        std::size_t from = 0;
        while (from < 24 && text[from] && isBlank(static_cast<unsigned char>(text[from])))
            ++from;
        value = 0;
        parseReal(text + from, std::strlen(text + from), value);
        return whole;
    }

private:
    void skipBlanks()
    {
        while (at < size && isBlank(data[at]))
            ++at;
    }

    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
};

DemReader::DemReader(DemPointSet* owner) : ElevSampleSource(owner) {}

DemReader::~DemReader() { release(); }

// Dropping the log pointer lets the next readBytes open a log of its own; without a release, a
// second read goes on in the first one's.
void DemReader::release()
{
    points.clear();
    if (log) {
        std::fclose(log);
        log = nullptr;
    }
}

void DemReader::forEachSample(const std::function<void(ElevSample&)>& visit)
{
    for (int i = 0; i < points.count; ++i)
        visit(*points.items[i]);
}

void DemReader::logLine(const char* format, ...)
{
    if (!log)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log, format, args);
    va_end(args);
}

int DemReader::read(const char* path)
{
    std::vector<unsigned char> bytes;
    if (readFileBytes(path, bytes) != 1)
        return kNotOpened;
    return readBytes(bytes.data(), bytes.size(), path);
}

int DemReader::readBytes(const unsigned char* data, std::size_t size, const char* path)
{
    if (!log && path) {
        const std::string logPath = std::string("./") + pathBaseName(path) + ".log";
        log = std::fopen(logPath.c_str(), "w");
    }
    const char* name = path ? path : "";
    elevationScale = 1.0;
    Text in(data, size);
    if (!readHeader(in)) {
        std::fprintf(stderr, "Record A of the DEM file %s cannot be read\n", name);
        return kBadHeader;
    }
    if (planimetricSystem != 0 && planimetricSystem != 1) {
        std::fprintf(stderr, "Planimetric reference system %d of the DEM file %s is not read\n", planimetricSystem,
                     name);
        return kBadHeader;
    }
    if (!layOut(size)) {
        std::fprintf(stderr, "The ground coordinates of the DEM file %s hold no grid that its profiles can fill\n",
                     name);
        return kBadHeader;
    }
    columnSkip = 1;
    postStep = 1;
    windowMode = 0;
    // Heights in feet become metres, as every layer holds them.
    elevationScale = elevationUnit == 1 ? 0.3048 : 1.0;
    // On a failure the points of the columns before it stay in points until they are cleared.
    const int result = readProfiles(in, nullptr);
    logLine("\n  %d lines were written to the file. \n", pointTotal);
    logLine("  Plots contains %d entries. \n", points.count);
    if (log)
        std::fflush(log);
    return result;
}

int DemReader::readHeader(Text& in)
{
    if (!in.chars(label, 144))
        return 0;
    label[144] = '\0';
    int matched = 0;
    for (std::int32_t* v : {&demLevel, &elevationPattern, &planimetricSystem, &zone}) {
        if (in.integer(6, *v) != 1)
            break;
        ++matched;
    }
    if (!matched)
        return 0;
    int whole = 1;
    for (double& p : projection)
        whole &= in.field(field, p);
    for (std::int32_t* v : {&planeUnit, &elevationUnit, &polygonSides})
        if (in.integer(6, *v) != 1)
            break;
    // Four x, y pairs: south-west, north-west, north-east, south-east, the order layOut's indices
    // rely on.
    for (double& c : groundCorners)
        whole &= in.field(field, c);
    for (double* v : {&minElevation, &maxElevation, &angle})
        whole &= in.field(field, *v);
    if (!whole)
        return 0;
    // The accuracy code is scanned one digit wide because leading blanks do not count in the
    // width: six wide, a right-aligned "1" followed by "3.000000E+00" would read as 13 and leave a
    // resolution of 0. A failed scan ends the chain, and the later fields keep their values.
    if (in.integer(1, accuracy) == 1 && in.real(12, resolution[0]) == 1 && in.real(12, resolution[1]) == 1 &&
        in.real(12, resolution[2]) == 1 && in.integer(6, mapRows) == 1)
        in.integer(6, mapColumns);

    logLine("Map label: %s\n", label);
    logLine("[ 2] DEMlevel:  %d\n", demLevel);
    logLine("[ 3] elevation Pattern: %d\n", elevationPattern);
    logLine("[ 4] planimetric reference system: %d\n", planimetricSystem);
    logLine("[ 5] ground Zone: %d\n", zone);
    for (int k = 0; k < 15; k += 3)
        logLine("[ 6] proj: %15.7lf %15.7lf %15.7lf\n", projection[k], projection[k + 1], projection[k + 2]);
    logLine("[ 7] plane Unit Of Measure: %d\n", planeUnit);
    logLine("[ 8] elevation measurement units code: %d\n", elevationUnit);
    logLine("[ 9] polygon Sides: %d\n", polygonSides);
    logLine("[10] ground coordinates\n");
    logLine("     NW (%14.5lf, %14.5lf)  NE (%14.5lf, %14.5lf)\n", groundCorners[2], groundCorners[3], groundCorners[4],
            groundCorners[5]);
    logLine("     SW (%14.5lf, %14.5lf)  SE (%14.5lf, %14.5lf)\n", groundCorners[0], groundCorners[1], groundCorners[6],
            groundCorners[7]);
    logLine("Min: %15.5lf, Max: %15.5lf, Accuracy code: %d\n", minElevation, maxElevation, accuracy);
    logLine("Spatial Resolution: %15.5lf, %15.5lf, %15.5lf \n", resolution[0], resolution[1], resolution[2]);
    logLine("[15] map size is %d x %d\n", mapRows, mapColumns);

    // With the accuracy digit right-aligned in six columns, the fields above end at 864, and these
    // 160 complete the 1024 characters of record A. The profiles start right after them.
    char rest[160];
    return in.chars(rest, sizeof rest);
}

int DemReader::layOut(std::size_t fileSize)
{
    const double rx = resolution[0];
    const double ry = resolution[1];
    // Written so that a resolution that is not a number is refused too; both are divisors below.
    if (!(rx > 0 && ry > 0))
        return 0;
    // Geographic coordinates come in arc seconds and the samples are in degrees, so 3 becomes
    // 0.000833; resolution itself stays in seconds for the row arithmetic.
    yStep = geographic() ? ry / 3600 : ry;
    // The corners may form a tilted outline, so each edge takes the outer of its two corners.
    east = std::fmax(groundCorners[4], groundCorners[6]);
    west = std::fmin(groundCorners[2], groundCorners[0]);
    north = std::fmax(groundCorners[5], groundCorners[3]);
    south = std::fmin(groundCorners[1], groundCorners[7]);
    unitFactor = 1;
    // One edge below 10 in size scales all four by a million, 0.36 to 360000; readProfiles applies
    // the same factor to the profile positions, which keeps them comparable with south.
    for (double v : {east, west, north, south})
        if (std::fabs(v) < 10)
            unitFactor = 1000000;
    east *= unitFactor;
    west *= unitFactor;
    north *= unitFactor;
    south *= unitFactor;
    for (double v : {east, west, north, south})
        if (!(std::fabs(v) < 1e12))
            return 0;

    // The edges snapped to whole posts, and the counts from the distances between them:
    // corners a hair inside a post (as written in single precision) keep their post.
    auto snap = [](double v, double step) {
        const double k = std::round(v / step) * step;
        return k > -2147483648.0 && k < 2147483647.0 ? static_cast<std::int32_t>(k) : 0;
    };
    eastSample = snap(east, rx);
    westSample = snap(west, rx);
    northSample = snap(north, ry);
    southSample = snap(south, ry);
    if (rx == 3) {
        logLine(" eastMostSample %10f,  westMostSample %10f\n", eastSample / 3600.0, westSample / 3600.0);
        logLine("northMostSample %10f, southMostSample %10f\n", northSample / 3600.0, southSample / 3600.0);
    } else if (rx == 0.03) {
        logLine(" eastMostSample %10f,  westMostSample %10f\n", east / 3600, west / 3600);
        logLine("northMostSample %10f, southMostSample %10f\n", north / 3600, south / 3600);
    }
    columnCount = postsAcross(east - west, rx);
    rowCount = postsAcross(north - south, ry);
    if (columnCount != mapColumns) {
        logLine("       CALCULATED column Count %d != HEADER %d, ", columnCount, mapColumns);
        logLine("will use SMALLER column Count\n");
        // With the header's count larger, the calculated one stays and later profiles are not
        // read; a header count of 0 or less ends in a refusal at the return.
        if (mapColumns < columnCount)
            columnCount = mapColumns;
    }
    logLine("number of rows %d, number of columns %d\n", rowCount, columnCount);
    // Every post takes bytes of the file: a grid larger than the file is no grid of it.
    return columnCount > 0 && rowCount > 0 &&
           static_cast<long long>(columnCount) * rowCount <= static_cast<long long>(fileSize);
}

int DemReader::readProfiles(Text& in, std::FILE* trace)
{
    std::int32_t previous = 0;
    std::int32_t rowId = 0, columnId = 0, posts = 0, fourth = 0;
    auto cutShort = [&](int values, int column) {
        std::fprintf(stderr, "\nshort read of %d on column %d\n", values, column);
        std::fprintf(stderr, "\n  %d lines were written to the file. \n", pointTotal);
        return kBadProfile;
    };
    for (int column = 1; column <= columnCount; ++column) {
        int values = 0;
        for (std::int32_t* v : {&rowId, &columnId, &posts, &fourth}) {
            const int got = in.integer(6, *v);
            if (got != 1) {
                if (got < 0 && values == 0)
                    values = -1;  // the end came first, as a scan reports it
                break;
            }
            ++values;
        }
        if (values < 4) {
            std::fprintf(stderr, "\nshort read of %d on column %d\n", values, column);
            std::printf("id1=%6d id2=%6d size1=%6d size2=%6d\n", rowId, columnId, posts, fourth);
            std::fprintf(stderr, "\n  %d lines were written to the file. \n", pointTotal);
            return kBadProfile;
        }
        double x = 0, y = 0, unused = 0;
        // The first two fields place the profile's first post; the other three are scanned to move
        // the cursor past them.
        int whole = in.field(field, x);
        whole &= in.field(field, y);
        for (int k = 0; k < 3; ++k)
            whole &= in.field(field, unused);
        if (!whole)
            return cutShort(values, column);
        x *= unitFactor;
        y *= unitFactor;
        // Column ids must run 1, 2, 3 without a gap; the read ends at the first that does not
        // follow.
        if (columnId != previous + 1) {
            std::fprintf(stderr, "\n  %d lines were written to the file. \n", pointTotal);
            return kBadProfile;
        }
        previous = columnId;
        logLine("Column %d has %d rows              \n", columnId, posts);

        // Each post takes at least one character of what is left.
        if (posts < 0 || static_cast<std::size_t>(posts) > in.left())
            return cutShort(0, column);
        // The row of the first post above the south edge: y 1012, south 1000 and a resolution of 3
        // give row 4. A start outside the int range, or not a number, becomes -2147483647, from
        // which no count of posts reaches row 0, so the profile adds no points.
        const double start = std::round((y - south) / resolution[1]);
        firstIndex = start > -2147483648.0 && start < 2147483647.0 ? static_cast<std::int32_t>(start) : -2147483647;
        lastIndex = static_cast<std::int32_t>(
            std::min<long long>(static_cast<long long>(firstIndex) + posts - 1, 2147483647LL));
        profileStart = firstIndex;
        profileLength = posts;
        profileBuffer = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(posts) + 1);
        for (int k = 0; k < posts; ++k) {
            const int got = in.integer(6, profileBuffer[k]);
            if (got < 0)
                return cutShort(k, column);
            // The unread text stays under the cursor, so the next column's ids fail on it and the
            // read ends with kBadProfile, unless this was the last column.
            if (got == 0)
                break;  // nothing more scans here: the rest stay 0
        }
        if (windowMode == 2) {
            firstIndex = firstRow;
            y += (firstRow - 1) * yStep;
            lastIndex = std::min(lastIndex, lastRow);
        }
        // A column passed over has still been scanned, as that is the way to the next one. With
        // columnSkip 4, columns 4, 8 and 12 are kept.
        if (column % columnSkip == 0 && column >= firstColumn && !addProfilePoints(trace, x, y))
            return kNoRoom;
    }
    return 0;
}

int DemReader::addProfilePoints(std::FILE* trace, double x, double y)
{
    // yStep is already in degrees here, so y has to be as well before the loop adds to it.
    if (geographic()) {
        x /= 3600;
        y /= 3600;
    }
    const int step = postStep > 0 ? postStep : 1;
    // A long long index can step past a lastIndex of 2147483647 without overflow. A skipped post
    // still advances y, so the posts after it keep their place.
    for (long long index = firstIndex; index <= lastIndex; index += step, y += yStep) {
        // Posts beyond the grid's edges have no cell to go to.
        const long long k = index - profileStart;
        if (index < 0 || index >= rowCount || k < 0 || k >= profileLength)
            continue;
        // A stored 1000 in feet with a vertical resolution of 1 becomes 1000 * 0.3048 = 304.8
        // metres.
        const double height = static_cast<float>(profileBuffer[k]) * elevationScale * resolution[2];
        auto* point = new ElevSample{};
        point->x = static_cast<float>(x);
        point->y = static_cast<float>(y);
        point->height = static_cast<float>(height);
        // A refused sample still belongs to this method, which deletes it; readProfiles then gives
        // up with kNoRoom.
        if (!points.add(point)) {
            delete point;
            return 0;
        }
        ++pointTotal;
        if (trace)
            std::fprintf(trace, "%f  %f  %d\n", x, y, static_cast<int>(height));
    }
    return 1;
}
