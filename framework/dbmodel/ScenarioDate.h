#pragma once
// The date and time of a scenario: calendar fields, the C library time value, the
// Julian date and four switches, with the conversions the runtime and the editor use.
// Texts are scratch strings or the one shared date text buffer.
#include <cstddef>
#include <cstdint>

struct ScnDate {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    float second = 0.0f;
    int64_t time = 0;  // seconds since 1970-01-01, the C library's time value
    double julian = 0.0;
    int16_t fromClock = 0;    // take the date from the wall clock at every relink
    int16_t isUniversal = 0;  // the fields are universal time
    int16_t delayedStart = 0;
    int16_t useDate = 0;
};

// Sizes of the two raw date records of old files (little-endian, fixed offsets).
inline constexpr std::size_t kScnDateRaw16 = 16;
inline constexpr std::size_t kScnDateRaw40 = 40;

// Fields of the 16-byte form: five i16 at 0..8, two bytes of padding, second f32 at 12.
void scnDateFromRaw16(const unsigned char* bytes, ScnDate* out);
// The 40-byte form: the 16 bytes above, time i64 at 16, julian f64 at 24, the four
// switches as i16 at 32, 34, 36 and 38.
void scnDateFromRaw40(const unsigned char* bytes, ScnDate* out);
void scnDateToRaw40(const ScnDate& date, unsigned char* bytes);

// Universal hour minus local hour of the moment t, folded into -12..12, in seconds
// (0 when the local conversion fails).
int zoneOffset(int64_t t);
// The fields read as local time (the library decides on daylight saving); 0 without date.
int64_t scnDateTime(const ScnDate& date);
// The Julian date of the fields, 0 without date.
double scnJulianDate(const ScnDate& date);
// Calendar fields of a Julian date (time, julian and the switches are left alone).
void julianToDate(double jd, ScnDate* out);
// Sets the fields from a moment in local time; time := t, useDate := 1, then the
// Julian date. Only time and useDate change when the library gives no local time.
void scnSetDate(ScnDate* date, int64_t t);
// Without date: time and julian 0. From the clock: the date of now (now shifted by the
// zone for a universal date).
void scnRefreshDate(ScnDate* date);

// "%d %s %d - hh:mm:ss", or the elapsed-time text of the time value without date.
const char* scnDateText(const ScnDate& date);
// Up to one day the elapsed-time text of t, beyond it the date text of the moment t.
const char* scnTimeText(int64_t t);
// The date text of a Julian date.
const char* scnJulianText(double jd);

// Test seam: the wall clock of the date code (seconds since 1970); null restores it.
using ScnClock = int64_t (*)();
void scnSetClock(ScnClock clock);
