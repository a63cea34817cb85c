// WCoord's three-line text record, its one-line text and its user-data block.

#include "foundation/AngleText.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "foundation/UserData.h"
#include "foundation/WCoord.h"

#include <cstdio>
#include <cstdlib>

// Zone 5 with letter 'U' gives "05U". strGetNew is given the length without the terminator, hence
// the + 1 for snprintf here and in toText.
const char* WCoord::utmZoneText() const
{
    // Any 16-bit zone fits: sign, five digits, the letter.
    constexpr int kLength = 7;
    char* text = strGetNew(kLength);
    std::snprintf(text, kLength + 1, "%02d%c", zone, static_cast<char>(letter & 0xFF));
    return text;
}

// Writes x, y, z on the first line and type, zone, letter on the second. The third line is a fixed
// number that read counts as its seventh value, so the two methods must change together.
void WCoord::write(std::FILE* file) const
{
    dbWriteValues(file, {x, y, z});
    dbWriteNumbers(file, {ctype, zone, letter});
    std::fputs("0.000000\n", file);
}

// Scans straight into the fields, so a broken record can leave some of them overwritten although 0
// is returned. Success needs all 3 + 3 + 1 values. The type goes through an int first, so that
// storedType can judge the raw code.
int WCoord::read(std::FILE* file)
{
    int type = ctype;
    float reserved = 0;
    const int got = std::fscanf(file, "%lf\t%lf\t%lf\n", &x, &y, &z) +
                    dbScan(file, "%d\t%hd\t%hd\n", &type, &zone, &letter) + std::fscanf(file, "%f\n", &reserved);
    ctype = storedType(type, x, y);
    return got == 7 ? 1 : 0;
}

int WCoord::storedType(int code, double x, double y)
{
    // The unsigned cast sends negative codes to the range test below as well. Code 250 with x =
    // 48.8 and y = 2.3 becomes 2; with x = 500000 it becomes 0.
    if (static_cast<unsigned>(code) < 100u)
        return code;
    // Old records stored other codes here: latitude in x, longitude in y means geodetic.
    return x >= -90 && x <= 90 && y >= -180 && y <= 180 ? 2 : 0;
}

const char* WCoord::toText() const
{
    // Measured first: "%.2f" of a large value needs far more than 50 characters.
    if (ctype == 2) {
        const char* lat = fmtLatitude(x, 0);
        const char* lon = fmtLongitude(y, 0);
        // Called with a null buffer, snprintf only returns the length it would need, without the
        // terminator. The format string and arguments must match those of the second call exactly.
        const int length = std::snprintf(nullptr, 0, "(%s, %s, %.2f m)", lat, lon, z);
        char* text = strGetNew(length);
        std::snprintf(text, static_cast<size_t>(length) + 1, "(%s, %s, %.2f m)", lat, lon, z);
        return text;
    }
    const int length = std::snprintf(nullptr, 0, "(%.2f / %.2f, %.2f m)", x, y, z);
    char* text = strGetNew(length);
    std::snprintf(text, static_cast<size_t>(length) + 1, "(%.2f / %.2f, %.2f m)", x, y, z);
    return text;
}

// The conversion yields a separate object, so this point keeps its type and coordinates.
const char* WCoord::toTextAs(int type) const
{
    if (type == ctype)
        return toText();
    return convertedTo(type).toText();
}

// Updates only what the group supplies: a missing or empty value leaves its field alone. Text that
// is not a number sets the field to 0, as atof does. A ctype other than "0", "1" or "2" is
// ignored.
void WCoord::setUserData(UserDataSource* ui)
{
    if (!ui)
        return;
    UserDataGroup* group = ui->getGroup("WCoord");
    if (!group) {
        std::printf("Error WCoord::setUserData() with %s!\n", ui->interfaceName());
        return;
    }
    double* fields[] = {&x, &y, &z};
    const char* keys[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const char* value = group->getValue(keys[i]);
        if (value && *value)
            *fields[i] = std::atof(value);
    }
    const char* type = group->getValue("ctype");
    if (type && *type) {
        if (strEqual(type, "0"))
            ctype = 0;
        else if (strEqual(type, "1") || strEqual(type, "2"))  // the GUI sends 1; we send 2
            ctype = 2;
    }
}

// Does nothing without a name or a sink. Coordinates are narrowed to float, so about seven
// significant digits survive. The ctype is written as it is, although setUserData takes back only
// some values.
void WCoord::getUserData(const char* name) const
{
    UserDataSink* sink = userDataSink();
    if (!name || !sink)
        return;
    userDataBegin(*sink, name, "WCoord");
    userDataField(*sink, "x", strFromFloat(static_cast<float>(x)));
    userDataField(*sink, "y", strFromFloat(static_cast<float>(y)));
    userDataField(*sink, "z", strFromFloat(static_cast<float>(z)));
    userDataField(*sink, "ctype", strFromInt(ctype));
    userDataEnd(*sink);
}
