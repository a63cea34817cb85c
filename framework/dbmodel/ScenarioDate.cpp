/*
 * Converts scenario dates between raw little-endian records, calendar fields, the C library time
 * value, Julian dates and display text. scnRefreshDate hands the current moment to scnSetDate,
 * which fills the fields and then derives the Julian date from them through scnJulianDate.
 * zoneOffset links local and universal time in both steps. The date texts share one static buffer,
 * so a returned text lasts until the next such call.
 */
#include "dbmodel/ScenarioDate.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <span>

#include "foundation/LeField.h"
#include "foundation/StringHelpers.h"
#include "foundation/TimeFormat.h"

namespace {

// Offsets of the raw records.
constexpr std::size_t kYearAt = 0, kMonthAt = 2, kDayAt = 4, kHourAt = 6, kMinuteAt = 8, kSecondAt = 12;
constexpr std::size_t kTimeAt = 16, kJulianAt = 24, kFromClockAt = 32, kUniversalAt = 34, kDelayedAt = 36,
                      kUseDateAt = 38;
static_assert(kSecondAt + 4 == kScnDateRaw16);
static_assert(kUseDateAt + 2 == kScnDateRaw40);
static_assert(kTimeAt % 8 == 0 && kJulianAt % 8 == 0);

ScnClock g_clock = nullptr;

int64_t nowSeconds() { return g_clock ? g_clock() : static_cast<int64_t>(std::time(nullptr)); }

// The one text buffer the three date texts share.
char g_dateText[96];

const char* momentText(int day, int month, int year, int hours, int minutes, int seconds)
{
    std::snprintf(g_dateText, sizeof g_dateText, "%d %s %d - %s", day, monthShortName(month), year,
                  timeFormatHms(hours, minutes, seconds));
    return g_dateText;
}

const char* elapsedText(double seconds)
{
    std::snprintf(g_dateText, sizeof g_dateText, "%s", timeFormat(seconds));
    return g_dateText;
}

// Indexed by month, 1 to 12. January and February count with the year before, so a leap day ends
// the counting year. The offset is subtracted from the day: 306 for March is the number of days
// from 1 March to 1 January.
const int kDayOffset[13] = {0, 0, -31, 306, 275, 245, 214, 184, 153, 122, 92, 61, 31};
const int kYearShift[13] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

void scnSetClock(ScnClock clock) { g_clock = clock; }

void scnDateFromRaw16(const unsigned char* b, ScnDate* out)
{
    const std::span<const unsigned char> r(b, kScnDateRaw16);
    out->year = le::get<int16_t>(r, kYearAt);
    out->month = le::get<int16_t>(r, kMonthAt);
    out->day = le::get<int16_t>(r, kDayAt);
    out->hour = le::get<int16_t>(r, kHourAt);
    out->minute = le::get<int16_t>(r, kMinuteAt);
    out->second = le::get<float>(r, kSecondAt);
}

void scnDateFromRaw40(const unsigned char* b, ScnDate* out)
{
    scnDateFromRaw16(b, out);
    const std::span<const unsigned char> r(b, kScnDateRaw40);
    out->time = le::get<int64_t>(r, kTimeAt);
    out->julian = le::get<double>(r, kJulianAt);
    out->fromClock = le::get<int16_t>(r, kFromClockAt);
    out->isUniversal = le::get<int16_t>(r, kUniversalAt);
    out->delayedStart = le::get<int16_t>(r, kDelayedAt);
    out->useDate = le::get<int16_t>(r, kUseDateAt);
}

void scnDateToRaw40(const ScnDate& d, unsigned char* b)
{
    // Clears the padding at bytes 10 and 11, which no put below touches, so equal dates give equal
    // records.
    std::memset(b, 0, kScnDateRaw40);
    const std::span<unsigned char> r(b, kScnDateRaw40);
    le::put<int16_t>(r, kYearAt, d.year);
    le::put<int16_t>(r, kMonthAt, d.month);
    le::put<int16_t>(r, kDayAt, d.day);
    le::put<int16_t>(r, kHourAt, d.hour);
    le::put<int16_t>(r, kMinuteAt, d.minute);
    le::put<float>(r, kSecondAt, d.second);
    le::put<int64_t>(r, kTimeAt, d.time);
    le::put<double>(r, kJulianAt, d.julian);
    le::put<int16_t>(r, kFromClockAt, d.fromClock);
    le::put<int16_t>(r, kUniversalAt, d.isUniversal);
    le::put<int16_t>(r, kDelayedAt, d.delayedStart);
    le::put<int16_t>(r, kUseDateAt, d.useDate);
}

int zoneOffset(int64_t t)
{
    const auto tt = static_cast<std::time_t>(t);
    const std::tm* utc = std::gmtime(&tt);
    if (!utc)
        return 0;
    // The hour is saved first because gmtime and localtime may return the same static structure.
    const int utcHour = utc->tm_hour;
    const std::tm* local = std::localtime(&tt);
    if (!local)
        return 0;
    // Hours on either side of midnight differ by a day too much: 2 universal and 21 local give
    // -19, folded to 5, thus 18000 seconds.
    int d = utcHour - local->tm_hour;
    if (d > 12)
        d -= 24;
    if (d < -12)
        d += 24;
    return d * 3600;
}

int64_t scnDateTime(const ScnDate& date)
{
    if (!date.useDate)
        return 0;
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0.
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_sec = static_cast<int>(date.second);
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

double scnJulianDate(const ScnDate& date)
{
    if (!date.useDate)
        return 0.0;
    // Local fields are moved to universal time by the zone offset of that moment.
    double x = 0.0;
    if (!date.isUniversal)
        x = zoneOffset(scnDateTime(date)) / 3600.0;
    // A month outside 1 to 12 is taken as January, which keeps the table lookups in bounds.
    const int m = (date.month >= 1 && date.month <= 12) ? date.month : 1;
    const long y = date.year - kYearShift[m];
    const long c = y / 100;
    const long r = y % 100;
    // 1461 days make four years and 146097 make 400. For 1 January 2000, 0h universal, y is 1999,
    // so 36159 + 693960 + 1 - 0 gives 730120 and a result of 2451544.5.
    const long dayNumber = (r * 1461) / 4 + (c * 146097) / 4 + date.day - kDayOffset[m];
    return static_cast<double>(dayNumber) + (date.hour + x) / 24.0 + date.minute / 1440.0 + date.second / 86400.0 +
           1721424.5;
}

void julianToDate(double jd, ScnDate* out)
{
    // Undoes scnJulianDate with integer arithmetic on years that start in March. 2451544.5 gives x
    // = 730120, a = 2921703, b = 145863, c = 306 and i = 10, hence month 1, day 1 and year 1900 +
    // 99 + 1 = 2000.
    const double x = jd - 1721424.5;
    const double whole = std::floor(x);
    const long long a = 4LL * static_cast<long long>(whole) + 1223;
    const long long b = 4LL * ((a % 146097) / 4) + 3;
    const long long c = (b % 1461) / 4;
    const long long i = (5 * c + 2) / 153;
    out->month = static_cast<int16_t>(i < 10 ? i + 3 : i - 9);
    out->day = static_cast<int16_t>(((5 * c + 2) % 153) / 5 + 1);
    out->year = static_cast<int16_t>(100 * (a / 146097) + b / 1461 + (i + 1) / 11);
    // Rounding to the nearest millisecond keeps a value a hair under a full second from losing it;
    // the divisions below then leave whole seconds.
    const auto ms = static_cast<long long>((x - whole) * 8.64e7 + 0.5);
    out->hour = static_cast<int16_t>((ms / 3600000) % 24);
    out->minute = static_cast<int16_t>(ms / 60000 - 60 * (ms / 3600000));
    out->second = static_cast<float>(ms / 1000 - 60 * (ms / 60000));
}

void scnSetDate(ScnDate* date, int64_t t)
{
    date->time = t;
    date->useDate = 1;
    const auto tt = static_cast<std::time_t>(t);
    const char* text = std::ctime(&tt);
    if (!text)
        return;
    FArray<char>* words = strSplitList(text, ' ', 1);
    if (!words)
        return;
    // ctime gives weekday, month, day, time and year, and the newline after the year ends atoi.
    // With fewer words the calendar fields keep their old values.
    if (words->count >= 5) {
        date->day = static_cast<int16_t>(std::atoi(words->items[2]));
        date->month = static_cast<int16_t>(monthFromName(words->items[1]));
        date->year = static_cast<int16_t>(std::atoi(words->items[4]));
        double s = timeTextToSeconds(words->items[3]);
        // The small term keeps a value just under a full hour from falling into the one before.
        // 45296 seconds split into hour 12, 2096 left, minute 34 and second 56.
        const double hour = std::floor((s + 1e-7) / 3600.0);
        s -= 3600.0 * hour;
        const double minute = std::floor((s + 1e-7) / 60.0);
        date->hour = static_cast<int16_t>(hour);
        date->minute = static_cast<int16_t>(minute);
        date->second = static_cast<float>(s - 60.0 * minute);
    }
    delete words;
    // Comes last, as it reads the new fields and would return 0 without useDate.
    date->julian = scnJulianDate(*date);
}

void scnRefreshDate(ScnDate* date)
{
    if (!date->useDate) {
        date->time = 0;
        date->julian = 0.0;
        return;
    }
    if (!date->fromClock)
        return;
    int64_t t = nowSeconds();
    // scnSetDate makes local fields, so the added offset turns them into universal ones: five
    // hours behind, 10:00 local becomes 15:00. The time member then holds the shifted value.
    if (date->isUniversal)
        t += zoneOffset(t);
    scnSetDate(date, t);
}

const char* scnDateText(const ScnDate& date)
{
    if (!date.useDate)
        return elapsedText(static_cast<double>(date.time));
    return momentText(date.day, date.month, date.year, date.hour, date.minute, static_cast<int>(date.second));
}

const char* scnTimeText(int64_t t)
{
    // 86400 itself and negative values still count as elapsed time.
    if (t <= 86400)
        return elapsedText(static_cast<double>(t));
    ScnDate moment;
    scnSetDate(&moment, t);
    return momentText(moment.day, moment.month, moment.year, moment.hour, moment.minute,
                      static_cast<int>(moment.second));
}

const char* scnJulianText(double jd)
{
    ScnDate d;
    julianToDate(jd, &d);
    return momentText(d.day, d.month, d.year, d.hour, d.minute, static_cast<int>(d.second));
}
