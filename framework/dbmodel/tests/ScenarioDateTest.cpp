// Scenario dates: Julian dates in universal and local time, zone offsets against the
// system's own date tool, and the raw date records of old files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "dbmodel/ScenarioDate.h"

namespace {

// Sets TZ for the test and puts the former value back.
class ZoneScope {
public:
    // The old value is copied into a string because a later setenv may invalidate the pointer that
    // getenv returned. TZ belongs to the whole process, so the zone holds for all code that runs
    // until the scope ends.
    explicit ZoneScope(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            had_ = true;
            before_ = old;
        }
        setenv("TZ", zone, 1);
        // The C library keeps its own zone data, and tzset makes it read the changed variable.
        tzset();
    }
    ~ZoneScope()
    {
        if (had_)
            setenv("TZ", before_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells a TZ that was unset from one that was set to an empty string, since the two are
    // restored differently.
    bool had_ = false;
    std::string before_;
};

ScnDate noon2000(int universal)
{
    ScnDate d;
    d.year = 2000;
    d.month = 1;
    d.day = 1;
    d.hour = 12;
    d.useDate = 1;
    d.isUniversal = static_cast<int16_t>(universal);
    return d;
}

// The offset that the system's date tool prints (+hhmm east of Greenwich), in seconds.
int toolOffset(const char* zone, long long t)
{
    // TZ is set for the command alone, so the answer does not depend on the zone of the test
    // process.
    const std::string command = std::string("TZ=") + zone + " date -d @" + std::to_string(t) + " +%z";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return 99999;
    char text[32] = {};
    // The line has to be read before pclose, which ends the use of the stream.
    const bool got = std::fgets(text, sizeof text, pipe) != nullptr;
    pclose(pipe);
    if (!got)
        return 99999;
    const int sign = text[0] == '-' ? -1 : 1;
    // The sign is taken apart first, so hours and minutes are split from a positive number:
    // "-0330" gives 330, then 3 * 3600 + 30 * 60 = 12600, and the result is -12600.
    const int hhmm = std::atoi(text + 1);
    return sign * ((hhmm / 100) * 3600 + (hhmm % 100) * 60);
}

}  // namespace

TEST(ScenarioDate, JulianDateOfNoon2000InEachZone)
{
    struct Case {
        const char* zone;
        int universal;
        double julian;
    };
    // A Julian date counts days from noon, so noon UT on this day is a whole number. Noon in Paris
    // is 11:00 UT, 1/24 of a day less; in New York it is 17:00 UT, 5/24 more; in Tokyo it is 03:00
    // UT, 9/24 less.
    const std::vector<Case> cases = {
        {"UTC", 1, 2451545.0},
        {"Europe/Paris", 1, 2451545.0},  // universal fields ignore the zone
        {"Europe/Paris", 0, 2451544.958333},
        {"America/New_York", 0, 2451545.208333},
        {"Asia/Tokyo", 0, 2451544.625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.universal ? " universal" : " local"));
        ZoneScope zone(c.zone);
        // A millionth of a day is about 0.09 seconds, enough for the six decimals of the table and
        // still finer than a second.
        EXPECT_NEAR(scnJulianDate(noon2000(c.universal)), c.julian, 1e-6);
    }
    ScnDate unused = noon2000(1);
    // A date that is switched off gives 0, whatever its other fields hold.
    unused.useDate = 0;
    EXPECT_EQ(scnJulianDate(unused), 0.0);
}

TEST(ScenarioDate, JulianToDateInvertsTheJulianDate)
{
    ZoneScope zone("UTC");
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // The rows sit where calendar arithmetic tends to break: the last second of a year, a leap
    // day, the first of March in a common year, the first second after the epoch, and a date
    // beyond 32-bit signed time.
    for (const Case& c : std::vector<Case>{{2000, 1, 1, 12, 0, 0},
                                           {1999, 12, 31, 23, 59, 59},
                                           {2024, 2, 29, 6, 30, 15},
                                           {2040, 6, 2, 8, 0, 0},
                                           {1970, 1, 1, 0, 0, 1},
                                           {2023, 3, 1, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        ScnDate d;
        d.year = static_cast<int16_t>(c.year);
        d.month = static_cast<int16_t>(c.month);
        d.day = static_cast<int16_t>(c.day);
        d.hour = static_cast<int16_t>(c.hour);
        d.minute = static_cast<int16_t>(c.minute);
        d.second = static_cast<float>(c.second);
        d.useDate = 1;
        d.isUniversal = 1;
        ScnDate back;
        julianToDate(scnJulianDate(d), &back);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.minute, c.minute);
        // The cast cuts towards zero, so a second that comes back as 58.9999 instead of 59 fails.
        EXPECT_EQ(static_cast<int>(back.second), c.second);
    }
}

// Zones within twelve hours of Greenwich: the offset folds the hour difference into
// -12..12, so zones further east (+13) are outside what it can tell.
TEST(ScenarioDate, ZoneOffsetMatchesTheSystemDateTool)
{
    const long long winter = 1705320000;  // 2024-01-15 12:00 UT
    const long long summer = 1721044800;  // 2024-07-15 12:00 UT
    for (const char* name : {"UTC", "Europe/Paris", "America/New_York", "Asia/Tokyo", "Europe/Moscow",
                             "Australia/Sydney", "America/Los_Angeles"}) {
        for (long long t : {winter, summer}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(t));
            // zoneOffset counts positive west of Greenwich and the tool positive east. Paris in
            // winter prints +0100, that is 3600, so -3600 is expected.
            const int expected = -toolOffset(name, t);
            // The failure value 99999 has been negated along with the result, hence the minus sign
            // here.
            ASSERT_NE(expected, -99999) << "the date tool did not answer";
            ZoneScope zone(name);
            EXPECT_EQ(zoneOffset(t), expected);
        }
    }
}

