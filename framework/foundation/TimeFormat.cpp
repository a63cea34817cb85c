/*
 * Turns times, durations, rates and dates into text and back, and reads the clock by parsing its
 * local time text. The parsers check the shape of a text first and report failure as -1, also in
 * each output pointer that is not null. The formatters cut or round a double to int with clamping
 * and print into a scratch string from strGetNew. clockTime and clockDate are narrow calls of
 * clockDateTime, which splits the clock's text into words and hands them to the same parsers.
 */
#include "foundation/TimeFormat.h"

#include "foundation/StringHelpers.h"
#include "os/LocalClock.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Large enough for any of the formats below with 32-bit fields.
constexpr int kTextSize = 80;

// Index 0 is blank so that month numbers 1 to 12 index directly. This table is for output only;
// monthFromName matches against kMonthNames, where July is spelled "Jul".
constexpr const char* kMonths[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kMonthNames[12][2] = {{"Jan", "January"}, {"Feb", "February"}, {"Mar", "March"},
                                            {"Apr", "April"},   {"May", "May"},      {"Jun", "June"},
                                            {"Jul", "July"},    {"Aug", "August"},   {"Sep", "September"},
                                            {"Oct", "October"}, {"Nov", "November"}, {"Dec", "December"}};

// Process-wide; while null, clockDateTime takes its instant from clockNowSeconds.
ClockSource gClock = nullptr;

// A double cut toward zero into an int, huge and NaN values held at the ends.
int clampToInt(double x)
{
    if (std::isnan(x))
        return 0;
    // The ends are tested before the cast because converting a double outside the int range is
    // undefined behaviour.
    if (x >= INT_MAX)
        return INT_MAX;
    if (x <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(x);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(double x) { return clampToInt(std::floor(x + 0.5)); }

// Needs month in 1 to 12, since it indexes the table with month - 1; dateTextParse tests the month
// before it calls this.
int daysInMonth(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool digit(char c) { return c >= '0' && c <= '9'; }

int countDigits(const char* text)
{
    int n = 0;
    for (const char* p = text; *p; ++p)
        n += digit(*p);
    return n;
}

template <class... Args>
char* format(const char* fmt, Args... args)
{
    // The size passed to snprintf counts the terminator, so up to kTextSize characters of text are
    // kept and longer output is cut.
    char* out = strGetNew(kTextSize);
    std::snprintf(out, kTextSize + 1, fmt, args...);
    return out;
}

// Splits seconds of the day into whole hours, minutes and seconds.
void splitSeconds(double s, int* h, int* m, int* sec)
{
    // Held to what the hour field can count, so every part stays in range.
    if (std::isnan(s))
        s = 0;
    s = std::fmin(std::fmax(s, INT_MIN * 3600.0), INT_MAX * 3600.0);
    // The 1e-7 lifts a value that rounding left just under a whole hour. 3599.99999999 gives hour
    // 1 and a rest of about -1e-8, which the next steps cut to 0 minutes and 0 seconds instead of
    // 59:59.
    const int hours = clampToInt((s + 1e-7) / 3600.0);
    const double rest = s - hours * 3600.0;
    const int minutes = clampToInt((rest + 1e-7) / 60.0);
    *h = hours;
    *m = minutes;
    *sec = clampToInt(rest - minutes * 60.0);
}

}  // namespace

int timeIsText(const char* text)
{
    if (!text)
        return 0;
    const std::size_t n = std::strlen(text);
    // With the colons at their two places, six digits among eight characters means that each other
    // position is a digit; the five-character form works the same way with four.
    if (n == 8)
        return text[2] == ':' && text[5] == ':' && countDigits(text) == 6;
    if (n == 5)
        return text[2] == ':' && countDigits(text) == 4;
    return 0;
}

float timeTextParse(const char* text, std::int16_t* hours, std::int16_t* minutes, float* seconds)
{
    int h = 0, m = 0;
    float s = 0;
    if (timeIsText(text)) {
        // atoi stops at the colon, so each field can be read in place without cutting the text.
        h = std::atoi(text);
        m = std::atoi(text + 3);
        if (std::strlen(text) == 8)
            s = static_cast<float>(std::atof(text + 6));
    }
    // Minutes and seconds past the clock's own (a leap second allowed) would read as a
    // later time than the text shows.
    if (!timeIsText(text) || m > 59 || s > 60) {
        if (hours)
            *hours = -1;
        if (minutes)
            *minutes = -1;
        if (seconds)
            *seconds = -1;
        return -1;
    }
    if (hours)
        *hours = static_cast<std::int16_t>(h);
    if (minutes)
        *minutes = static_cast<std::int16_t>(m);
    if (seconds)
        *seconds = s;
    // "01:02:03" gives 120 + 3600 + 3 = 3723. Two-digit fields keep the sum below 2^24, so a float
    // holds it exactly.
    return static_cast<float>(m) * 60.0f + static_cast<float>(h) * 3600.0f + s;
}

float timeTextToSeconds(const char* text) { return timeTextParse(text, nullptr, nullptr, nullptr); }

int isAllDigits(const char* text)
{
    if (!text)
        return 0;
    for (const char* p = text; *p; ++p)
        if (!digit(*p))
            return 0;
    return 1;
}

int strDigitsToInt(const char* text)
{
    if (!isAllDigits(text))
        return -1;
    // strtoll saturates on overflow, so a digit string of any length ends at INT_MAX. The empty
    // text passes the digit test and gives 0.
    const long long v = std::strtoll(text, nullptr, 10);
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

char* timeFormatHms(int hours, int minutes, int seconds)
{
    // Exactly 24 hours still prints as "24:00:00", which timeTextParse can read back; the day
    // forms below are not time texts to it.
    if (hours <= 24)
        return format("%02d:%02d:%02d", hours, minutes, seconds);
    const int days = hours / 24;
    if (days <= 30)
        return format("%dd-%02d:%02d:%02d", days, hours % 24, minutes, seconds);
    // A month here is a flat 30 days: 745 hours are 31 days and 1 hour, printed as
    // "1m/1d-01:00:00".
    return format("%dm/%dd-%02d:%02d:%02d", days / 30, days % 30, hours % 24, minutes, seconds);
}

char* timeFormat(double seconds)
{
    int h, m, s;
    splitSeconds(seconds, &h, &m, &s);
    return timeFormatHms(h, m, s);
}

char* fmtDuration(double seconds)
{
    // Below a minute the value is rounded, from a minute up it is cut: 125.9 gives "2m5s". NaN is
    // sent this way too and prints as "0s".
    if (seconds < 60 || std::isnan(seconds))
        return format("%ds", roundHalfUp(seconds));
    const int total = clampToInt(seconds);
    const int minutes = total / 60, s = total % 60;
    if (minutes < 60)
        return s ? format("%dm%ds", minutes, s) : format("%dm", minutes);
    const int h = minutes / 60, m = minutes % 60;
    // Parts that are zero are left out, so 3605 seconds give "1h5s" and 3600 give "1h".
    if (s && m)
        return format("%dh%dm%ds", h, m, s);
    if (m)
        return format("%dh%dm", h, m);
    if (s)
        return format("%dh%ds", h, s);
    return format("%dh", h);
}

char* fmtRate(double hertz)
{
    // Written as a negated comparison so that NaN lands here along with zero and negative rates.
    if (!(hertz > 0))
        return format("%s", "On Event");
    if (hertz >= 1)
        return format("%d hz", roundHalfUp(hertz));
    const double period = 1.0 / hertz;
    const int sec = roundHalfUp(period);
    // Each limit is tested on the rounded number, so "60 sec" cannot appear: a period of 59.6 s
    // rounds to 60, falls through and prints as "1 min". Periods that round to 100 hours or more
    // end as "On Event".
    if (sec < 60)
        return format("%d sec", sec);
    const int min = roundHalfUp(period / 60.0);
    if (min < 60)
        return format("%d min", min);
    const int hrs = roundHalfUp(period / 3600.0);
    if (hrs < 100)
        return format("%d hrs", hrs);
    return format("%s", "On Event");
}

int isDateText(const char* text)
{
    return text && std::strlen(text) == 10 && text[2] == '/' && text[5] == '/' && countDigits(text) == 8;
}

int dateTextParse(const char* text, std::int16_t* year, std::int16_t* month, std::int16_t* day)
{
    // A date outside the calendar would give the day number of another date.
    int y = 0, m = 0, d = 0;
    if (isDateText(text)) {
        // The fields are day, month, year from the left; atoi stops at each slash.
        y = std::atoi(text + 6);
        m = std::atoi(text + 3);
        d = std::atoi(text);
    }
    // The order of the tests matters: the month is known to be 1 to 12 before daysInMonth uses it
    // as an index.
    if (!isDateText(text) || m < 1 || m > 12 || d < 1 || d > daysInMonth(m, y)) {
        if (year)
            *year = -1;
        if (month)
            *month = -1;
        if (day)
            *day = -1;
        return -1;
    }
    if (year)
        *year = static_cast<std::int16_t>(y);
    if (month)
        *month = static_cast<std::int16_t>(m);
    if (day)
        *day = static_cast<std::int16_t>(d);
    // Month 1, day 1 of year 2000 gives 0 + 100 * 365.2421897 + 1 = 36525.2, so 36525. The month
    // term is an average, so the result is not an exact count of calendar days.
    return roundHalfUp((m - 1) * 29.53059 + (y - 1900) * 365.2421897 + d);
}

int dateTextToDays(const char* text) { return dateTextParse(text, nullptr, nullptr, nullptr); }

int monthFromName(const char* text)
{
    if (!text)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (strEqual(text, kMonthNames[i][0]) || strEqual(text, kMonthNames[i][1]))
            return i + 1;
    return 0;
}

const char* monthShortName(int index) { return index >= 0 && index <= 12 ? kMonths[index] : ""; }

void clockSetSource(ClockSource src) { gClock = src; }

void clockDateTime(int* day, int* month, int* year, int* hours, int* minutes, int* seconds, int* milliseconds)
{
    char text[64] = {};
    // An installed source replaces only the instant; the conversion to local text is the same for
    // both.
    const std::int64_t now = gClock ? gClock() : clockNowSeconds();
    if (!clockLocalText(now, text, sizeof text))
        text[0] = 0;
    // Weekday, month, day, time, year; runs of blanks count as one.
    const char* words[5] = {"", "", "", "", ""};
    char* p = text;
    for (int w = 0; w < 5 && *p; ++w) {
        // Skipping runs of blanks keeps the word positions fixed when a one-digit day is padded:
        // "Jan  5" still gives the words "Jan" and "5".
        while (*p == ' ')
            ++p;
        words[w] = p;
        while (*p && *p != ' ')
            ++p;
        // The text is cut in place and words points into it, so the words live only as long as
        // this call. Words that are missing stay "", which gives 0 for day, month and year.
        if (*p)
            *p++ = 0;
    }
    if (day)
        *day = std::atoi(words[2]);
    if (month)
        *month = monthFromName(words[1]);
    if (year)
        *year = std::atoi(words[4]);
    int h, m, s;
    splitSeconds(timeTextToSeconds(words[3]), &h, &m, &s);
    if (hours)
        *hours = h;
    if (minutes)
        *minutes = m;
    if (seconds)
        *seconds = s;
    if (milliseconds)
        *milliseconds = 0;
}

void clockTime(int* hours, int* minutes, int* seconds)
{
    clockDateTime(nullptr, nullptr, nullptr, hours, minutes, seconds, nullptr);
}

void clockDate(int* day, int* month, int* year) { clockDateTime(day, month, year, nullptr, nullptr, nullptr, nullptr); }
