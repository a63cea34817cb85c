/*
 * Checks the latitude and longitude writers, the parser that reads such texts back, and the
 * helpers that convert angles or guess units. Most cases are table rows compared in a loop, with
 * the row's name or input shown on failure. The writers depend on a decimal-degrees setting that
 * outlives a call, so the fixture puts it back to 0 after each test.
 */
#include "foundation/AngleText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

class AngleText : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so the decimal mode that Writers switches on cannot
    // reach the next test.
    void TearDown() override { setDecimalDegrees(0); }
};

TEST_F(AngleText, Writers)
{
    struct Row {
        std::string name, got, want;
    };
    // The texts are made while the table is built, before the decimal mode goes on, and are copied
    // into strings. Only values above zero get N or E. For 48.8584 the fraction gives 51.504
    // minutes, and .504 of a minute is 30.240 seconds.
    const std::vector<Row> rows = {
        {"0 is south", fmtLatitude(0, 0), "S00:00:0.000"},
        {"-12.5", fmtLatitude(-12.5, 0), "S12:30:0.000"},
        {"48.8584", fmtLatitude(48.8584, 0), "N48:51:30.240"},
        {"tiny north", fmtLatitude(1e-9, 0), "N00:00:0.000"},
        {"longitude 2.25", fmtLongitude(2.25, 0), "E002:15:0.000"},
        {"longitude -122.4194", fmtLongitude(-122.4194, 0), "W122:25:9.840"},
        {"longitude 0 is west", fmtLongitude(0, 0), "W000:00:0.000"},
        {"huge held", fmtLatitude(1e300, 0), "N1000000000:00:0.000"},
        {"not a number", fmtLatitude(std::nan(""), 0), "S00:00:0.000"},
        // Seconds that round to 60 carry into the minute, and on into the degree.
        {"just under 45:30", fmtLatitude(45.5 - 1e-8, 0), "N45:30:0.000"},
        {"just under 10 degrees", fmtLatitude(10 - 1e-8, 0), "N10:00:0.000"},
        {"just under 10 degrees south", fmtLatitude(-(10 - 1e-8), 0), "S10:00:0.000"},
        {"just under 180 degrees", fmtLongitude(180 - 1e-9, 0), "E180:00:0.000"},
        {"rounds below 60", fmtLatitude(12 + 59 / 60.0 + 59.9994 / 3600, 0), "N12:59:59.999"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.want) << r.name;

    // In decimal mode the sign replaces the letter and trailing zeros are dropped. A second
    // argument of 1 still forces the compass form.
    setDecimalDegrees(1);
    EXPECT_STREQ(fmtLatitude(48.85841234567, 0), "48.858412");
    EXPECT_STREQ(fmtLongitude(-2.25, 0), "-2.25");
    EXPECT_STREQ(fmtLatitude(48.8584, 1), "N48:51:30.240") << "forced";
    EXPECT_STREQ(fmtLongitude(2.25, 1), "E002:15:0.000") << "forced";
}

TEST_F(AngleText, Readers)
{
    struct Row {
        std::string text;
        double want;
    };
    // The letter may lead or stand between degrees and minutes. N45:30:36 is 45 + 0.5 + 0.01 =
    // 45.51. A letter with degrees alone, as in "N45", reads as 0, while a plain decimal is taken
    // as it is.
    const std::vector<Row> rows = {
        {"N45:30:36", 45.51},
        {"S45:30", -45.5},
        {"45N30", 45.5},
        {"45.25", 45.25},
        {"N45", 0},
        {"w002:15:00", -2.25},
        {"E002:15:00.5", 2.25 + 0.5 / 3600},
        {"12S30:36", -12.51},
        {"", 0},
        {"N48:51:30.240", 48.8584},
    };
    // Floats near 48 lie about 3.8e-6 apart, so single precision alone can be off by 1.9e-6; a
    // tighter tolerance would fail.
    for (const Row& r : rows)
        EXPECT_NEAR(parseLatLon(r.text.c_str()), r.want, 2e-6) << r.text;
    EXPECT_EQ(parseLatLon(nullptr), 0);
    // Minutes join the degrees in single precision.
    EXPECT_EQ(parseLatLon("N45:07"), static_cast<double>(45.0f + 7.0f / 60.0f));

    // Only the first character counts, in either case, so "west" passes and "12N" does not.
    for (const char* t : {"E", "n", "S12", "west"})
        EXPECT_EQ(isCompassLetter(t), 1) << t;
    for (const char* t : {"x", "", "12N"})
        EXPECT_EQ(isCompassLetter(t), 0) << t;
}

TEST_F(AngleText, AnglesAndAltitudes)
{
    const double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(radToDeg360(-pi / 2), 270);
    EXPECT_DOUBLE_EQ(radToDeg360(pi / 2), 90);
    // -3*pi is -540 degrees, and one added turn leaves -180.
    EXPECT_DOUBLE_EQ(radToDeg360(-3 * pi), -180) << "360 is added once";
    EXPECT_DOUBLE_EQ(degToRad2Pi(-90), 1.5 * pi);
    EXPECT_DOUBLE_EQ(degToRad2Pi(90), pi / 2);
    // 6.2831855f is the float nearest to 2*pi and lies just above it, so it already counts as
    // degrees. The -7 row shows that the size matters, not the sign.
    EXPECT_EQ(angleLooksDegrees(6.2831855f), 1);
    EXPECT_EQ(angleLooksDegrees(-7.0f), 1);
    EXPECT_EQ(angleLooksDegrees(6.28f), 0);
    struct Row {
        float alt;
        int feet;
    };
    // Positive whole hundreds look like feet once the fraction is dropped, so 3500.7 passes and
    // 3550 does not. 1e10f is exactly a multiple of 100, whereas 1e12f is stored as 999999995904.
    for (const Row& r : std::vector<Row>{
             {100, 1}, {3500, 1}, {3500.7f, 1}, {3550, 0}, {99, 0}, {0, 0}, {-200, 0}, {1e10f, 1}, {1e12f, 0}})
        EXPECT_EQ(altitudeLooksFeet(r.alt), r.feet) << r.alt;
}

}  // namespace
