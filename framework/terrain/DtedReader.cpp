// DTED cells (levels 0 to 2, extensions dt0 to dt5): one file becomes one grid. Profiles
// are lines of constant longitude from west to east, each holding its posts from south
// to north; checksums are not verified.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "foundation/LeField.h"
#include "foundation/PathHelpers.h"
#include "terrain/DtedHeader.h"
#include "terrain/ElevGrid.h"
#include "terrain/FileBytes.h"

namespace {

// The C library's conversion over a field that is not terminated in the file.
int fieldNumber(const unsigned char* text, std::size_t width)
{
    char field[16] = {};
    std::memcpy(field, text, width < sizeof field ? width : sizeof field - 1);
    return std::atoi(field);
}

float originField(const unsigned char* field, int degreeDigits, char negative)
{
    const int degrees = fieldNumber(field, degreeDigits);
    const int minutes = fieldNumber(field + degreeDigits, 2);
    const int seconds = fieldNumber(field + degreeDigits + 2, 2);
    const float value =
        static_cast<float>(degrees) + static_cast<float>(minutes) / 60.0f + static_cast<float>(seconds) / 3600.0f;
    const char hemisphere = static_cast<char>(field[degreeDigits + 4]);
    return hemisphere == negative || hemisphere == negative + ('a' - 'A') ? -value : value;
}

}  // namespace

int dtedNumber4(const unsigned char* text) { return fieldNumber(text, 4); }

int dtedLatSpacing(const unsigned char* header) { return dtedNumber4(header + kDtedLatInterval); }

int dtedLonSpacing(const unsigned char* header) { return dtedNumber4(header + kDtedLonInterval); }

float dtedOriginLatitude(const unsigned char* header)
{
    // Both origins are DDDMMSSH, the latitude with a leading zero.
    return originField(header + kDtedLatOrigin, 3, 'S');
}

float dtedOriginLongitude(const unsigned char* header) { return originField(header + kDtedLonOrigin, 3, 'W'); }

int dtedHeight(std::uint16_t post)
{
    const int magnitude = post & 0x7FFF;
    if (!(post & 0x8000))
        return magnitude;
    if (-magnitude < -16000 && magnitude != 32767)
        return static_cast<std::int16_t>(post);
    return -magnitude;
}

int ElevGrid::readDted(const char* path)
{
    std::vector<unsigned char> bytes;
    if (readFileBytes(path, bytes) != 1)
        return 0;
    return readDtedBytes(bytes.data(), bytes.size(), path);
}

int ElevGrid::readDtedBytes(const unsigned char* data, std::size_t size, const char* path)
{
    if (size < kDtedHeaderSize) {
        std::printf("Error with %s file!\n", path ? path : "");
        return 0;
    }
    const int nColumns = dtedNumber4(data + kDtedLatLines);
    const int nRows = dtedNumber4(data + kDtedLonLines);
    if (nColumns <= 0 || nRows <= 0)
        return 0;
    const float lon0 = dtedOriginLongitude(data);
    const float lat0 = dtedOriginLatitude(data);

    // "%c%d_%c%d%s": the degrees keep their sign; the extension is cut to fit the name.
    char text[kElevNameSize];
    const int head = std::snprintf(text, sizeof text, "%c%d_%c%d", lat0 >= 0 ? 'n' : 's', static_cast<int>(lat0),
                                   lon0 >= 0 ? 'e' : 'w', static_cast<int>(lon0));
    const std::string extension = path ? pathExtension(path, 1) : "";
    std::snprintf(text + head, sizeof text - head, "%s", extension.c_str());
    setName(text);

    latSpacing = dtedLatSpacing(data);
    lonSpacing = dtedLonSpacing(data);
    const float lat1 = lat0 + static_cast<float>(nColumns - 1) * (static_cast<float>(latSpacing) / 10.0f) / 3600.0f;
    const float lon1 = lon0 + static_cast<float>(nRows - 1) * (static_cast<float>(lonSpacing) / 10.0f) / 3600.0f;

    // The data records must all be there before anything is allocated.
    const std::size_t record = kDtedRecordHead + 2 * static_cast<std::size_t>(nColumns) + kDtedRecordTail;
    if (static_cast<std::size_t>(nRows) > (size - kDtedHeaderSize) / record)
        return 0;
    rows = nRows;
    columns = nColumns;
    if (!allocate(rows, columns))
        return 0;
    const std::span<const unsigned char> bytes(data, size);
    std::size_t profile = kDtedHeaderSize;
    for (int i = 0; i < rows; ++i, profile += record) {
        std::size_t post = profile + kDtedRecordHead;
        for (int j = 0; j < columns; ++j, post += 2)
            cells.table[i][j].height = static_cast<std::int16_t>(dtedHeight(be::get<std::uint16_t>(bytes, post)));
    }
    updateHeightRange();

    corners[0] = WCoord(lat0, lon0, 0, 2);
    corners[1] = WCoord(lat1, lon1, 0, 2);
    corners[0].geoToFlat();
    corners[1].geoToFlat();
    corners[2] = WCoord(corners[1].x, corners[0].y, 0, 0);
    corners[3] = WCoord(corners[0].x, corners[1].y, 0, 0);
    return 1;
}
