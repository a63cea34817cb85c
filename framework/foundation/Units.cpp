/*
 * Converts values between unit codes and maps codes to names. unitConvert tries the families in
 * turn: speeds through metres per second, times through seconds, then angles and distances. A
 * factor of 0.0 from the small lookup functions means that the code is not of that family. The
 * outcome of the last conversion sits in one process-wide flag, read through unitError.
 * speedAtAltitude stands apart from this and touches no flag.
 */
#include "foundation/Units.h"

#include "foundation/StringHelpers.h"

#include <cmath>
#include <numbers>

namespace {

// Overwritten by each unitConvert call, so it has to be read before another conversion runs.
int gUnitError = 0;

// Each name sits at the index of its UnitCode. A new code needs its name at the same place and a
// larger kUnitCount.
constexpr const char* kNames[kUnitCount] = {"none",  "deg", "rad",   "amin",  "km/h", "mph", "kt",   "ft/min",
                                            "m/min", "m/s", "deg/s", "rad/s", "km",   "ft",  "mi",   "nmi",
                                            "fl",    "m",   "sec",   "min",   "hr",   "G",   "m/s^2"};

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Metres per second of one unit of each source speed; m/min is only a target.
double speedFactor(int code)
{
    switch (code) {
    case kUnitKmh: return 0.277778;
    case kUnitMph: return 0.447045;
    case kUnitKt: return 0.514444;
    case kUnitFtMin: return 0.00508;
    case kUnitMs: return 1.0;
    default: return 0.0;
    }
}

bool isSpeedSource(int code) { return speedFactor(code) != 0.0; }
// m/min has no factor, so it is accepted here and handled by its own branch in unitConvert; as a
// source it has no conversion.
bool isSpeedTarget(int code) { return isSpeedSource(code) || code == kUnitMMin; }

// Flight levels are absent on purpose of the lookup: 0.0 keeps them out of the general formula,
// and convertDistance treats them separately on both sides.
double metres(int code)
{
    switch (code) {
    case kUnitKm: return 1000.0;
    case kUnitFt: return 0.3048;
    case kUnitMi: return 1609.344;
    case kUnitNmi: return 1852.0;
    case kUnitM: return 1.0;
    default: return 0.0;
    }
}

double seconds(int code)
{
    switch (code) {
    case kUnitSec: return 1.0;
    case kUnitMin: return 60.0;
    case kUnitHr: return 3600.0;
    default: return 0.0;
    }
}

// Integer part plus one from a fraction of 0.5 up; negatives are cut toward zero.
double roundFlightLevel(double x)
{
    const double whole = std::trunc(x);
    return x - whole >= 0.5 ? whole + 1.0 : whole;
}

bool convertAngle(double v, int from, int to, double& out)
{
    // Arc minutes are sixtieths of a degree.
    if (from == kUnitDeg && to == kUnitRad)
        out = v * kDegToRad;
    else if (from == kUnitDeg && to == kUnitAmin)
        out = v * 60.0;
    else if (from == kUnitRad && to == kUnitDeg)
        out = v * kRadToDeg;
    else if (from == kUnitRad && to == kUnitAmin)
        out = v * kRadToDeg * 60.0;
    else if (from == kUnitAmin && to == kUnitDeg)
        out = v / 60.0;
    else if (from == kUnitAmin && to == kUnitRad) {
        out = v / 60.0 * kDegToRad;
        // Only this pair moves a negative result up by one turn: -60 arc minutes are -0.01745 rad
        // and come out as 6.26573. The other pairs keep their sign.
        if (out < 0)
            out += kTwoPi;
    } else
        return false;
    return true;
}

bool convertDistance(double v, int from, int to, double& out)
{
    if (from == kUnitFl) {
        // Flight levels go to km, ft and m only.
        if (to != kUnitFt && to != kUnitM && to != kUnitKm)
            return false;
        // A flight level is a hundred feet: 350 gives 35000 ft, 10668 m or 10.668 km.
        const double ft = v * 100.0;
        out = to == kUnitFt ? ft : to == kUnitM ? ft * 0.3048 : ft * 0.3048 / 1000.0;
        return true;
    }
    // Stops codes that are no distance before any target is looked at, including the flight-level
    // target below.
    const double m = metres(from);
    if (m == 0.0)
        return false;
    if (to == kUnitFl) {
        if (from == kUnitMi || from == kUnitNmi)
            return false;
        // To flight levels the value goes through feet and is rounded to a whole level: 10668 m is
        // 35000 ft, so 350. Rounding also absorbs a quotient that comes out as 349.9999.
        if (from == kUnitFt)
            out = roundFlightLevel(v / 100.0);
        else if (from == kUnitKm)
            out = roundFlightLevel(v * 1000.0 / 0.3048 / 100.0);
        else
            out = roundFlightLevel(v / 0.3048 / 100.0);
        return true;
    }
    const double target = metres(to);
    if (target == 0.0)
        return false;
    // Feet and miles were never paired.
    const bool ftMiles = (from == kUnitFt && (to == kUnitMi || to == kUnitNmi)) ||
                         (to == kUnitFt && (from == kUnitMi || from == kUnitNmi));
    if (ftMiles)
        return false;
    // Same result as the general formula with its factors written in; a source in metres just
    // needs no multiplication.
    if (from == kUnitFt && to == kUnitKm)
        out = v * 0.3048 / 1000.0;
    else if (from == kUnitM)
        out = v / target;
    else
        out = v * m / target;
    return true;
}

}  // namespace

