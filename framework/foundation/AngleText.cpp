/*
 * Turns angles into text and text into angles, and holds the unit tests for bare numbers. Both
 * formatters look at one process-wide mode and then end in formatDecimal or formatDms, each
 * writing into a string from strGetNew. Parsing ignores that mode and decides from the text alone,
 * by where its first letter stands.
 */
#include "foundation/AngleText.h"

#include "foundation/StringHelpers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

int gDecimalDegrees = 0;

constexpr int kTextSize = 80;  // any of the forms below, degrees held to 9 digits

char* formatDms(double degrees, const char* fmt, char positive, char negative)
{
    const char letter = degrees > 0 ? positive : negative;
    double a = std::fabs(degrees);
    // Converting NaN to int is undefined, so it prints as zero, with the negative letter because
    // the comparison above was false.
    if (std::isnan(a))
        a = 0;
    if (a > 1e9)
        a = 1e9;  // no more than the degree field can hold
    int whole = static_cast<int>(a);
    const double minutes = (a - whole) * 60.0;
    int wholeMinutes = static_cast<int>(minutes);
    // Rounded to the printed thousandths first: just under a whole minute the seconds
    // would print as "60.000", so they carry into the minute (and on into the degree).
    double seconds = std::round((minutes - wholeMinutes) * 60.0 * 1000.0) / 1000.0;
    // 59.99999999 gives 59 minutes and 59.999964 seconds, which round to 60.000; both carries run
    // and the text reads 60:00:0.000.
    if (seconds >= 60.0) {
        seconds = 0.0;
        if (++wholeMinutes == 60) {
            wholeMinutes = 0;
            ++whole;
        }
    }
    char* out = strGetNew(kTextSize);
    // The size passed includes the terminator, so the scratch string needs room for kTextSize
    // characters plus one.
    std::snprintf(out, kTextSize + 1, fmt, letter, whole, wholeMinutes, seconds);
    return out;
}

char* formatDecimal(double degrees)
{
    char* out = strGetNew(kTextSize);
    std::snprintf(out, kTextSize + 1, "%.8g", degrees);
    return out;
}

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Letters other than S and W, in either case, count as positive.
double signOf(char hemisphere)
{
    return hemisphere == 'S' || hemisphere == 'W' || hemisphere == 's' || hemisphere == 'w' ? -1.0 : 1.0;
}

}  // namespace

void setDecimalDegrees(int mode) { gDecimalDegrees = mode; }
int decimalDegrees() { return gDecimalDegrees; }

char* fmtLatitude(double degrees, int force)
{
    if (gDecimalDegrees && !force)
        return formatDecimal(degrees);
    return formatDms(degrees, "%c%02d:%02d:%02.3f", 'N', 'S');
}

char* fmtLongitude(double degrees, int force)
{
    if (gDecimalDegrees && !force)
        return formatDecimal(degrees);
    return formatDms(degrees, "%c%03d:%02d:%02.3f", 'E', 'W');
}

double parseLatLon(const char* text)
{
    if (!text)
        return 0.0;
    char hemisphere;
    int degrees;
    const char* rest;  // the minutes and seconds
    // With the letter first, the degrees start after it and the minutes after the first colon.
    // Otherwise the letter itself separates them: "45N30" gives 45 and 30, hence 45.5.
    if (letter(text[0])) {
        const char* colon = std::strchr(text, ':');
        if (!colon)
            return std::atof(text);
        hemisphere = text[0];
        degrees = std::atoi(text + 1);
        rest = colon + 1;
    } else {
        const char* p = text;
        while (*p && !letter(*p))
            ++p;
        if (!*p)
            return std::atof(text);
        hemisphere = *p;
        degrees = std::atoi(text);
        rest = p + 1;
    }
    const int minutes = std::atoi(rest);
    // This colon is the one after the minutes; without it the seconds are zero. "N45:30:36" adds
    // 36 / 3600 to 45.5, about 45.51.
    const char* colon = std::strchr(rest, ':');
    const double seconds = colon ? std::atof(colon + 1) : 0.0;
    // Minutes join the degrees in single precision.
    const float withMinutes = static_cast<float>(degrees) + static_cast<float>(minutes) / 60.0f;
    return signOf(hemisphere) * (withMinutes + seconds / 3600.0);
}

int isCompassLetter(const char* text)
{
    if (!text)
        return 0;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return c == 'E' || c == 'N' || c == 'S' || c == 'W';
}

// Adds at most one turn: -pi/2 becomes 270, while input of a full turn or more is not reduced.
double radToDeg360(double radians)
{
    const double d = radians * 57.29577951308232;
    return d < 0 ? d + 360.0 : d;
}

double degToRad2Pi(double degrees)
{
    const double r = degrees * 0.017453292519943295;
    return r < 0 ? r + 2.0 * std::numbers::pi : r;
}

int angleLooksDegrees(float angle) { return std::fabs(angle) > 6.283185307179586; }

int altitudeLooksFeet(float altitude)
{
    // Written as a negation so that NaN is refused too. Below, 4500.7 passes because its fraction
    // is cut off, and 4550 does not.
    if (!(altitude >= 100))
        return 0;
    return std::fmod(std::trunc(static_cast<double>(altitude)), 100.0) == 0.0;
}
