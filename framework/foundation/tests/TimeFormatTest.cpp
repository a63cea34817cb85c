/*
 * Checks the conversions between texts and times, dates, durations and rates, then the clock
 * functions. The time and date tables keep two questions apart: whether a text has the right
 * layout, and whether its value is accepted, with -1 for the result and its parts when it is not.
 * The clock runs on a replaceable source of seconds and is compared with the system's date command
 * for the same instant and time zone. That test changes the TZ variable and the clock source of
 * the process and clears both before it ends.
 */
#include "foundation/TimeFormat.h"

#include "PeerTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(TimeFormat, TimeTexts)
{
    struct Row {
        std::string text;
        int isTime;
        float seconds;
        int h, m;
        float s;
    };
    // The first row is 12 * 3600 + 30 * 60 + 15 = 45015. Minutes of 60 are refused, yet hours may
    // pass 23, so 36:00 gives 129600. A second of 60 is accepted at 23:59, a second of 61 is not.
    const std::vector<Row> rows = {
        {"12:30:15", 1, 45015, 12, 30, 15},
        {"00:00:00", 1, 0, 0, 0, 0},
        {"23:59:59", 1, 86399, 23, 59, 59},
        {"12:30", 1, 45000, 12, 30, 0},  // five characters: hours and minutes
        {"1:30:15", 0, -1, -1, -1, -1},
        {"12h30", 0, -1, -1, -1, -1},
        {"12:3a:15", 0, -1, -1, -1, -1},
        {"12:30:1 ", 0, -1, -1, -1, -1},
        {"", 0, -1, -1, -1, -1},
        // Past the clock: refused, but for the elapsed-time texts of a day and more and
        // a leap second.
        {"12:60:00", 1, -1, -1, -1, -1},
        {"12:60", 1, -1, -1, -1, -1},
        {"12:00:61", 1, -1, -1, -1, -1},
        {"23:59:60", 1, 86400, 23, 59, 60},
        {"24:00:00", 1, 86400, 24, 0, 0},
        {"36:00", 1, 129600, 36, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(timeIsText(r.text.c_str()), r.isTime) << r.text;
        // Starting from 7, a refused text must actively write -1 into all three parts.
        std::int16_t h = 7, m = 7;
        float s = 7;
        EXPECT_EQ(timeTextParse(r.text.c_str(), &h, &m, &s), r.seconds) << r.text;
        EXPECT_EQ(h, r.h) << r.text;
        EXPECT_EQ(m, r.m) << r.text;
        EXPECT_EQ(s, r.s) << r.text;
        EXPECT_EQ(timeTextToSeconds(r.text.c_str()), r.seconds) << r.text;
    }
    EXPECT_EQ(timeIsText(nullptr), 0);

    struct Digits {
        std::string text;
        int all, value;
    };
    // An empty text counts as all digits and gives 0, while a sign, a colon or a letter gives -1.
    // Digits beyond the int range are held at 2147483647.
    for (const Digits& d : std::vector<Digits>{{"", 1, 0},
                                               {"0042", 1, 42},
                                               {"12:30", 0, -1},
                                               {"4a", 0, -1},
                                               {"-3", 0, -1},
                                               {"99999999999999", 1, 2147483647}}) {
        EXPECT_EQ(isAllDigits(d.text.c_str()), d.all) << d.text;
        EXPECT_EQ(strDigitsToInt(d.text.c_str()), d.value) << d.text;
    }
}

TEST(TimeFormat, Writers)
{
    struct Row {
        std::string name, got, want;
    };
    // A month is 30 days and appears only beyond them: 30 days exactly stays 30d. Huge input is
    // held, not wrapped: 2982616 * 30 + 5 days and 7 hours are 2147483647 hours, and 596523h14m7s
    // is 2147483647 seconds. A rate below one per second is written as its period, so 1/120 gives
    // 2 min, while a period of 100 hours becomes On Event.
    const std::vector<Row> rows = {
        {"plain", timeFormat(45015), "12:30:15"},
        {"86400 is 24:00:00", timeFormat(86400), "24:00:00"},
        {"a day and more", timeFormat(90061), "1d-01:01:01"},
        {"31 days and an hour", timeFormat(31 * 86400.0 + 3600), "1m/1d-01:00:00"},
        {"30 days", timeFormat(30 * 86400.0), "30d-00:00:00"},
        {"nudged up to the minute", timeFormat(59.99999995), "00:01:00"},
        {"float seconds cut", timeFormat(61.9), "00:01:01"},
        {"huge held", timeFormat(1e300), "2982616m/5d-07:00:00"},
        {"not a number", timeFormat(std::nan("")), "00:00:00"},
        {"hms", timeFormatHms(49, 2, 3), "2d-01:02:03"},
        {"duration 59.6", fmtDuration(59.6), "60s"},
        {"duration 0.4", fmtDuration(0.4), "0s"},
        {"duration 3725", fmtDuration(3725), "1h2m5s"},
        {"duration 120", fmtDuration(120), "2m"},
        {"duration 125", fmtDuration(125), "2m5s"},
        {"duration 7200", fmtDuration(7200), "2h"},
        {"duration 7260", fmtDuration(7260), "2h1m"},
        {"duration 7205", fmtDuration(7205), "2h5s"},
        {"duration huge", fmtDuration(1e300), "596523h14m7s"},
        {"rate 30", fmtRate(30), "30 hz"},
        {"rate 29.5", fmtRate(29.5), "30 hz"},
        {"rate 0.5", fmtRate(0.5), "2 sec"},
        {"rate 1/120", fmtRate(1.0 / 120), "2 min"},
        {"rate 1/7200", fmtRate(1.0 / 7200), "2 hrs"},
        {"rate 1/360000", fmtRate(1.0 / 360000), "On Event"},
        {"rate 0", fmtRate(0), "On Event"},
        {"rate negative", fmtRate(-5), "On Event"},
        {"rate huge", fmtRate(1e300), "2147483647 hz"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(TimeFormat, Dates)
{
    struct Row {
        std::string text;
        int isDate;
        int days;
        int y, m, d;
    };
    // The expected day number comes from average month and year lengths, not from a calendar
    // count: 01/01/1900 gives 1.5, cut to 1, and 25/12/2000 gives 36874. dateTextParse has to
    // return exactly these numbers.
    auto days = [](int y, int m, int d) {
        return static_cast<int>((m - 1) * 29.53059 + (y - 1900) * 365.2421897 + d + 0.5);
    };
    // Texts are day/month/year, while the columns hold year, month, day. isDate tells only about
    // the shape, so 31/04/2000 has 1 there and -1 for the rest. 1900 is not a leap year, 2000 and
    // 2024 are.
    const std::vector<Row> rows = {
        {"25/12/2000", 1, days(2000, 12, 25), 2000, 12, 25},
        {"01/01/1900", 1, 1, 1900, 1, 1},
        {"1/12/2000", 0, -1, -1, -1, -1},
        {"25-12-2000", 0, -1, -1, -1, -1},
        {"25/12/20x0", 0, -1, -1, -1, -1},
        // Dates of the shape but outside the calendar.
        {"01/13/2000", 1, -1, -1, -1, -1},
        {"01/00/2000", 1, -1, -1, -1, -1},
        {"32/01/2000", 1, -1, -1, -1, -1},
        {"00/01/2000", 1, -1, -1, -1, -1},
        {"31/04/2000", 1, -1, -1, -1, -1},
        {"30/04/2000", 1, days(2000, 4, 30), 2000, 4, 30},
        {"29/02/2001", 1, -1, -1, -1, -1},
        {"29/02/1900", 1, -1, -1, -1, -1},
        {"29/02/2000", 1, days(2000, 2, 29), 2000, 2, 29},
        {"29/02/2024", 1, days(2024, 2, 29), 2024, 2, 29},
        {"31/12/1999", 1, days(1999, 12, 31), 1999, 12, 31},
    };
    for (const Row& r : rows) {
        std::int16_t y = 0, m = 0, d = 0;
        EXPECT_EQ(dateTextParse(r.text.c_str(), &y, &m, &d), r.days) << r.text;
        EXPECT_EQ(dateTextToDays(r.text.c_str()), r.days) << r.text;
        EXPECT_EQ(isDateText(r.text.c_str()), r.isDate) << r.text;
        EXPECT_EQ(y, r.y) << r.text;
        EXPECT_EQ(m, r.m) << r.text;
        EXPECT_EQ(d, r.d) << r.text;
    }
    struct Month {
        std::string text;
        int month;
    };
    // Three letters or the full name are accepted, whatever their case. July differs between
    // reading and writing: monthFromName takes Jul and not Jly, while monthShortName writes Jly.
    for (const Month& m : std::vector<Month>{{"Jan", 1},
                                             {"january", 1},
                                             {"JUL", 7},
                                             {"July", 7},
                                             {"Dec", 12},
                                             {"December", 12},
                                             {"Jly", 0},
                                             {"Ja", 0},
                                             {"", 0}})
        EXPECT_EQ(monthFromName(m.text.c_str()), m.month) << m.text;
    // Numbers outside 1 to 12 give "", not null.
    EXPECT_STREQ(monthShortName(0), "");
    EXPECT_STREQ(monthShortName(7), "Jly");
    EXPECT_STREQ(monthShortName(12), "Dec");
    EXPECT_STREQ(monthShortName(13), "");
}

// The instant that fixedInstant reports, in seconds since the epoch. It is a global because the
// clock source is a plain function without an argument to carry it.
std::int64_t gInstant = 0;
std::int64_t fixedInstant() { return gInstant; }

TEST(TimeFormat, ClockAgreesWithDate)
{
    // Winter, summer (daylight saving in Paris), a single-digit day, a leap day.
    const std::vector<std::int64_t> instants = {1700000000, 1719835200, 1704153599, 1709211845, 946684800};
    for (const char* zone : {"UTC", "Europe/Paris"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        clockSetSource(fixedInstant);
        for (std::int64_t t : instants) {
            gInstant = t;
            // date inherits TZ from this process and so answers for the same zone. 1704153599 is 1
            // January 23:59:59 in UTC but already 2 January in Paris.
            std::istringstream want(peer::run("date -d @" + std::to_string(t) + " +'%-d %-m %Y %-H %-M %-S'"));
            int wd, wm, wy, wh, wmin, ws;
            want >> wd >> wm >> wy >> wh >> wmin >> ws;
            // ms starts at -1 so that the expected 0 proves it was written; the source supplies
            // whole seconds only.
            int d, m, y, h, mi, s, ms = -1;
            clockDateTime(&d, &m, &y, &h, &mi, &s, &ms);
            const std::string where = std::string(zone) + " @" + std::to_string(t);
            EXPECT_EQ(d, wd) << where;
            EXPECT_EQ(m, wm) << where;
            EXPECT_EQ(y, wy) << where;
            EXPECT_EQ(h, wh) << where;
            EXPECT_EQ(mi, wmin) << where;
            EXPECT_EQ(s, ws) << where;
            EXPECT_EQ(ms, 0) << where;
            int h2, m2, s2, d2, mo2, y2;
            clockTime(&h2, &m2, &s2);
            clockDate(&d2, &mo2, &y2);
            EXPECT_EQ(h2 * 3600 + m2 * 60 + s2, h * 3600 + mi * 60 + s) << where;
            // Folds day, month and year into one number, so a single check covers all three.
            EXPECT_EQ(d2 + 100 * mo2 + 10000 * y2, d + 100 * m + 10000 * y) << where;
        }
    }
    // The machine's own clock, around one run of date.
    clockSetSource(nullptr);
    ::setenv("TZ", "Europe/Paris", 1);
    int before, after, h, m, s;
    clockTime(&h, &m, &s);
    before = h * 3600 + m * 60 + s;
    std::istringstream now(peer::run("date +'%-H %-M %-S'"));
    int dh, dm, ds;
    now >> dh >> dm >> ds;
    clockTime(&h, &m, &s);
    after = h * 3600 + m * 60 + s;
    // If midnight falls between the two readings, after is smaller than before, and the check
    // below then passes without comparing.
    const int dateSeconds = dh * 3600 + dm * 60 + ds;
    // date runs between the two readings, which a loaded machine can leave seconds apart.
    EXPECT_TRUE((before <= dateSeconds && dateSeconds <= after) || after < before)
        << before << " " << dateSeconds << " " << after;
    ::unsetenv("TZ");
}

}  // namespace
