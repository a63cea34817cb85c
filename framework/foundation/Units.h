#pragma once
// Unit codes with their names and conversions. unitConvert clears the unit
// error flag on every call and sets it when a pair has no conversion.

enum UnitCode {
    kUnitNone = 0,
    kUnitDeg = 1,
    kUnitRad = 2,
    kUnitAmin = 3,
    kUnitKmh = 4,
    kUnitMph = 5,
    kUnitKt = 6,
    kUnitFtMin = 7,
    kUnitMMin = 8,
    kUnitMs = 9,
    kUnitDegS = 10,
    kUnitRadS = 11,
    kUnitKm = 12,
    kUnitFt = 13,
    kUnitMi = 14,
    kUnitNmi = 15,
    kUnitFl = 16,
    kUnitM = 17,
    kUnitSec = 18,
    kUnitMin = 19,
    kUnitHr = 20,
    kUnitG = 21,
    kUnitMs2 = 22,
};
constexpr int kUnitCount = 23;

// The unit's name, "???" for other codes.
const char* unitName(int code);
// The first code whose name matches (exact, then case-blind); 0 when none.
int unitFromName(const char* text);
// The value in the target unit; without a conversion the value itself, with the flag set.
double unitConvert(double value, int from, int to);
// 1 when the last unitConvert found no conversion.
int unitError();

// Speed scaled by the factor that grows with altitude in feet (1 at 0 ft,
// 1.79 at 35000 ft, linear between the tabled points and beyond them).
double speedAtAltitude(double speed, double altitudeFeet);