TEST(ScenarioDate, SetDateTakesTheLocalFieldsOfTheMoment)
{
    ZoneScope zone("Europe/Paris");
    ScnDate d;
    scnSetDate(&d, 2222222222LL);  // 2040-06-02 03:57:02 UT, 05:57:02 in Paris
    EXPECT_EQ(d.useDate, 1);
    EXPECT_EQ(d.time, 2222222222LL);
    EXPECT_EQ(d.year, 2040);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 2);
    EXPECT_EQ(d.hour, 5);
    EXPECT_EQ(d.minute, 57);
    EXPECT_FLOAT_EQ(d.second, 2.0f);
    EXPECT_EQ(scnDateTime(d), 2222222222LL);
    EXPECT_STREQ(scnDateText(d), "2 Jun 2040 - 05:57:02");
    // Exactly one day is still shown as a duration. The next value, 90001 seconds, is shown as a
    // date: 01:00:01 UT on 2 January, which is 02:00:01 in Paris.
    EXPECT_STREQ(scnTimeText(86400), "24:00:00");
    EXPECT_STREQ(scnTimeText(86401 + 3600), "2 Jan 1970 - 02:00:01");
}

TEST(ScenarioDate, RawRecordsAreReadByOffset)
{
    ScnDate d;
    d.year = 1998;
    d.month = 7;
    d.day = 14;
    d.hour = 9;
    d.minute = 45;
    d.second = 30.5f;
    d.time = 5000000000LL;  // needs more than 32 bits
    d.julian = 2451008.906;
    d.fromClock = 1;
    d.isUniversal = 0;
    d.delayedStart = 1;
    d.useDate = 1;
    unsigned char raw[kScnDateRaw40];
    scnDateToRaw40(d, raw);
    // Hand-checked bytes of the layout: year little-endian at 0, second at 12, time at 16.
    EXPECT_EQ(raw[0], 1998 & 0xff);
    EXPECT_EQ(raw[1], 1998 >> 8);
    EXPECT_EQ(raw[8], 45);
    // The two bytes between minute and second are padding, and the writer has to clear them,
    // because the buffer starts uninitialised.
    EXPECT_EQ(raw[10], 0);
    // The low four bytes of the time fill 16 to 19, so the part above 32 bits begins at byte 20.
    EXPECT_EQ(raw[20], 1);  // 5000000000 = 0x12A05F200
    EXPECT_EQ(raw[32], 1);
    EXPECT_EQ(raw[38], 1);
    ScnDate full;
    scnDateFromRaw40(raw, &full);
    EXPECT_EQ(full.year, 1998);
    EXPECT_EQ(full.minute, 45);
    EXPECT_FLOAT_EQ(full.second, 30.5f);
    EXPECT_EQ(full.time, 5000000000LL);
    EXPECT_DOUBLE_EQ(full.julian, 2451008.906);
    EXPECT_EQ(full.fromClock, 1);
    EXPECT_EQ(full.delayedStart, 1);
    EXPECT_EQ(full.useDate, 1);
    ScnDate shortForm;
    // The short form is the first 16 bytes of the long one and ends with the second. Time and
    // switches lie behind it and keep their defaults.
    scnDateFromRaw16(raw, &shortForm);
    EXPECT_EQ(shortForm.day, 14);
    EXPECT_FLOAT_EQ(shortForm.second, 30.5f);
    EXPECT_EQ(shortForm.time, 0);
    EXPECT_EQ(shortForm.useDate, 0);
}