const char* unitName(int code) { return code >= 0 && code < kUnitCount ? kNames[code] : "???"; }

int unitFromName(const char* text)
{
    if (!text)
        return 0;
    for (int code = 1; code < kUnitCount; ++code)
        if (strEqual(text, kNames[code]))
            return code;
    return 0;
}

int unitError() { return gUnitError; }

double unitConvert(double value, int from, int to)
{
    gUnitError = 0;
    // Equal codes succeed before any lookup, so units with no conversion, such as G or deg/s,
    // still convert to themselves without raising the flag.
    if (from == to)
        return value;
    double out = value;
    bool ok = false;
    if (isSpeedSource(from) && isSpeedTarget(to)) {
        // 100 kt become 51.4444 m/s and then, divided by 0.277778, about 185.2 km/h. The division
        // cannot meet a zero factor, since m/min is taken out just before it.
        const double ms = value * speedFactor(from);
        out = to == kUnitMs ? ms : to == kUnitMMin ? ms * 60.0 : ms / speedFactor(to);
        ok = true;
    } else if (seconds(from) != 0.0 && seconds(to) != 0.0) {
        out = value * seconds(from) / seconds(to);
        ok = true;
    } else {
        // Both helpers write out only when they return true, so a failed angle attempt leaves
        // nothing behind for the distance attempt.
        ok = convertAngle(value, from, to, out) || convertDistance(value, from, to, out);
    }
    if (!ok) {
        gUnitError = 1;
        return value;
    }
    return out;
}

double speedAtAltitude(double speed, double alt)
{
    // f is the factor times 5000. Neighbouring pieces meet at their limits, for example 5400 at
    // 5000 ft from both sides, so a changed constant needs its neighbour changed too. At 12000 ft
    // f is 1080 + 4950 = 6030, a factor of 1.206.
    double f;
    if (alt < 5000)
        f = 0.08 * alt + 5000;
    else if (alt < 10000)
        f = 0.09 * alt - 5850 + 10800;
    else if (alt < 15000)
        f = 0.09 * alt - 12600 + 17550;
    else if (alt < 20000)
        f = 0.11 * alt - 20550 + 25200;
    else if (alt < 25000)
        f = 0.13 * alt - 30000 + 34250;
    else if (alt < 30000)
        f = 0.14 * alt - 41000 + 45000;
    else if (alt < 35000)
        f = 0.15 * alt - 53700 + 57400;
    else
        f = 0.23 * alt - 70700 + 71600;
    return f / 5000.0 * speed;
}
