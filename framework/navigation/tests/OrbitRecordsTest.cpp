// Orbit records: the model they prepare, the ground track's span, steps and samples, and
// the record in every layout of the database files.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OrbitTestSupport.h"
#include "RNavTestSupport.h"
#include "navigation/OrbitList.h"
#include "navigation/OrbitTLE.h"
#include "navigation/TwoBody.h"
#include "orbit/Geo.h"
#include "orbit/Satellite.h"

using namespace rnavtest;
using namespace orbittest;

namespace {

// Dates count days, so a time in seconds is divided by 86400 before it is added to a date, and a
// sample's dt is multiplied by 86400 to compare it in seconds.
constexpr double kDate = 2459000.5;

// Undoes the flat projection along x, where the full circumference in metres stands for 360
// degrees: x = 10018754.1714 gives 90.
double lonOf(const OrbitTrackPoint& p) { return p.position.x * 360.0 / 40075016.6856; }

}  // namespace

TEST(OrbitRecords, TheDefaultOrbitPreparesItsModelAndTracksOnePeriod)
{
    OrbitRep orbit(nullptr, 3, 4, "Sat");
    // check must come before updateTrack, because it builds the model that the track is sampled
    // from. The failed call still stores its date.
    EXPECT_EQ(orbit.updateTrack(kDate), 0) << "no model before check";
    EXPECT_EQ(orbit.track.count, 0);
    EXPECT_EQ(orbit.trackDate, kDate);
    EXPECT_EQ(orbit.check(), 1);
    ASSERT_NE(orbit.model, nullptr);
    ASSERT_NE(orbit.satellite, nullptr);
    EXPECT_EQ(&orbit.satellite->orbit(), orbit.model) << "the satellite is built on the model";
    EXPECT_NEAR(orbit.period, 28148.55, 0.01);
    // The altitudes are the distances a(1 - e) and a(1 + e) less an Earth radius of 6371 km: 19994
    // - 6371 = 13623 and 20006 - 6371 = 13635.
    EXPECT_NEAR(orbit.perigeeAlt, 20000 * (1 - 0.0003) - 6371, 1e-9);
    EXPECT_NEAR(orbit.apogeeAlt, 20000 * (1 + 0.0003) - 6371, 1e-9);
    // Mean motion is in revolutions per day, here 86400 / 28148.55, or about 3.07.
    EXPECT_DOUBLE_EQ(orbit.meanMotion, 86400 / orbit.period);
    EXPECT_DOUBLE_EQ(orbit.trueAnomaly, orbit.model->trueAnomalyAtEpoch());

    ASSERT_EQ(orbit.updateTrack(kDate), 1);
    // About 112.6 s for this orbit. 250 steps make 251 samples, but the summed dates can round to
    // just past the end and lose the last one, so the count may differ by one.
    const double step = orbit.period / 250;
    const int n = orbit.track.count;
    ASSERT_NEAR(n, 251, 1) << "one period in steps of P / 250, the last sample kept when it is not past the end";
    // The default span starts a third of a period before the track date, at about -9383 s, and
    // ends two thirds after it, at about 18766 s.
    EXPECT_NEAR(orbit.track.items[0]->dt * 86400.0, -orbit.period / 3, 0.05);
    EXPECT_NEAR(orbit.track.items[1]->dt * 86400.0 - orbit.track.items[0]->dt * 86400.0, step, 0.05);
    EXPECT_LE(orbit.track.items[n - 1]->dt * 86400.0, 2 * orbit.period / 3 + 0.05);
    // Each sample: the model's state at its date in single precision, the sub-satellite
    // point in flat metres with the altitude in metres.
    // The sample dates advance by step / 86400 from the first one.
    std::vector<double> dates{kDate - orbit.period / 3 / 86400.0};
    // The dates are summed step by step and not computed as k * step, to repeat the rounding of
    // the code under test. Near 2459000 a double resolves about 40 microseconds, in which the
    // sub-satellite point can move by centimetres, far more than the millimetre tolerances below.
    while (static_cast<int>(dates.size()) < n)
        dates.push_back(dates.back() + step / 86400.0);
    // The first sample, one inside the track and the last one, where the rounding of the summed
    // dates has grown most.
    for (int k : {0, 77, n - 1}) {
        SCOPED_TRACE(k);
        const OrbitTrackPoint& p = *orbit.track.items[k];
        const double date = dates[static_cast<std::size_t>(k)];
        const cEciTime eci = orbit.model->positionAt(date);
        // Index 0 is the x of the position and index 5 the z of the velocity, so position comes
        // before velocity in the six values.
        EXPECT_FLOAT_EQ(p.eci[0], static_cast<float>(eci.position().x));
        EXPECT_FLOAT_EQ(p.eci[5], static_cast<float>(eci.velocity().z));
        const cGeo geo(eci, wgs84Model());
        EXPECT_EQ(p.position.ctype, 0);
        EXPECT_NEAR(p.position.z, geo.altitude() * 1000.0, 1e-3);
        EXPECT_NEAR(p.position.y, geo.latitude() * 57.29577951308232 * 40075016.6856 / 360.0, 1e-3);
        double lon = geo.longitude() * 57.29577951308232;
        // The model's longitude may run past 180 degrees; 200 becomes -160. One subtraction is
        // enough for values up to 360.
        if (lon > 180)
            lon -= 360;
        EXPECT_NEAR(lonOf(p), lon, 1e-9) << "wrapped once into [-180, 180]";
    }
    // The range checks alone would also pass on a track that never needed wrapping, so a negative
    // longitude has to turn up at least once.
    bool west = false;
    for (int i = 0; i < orbit.track.count; ++i) {
        EXPECT_GE(lonOf(*orbit.track.items[i]), -180.0);
        EXPECT_LE(lonOf(*orbit.track.items[i]), 180.0);
        west = west || lonOf(*orbit.track.items[i]) < 0;
    }
    EXPECT_TRUE(west) << "the track crosses into western longitudes";
    // A date of 0 is no date: no track, and it is stored.
    EXPECT_EQ(orbit.updateTrack(0.0), 0);
    EXPECT_EQ(orbit.track.count, 0);
    EXPECT_EQ(orbit.trackDate, 0.0);
    // Both pointers must go together, since the satellite refers to the model it was built on.
    orbit.releaseModel();
    EXPECT_EQ(orbit.model, nullptr);
    EXPECT_EQ(orbit.satellite, nullptr);
}

// The span is spanFactor periods long and spanMode sets where it lies around the track date. With
// factor 1, mode 1 runs from -P/3 to 2P/3, mode 2 from 0 to P, mode 3 from -P to 0 and mode 0 from
// -P/2 to P/2.
TEST(OrbitRecords, SpanModesFactorsAndShortPeriods)
{
    struct Case {
        const char* name;
        double semiMajor;
        int spanFactor, spanMode;
        int points;            // -1: not checked
        double firstS, lastS;  // seconds from the track date, as fractions of P when |x| <= 2
        int answer;
    };
    // Two periods keep the step of P / 250 and so give 2 * 250 + 1 = 501 samples. With factor 0
    // the start and end coincide and one sample remains. A negative factor gives no sample but
    // still answers 1, so success does not promise a track.
    const std::vector<Case> cases = {
        {"mode 1", 20000, 1, 1, 251, -1.0 / 3, 2.0 / 3, 1},
        {"mode 2", 20000, 1, 2, 251, 0, 1, 1},
        {"mode 3", 20000, 1, 3, 251, -1, 0, 1},
        {"mode 0", 20000, 1, 0, 251, -0.5, 0.5, 1},
        {"two periods", 20000, 2, 2, 501, 0, 2, 1},
        {"factor 0: one sample at the date", 20000, 0, 1, 1, 0, 0, 1},
        {"negative factor: empty and success", 20000, -1, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitRep orbit(nullptr, 0, 0, "S");
        orbit.semiMajor = c.semiMajor;
        orbit.spanFactor = static_cast<std::int16_t>(c.spanFactor);
        orbit.spanMode = static_cast<std::int16_t>(c.spanMode);
        // check derives the period from semiMajor, so it has to follow the field changes and
        // precede updateTrack.
        orbit.check();
        EXPECT_EQ(orbit.updateTrack(kDate), c.answer);
        // The last sample falls on the end of the span or just before it.
        const int n = orbit.track.count;
        // Rounding can cost or add a sample only where steps are summed; the cases with one sample
        // and with none must match exactly.
        ASSERT_NEAR(n, c.points, c.points > 1 ? 1 : 0);
        if (n > 0) {
            EXPECT_NEAR(orbit.track.items[0]->dt * 86400.0, c.firstS * orbit.period, 0.1);
            // The last sample may fall one whole step short of the end, so the tolerance is that
            // step plus a little for rounding.
            EXPECT_NEAR(orbit.track.items[n - 1]->dt * 86400.0, c.lastS * orbit.period, orbit.period / 250 + 0.2);
        }
    }
    // Below 250 s a period is sampled every second.
    OrbitRep fast(nullptr, 0, 0, "Fast");
    // With a = 800 km the period is about 225.2 s, and P / 250 would be 0.9 s. The step stays at 1
    // s instead, which gives 225 + 1 samples. The radius lies inside the Earth and the track is
    // still computed; only the period matters here.
    fast.semiMajor = 800;
    fast.eccentricity = 0;
    fast.check();
    ASSERT_LT(fast.period, 250);
    ASSERT_EQ(fast.updateTrack(kDate), 1);
    EXPECT_NEAR(fast.track.count, static_cast<int>(std::floor(fast.period)) + 1, 1);
    EXPECT_NEAR((fast.track.items[1]->dt - fast.track.items[0]->dt) * 86400.0, 1.0, 1e-3);
}

TEST(OrbitRecords, ElementSetRecordsCarryTextAndNoPropagator)
{
    OrbitList list;
    // The list is passed as owner so that the record can reach its quiet flag. The record itself
    // lives on the stack and is never put into the list.
    OrbitTLE tle(&list, 0, 0, "Iss");
    EXPECT_EQ(tle.isTle, 1);
    EXPECT_EQ(tle.kind, 131);
    // check answers 1 although no model comes of it, so its answer does not mean that the record
    // can be tracked; setupModel and updateTrack both answer 0.
    EXPECT_EQ(tle.check(), 1);
    EXPECT_EQ(tle.setupModel(), 0);
    EXPECT_EQ(tle.model, nullptr);
    EXPECT_EQ(tle.updateTrack(kDate), 0);
    EXPECT_EQ(tle.track.count, 0);

    struct Case {
        const char* text;
        const char* stored;
    };
    // setTle trims both ends and keeps the blanks inside. A text that starts with '1' has no name
    // line and gets the record's name in front; one that brings its own name line keeps it, and an
    // empty text stays empty.
    for (const Case& c :
         std::vector<Case>{{" \t1 25544U 98067A\r\n2 25544  51.6\t ", "Iss\r\n1 25544U 98067A\r\n2 25544  51.6"},
                           {"\tISS (ZARYA)\r\n1 25544U\r\n2 25544 ", "ISS (ZARYA)\r\n1 25544U\r\n2 25544"},
                           {"", ""}}) {
        SCOPED_TRACE(c.text);
        tle.setTle(c.text);
        EXPECT_STREQ(tle.tleText, c.stored);
    }
    // A record whose name begins with '1' keeps one name line however often it is set.
    OrbitTLE one(&list, 0, 0, "1");
    one.setTle("1 25544U");
    EXPECT_STREQ(one.tleText, "1\r\n1 25544U");
    // The stored text "1\r\n1 25544U" starts with '1' as well, so the first character alone cannot
    // show that the name line is missing. The temporary string keeps the argument apart from the
    // field that setTle replaces.
    one.setTle(std::string(one.tleText).c_str());
    EXPECT_STREQ(one.tleText, "1\r\n1 25544U");
    // A name read with blanks at either end (a file keeps them) gives its name line
    // without them, once: the stored text set again, as a save read back sets it, stays.
    for (const Case& c :
         std::vector<Case>{{" 1", "1\r\n1 25544U"}, {"\tISS  ", "ISS\r\n1 25544U"}, {"  ", "\r\n1 25544U"}}) {
        SCOPED_TRACE(c.text);
        OrbitTLE blanks(&list, 0, 0, "x");
        // setNameRaw keeps the blanks that the name line must lose. If they were carried into the
        // text, the trim of the second setTle would change what the first one stored.
        blanks.setNameRaw(c.text, 0);
        blanks.setTle("1 25544U");
        EXPECT_STREQ(blanks.tleText, c.stored);
        blanks.setTle(std::string(blanks.tleText).c_str());
        EXPECT_STREQ(blanks.tleText, c.stored);
    }
    tle.setTle("NAME\r\n\r\n1 A\n2 B");
    EXPECT_STREQ(tle.tleLine(1), "NAME");
    EXPECT_STREQ(tle.tleLine(2), "1 A");
    EXPECT_STREQ(tle.tleLine(3), "2 B");
    EXPECT_STREQ(tle.tleLine(0), "");
    EXPECT_STREQ(tle.tleLine(4), "");

    // A satellite attached from outside (here on a two-body model below the surface)
    // decays: the computation stops with the text, which the list's quiet flag silences.
    for (int quiet : {0, 1}) {
        SCOPED_TRACE(quiet);
        list.quiet = static_cast<std::int16_t>(quiet);
        OrbitTLE low(&list, 0, 0, "Low");
        // The model comes first and gets its elements before the satellite is built on it. Its
        // radius of 6200 km is less than the Earth's. Both objects are handed to the record and
        // are not deleted here.
        low.model = new cTwoBody(wgs84Model(), "Low");
        low.model->setElements(6200, 0, 0, 0, 0, 0);
        low.satellite = new cSatellite(low.model, wgs84Model(), nullptr);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(low.updateTrack(kDate), 0);
        // The capture ends before the expectations run, so that a failure message reaches the real
        // output, and before the next pass starts a new one, since only one capture can be active
        // at a time.
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, quiet ? "" : "<Low> Satellite has decayed.\nIt is no longer in orbit.\n");
        EXPECT_EQ(low.track.count, 0);
    }
}

// A clone is a record outside any list: it gets the id -1 and not the source's 12. Without a model
// it keeps the copied track but needs its own check before it can compute another.
TEST(OrbitRecords, CopiesTakeFieldsAndTrackButNoModel)
{
    OrbitRep source(nullptr, 5, 6, "Src");
    source.check();
    source.updateTrack(kDate);
    source.option1 = 3;
    source.id = 12;
    std::unique_ptr<OrbitRep> copy(static_cast<OrbitRep*>(source.clone()));
    EXPECT_STREQ(copy->name, "Src");
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->option1, 3);
    EXPECT_EQ(copy->x, 5);
    EXPECT_DOUBLE_EQ(copy->period, source.period);
    EXPECT_EQ(copy->model, nullptr);
    EXPECT_EQ(copy->satellite, nullptr);
    ASSERT_EQ(copy->track.count, source.track.count);
    // The points are copied one by one and not shared, so that each record can free its own track.
    EXPECT_NE(copy->track.items[0], source.track.items[0]);
    EXPECT_EQ(copy->track.items[3]->dt, source.track.items[3]->dt);

    OrbitTLE tle(nullptr, 0, 0, "T");
    tle.setTle("T\r\n1 x\r\n2 y");
    std::unique_ptr<OrbitTLE> tleCopy(static_cast<OrbitTLE*>(tle.clone()));
    EXPECT_STREQ(tleCopy->tleText, tle.tleText);
    // Equal text at another address: the copy has its own buffer, and setting the text of one
    // record leaves the other as it was.
    EXPECT_NE(tleCopy->tleText, tle.tleText);
    EXPECT_EQ(tleCopy->isTle, 1);

    // Selection on the diagram: strictly inside the rectangle.
    EXPECT_EQ(source.selectInRect(0, 0, 10, 10), 1);
    EXPECT_EQ(source.getSelected(131), &source);
    EXPECT_EQ(source.getSelected(1112), &source);
    EXPECT_EQ(source.getSelected(119), nullptr);
    // The record sits at (5, 6), so a left edge at x = 5 touches it without enclosing it. A miss
    // also takes back the earlier selection.
    EXPECT_EQ(source.selectInRect(5, 0, 10, 10), 0);
    EXPECT_EQ(source.getSelected(131), nullptr);
}

// Each text is put together from the base part, two lines common to all versions and the lines
// that vary. The values differ from one another, so a field read from the wrong column shows up in
// the expectations.
TEST(OrbitRecords, EveryLayoutOfTheFilesReads)
{
    const std::string line1 = "1\t2\t3\t40\t50\n";
    const std::string line2 = "204.5\t1.5\t2.5\t0.125\t28.25\t9000.5\n";
    struct Case {
        int version;
        bool tle;
        std::string after;  // the lines after line 2 (for the older element sets, after the base)
        double meanMotion, trueAnomaly, epoch;
    };
    // The oldest layout has the options and elements on one line and no mean motion. Later ones
    // split them in two, with the mean motion 3.25 second on the elements line.
    const std::string old3 = "4\t0\t18.5\t21000.5\t20999.5\t288.5\n";
    const std::string line3 = "4\t0\t0.000000\n";
    const std::string line4 = "18.5\t3.25\t21000.5\t20999.5\t288.5\n";
    // The epoch line is there from 433 to 435, absent at 450 and back at 687 with the true anomaly
    // before it, so a simple "from version 433 on" would misread 450. Without that line the epoch
    // stays at the default 2451545.0 and the true anomaly at 0.
    const std::vector<Case> cases = {
        {420, false, old3, 0, 0, 2451545.0},
        {421, false, "4\t0\n" + line4, 3.25, 0, 2451545.0},
        {422, false, line3 + line4, 3.25, 0, 2451545.0},
        {432, false, line3 + line4, 3.25, 0, 2451545.0},
        {433, false, line3 + line4 + "2455000.5\n", 3.25, 0, 2455000.5},
        {434, false, line3 + line4 + "2455000.5\n", 3.25, 0, 2455000.5},
        {435, false, line3 + line4 + "2455000.5\n", 3.25, 0, 2455000.5},
        {450, false, line3 + line4, 3.25, 0, 2451545.0},
        {687, false, line3 + line4 + "0.75\t2455000.5\n", 3.25, 0.75, 2455000.5},
        {420, true, old3 + "ISS\n", 0, 0, 2451545.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string text = basePart("Sat", 7, c.version) + line1 + line2 + c.after;
        std::unique_ptr<OrbitRep> orbit(c.tle ? new OrbitTLE(nullptr, 0, 0, nullptr)
                                              : new OrbitRep(nullptr, 0, 0, nullptr));
        FILE* f = memoryStream(text);
        ASSERT_EQ(orbit->readRecord(f, c.version), 1);
        // In a section the next record starts right behind this one, so reading a line too few or
        // too many would shift everything that follows.
        EXPECT_EQ(std::fgetc(f), EOF) << "the record ends where its last line ends";
        std::fclose(f);
        EXPECT_STREQ(orbit->name, "Sat");
        EXPECT_EQ(orbit->id, 7);
        EXPECT_EQ(orbit->visible, 1);
        EXPECT_EQ(orbit->spanMode, 3);
        EXPECT_EQ(orbit->y, 50);
        EXPECT_DOUBLE_EQ(orbit->period, 9000.5);
        EXPECT_DOUBLE_EQ(orbit->eccentricity, 0.125);
        EXPECT_EQ(orbit->option1, 4);
        EXPECT_DOUBLE_EQ(orbit->meanAnomaly, 18.5);
        EXPECT_DOUBLE_EQ(orbit->semiMinor, 20999.5);
        EXPECT_DOUBLE_EQ(orbit->argPerigee, 288.5);
        EXPECT_DOUBLE_EQ(orbit->meanMotion, c.meanMotion);
        EXPECT_DOUBLE_EQ(orbit->trueAnomaly, c.trueAnomaly);
        EXPECT_DOUBLE_EQ(orbit->epoch, c.epoch);
        if (c.tle) {
            EXPECT_STREQ(static_cast<OrbitTLE*>(orbit.get())->tleText, "ISS");
        }
        // Without its last line the record answers 0.
        const std::string cut = text.substr(0, text.rfind('\n', text.size() - 2) + 1);
        f = memoryStream(cut);
        EXPECT_EQ(orbit->readRecord(f, c.version), 0);
        std::fclose(f);
    }

    // The older element-set layouts: the text before the elements.
    struct Old {
        int version;
        std::string text;
        int spanMode;
        bool elements;
    };
    // Version 399 has two counted lists before the options, one coordinate and then two rows of
    // three numbers, closed by a 0. The reader has to get past them to find x = 40 on the next
    // line.
    const std::string lists =
        "1\n" + writeToString([](FILE* f) { WCoord(1, 2, 3, 0).write(f); }) + "2\n1.0\t2.0\t3.0\n4.0\t5.0\t6.0\n0\n";
    // The two oldest layouts have neither a span mode nor an elements line, so the defaults show
    // through: mode 1 and a mean anomaly of 18.17. From 418 the file supplies 3 and 18.5.
    const std::vector<Old> old = {
        {399, basePart("Old", 8, 399) + lists + "1\t40\t50\nOLD@SAT\n" + line2, 1, false},
        {404, basePart("Old", 8, 404) + "1\t40\t50\n1@X\n" + line2, 1, false},
        {418, basePart("Old", 8, 418) + line1 + "1@X\n" + line2 + old3, 3, true},
    };
    for (const Old& c : old) {
        SCOPED_TRACE(c.version);
        OrbitTLE tle(nullptr, 0, 0, nullptr);
        FILE* f = memoryStream(c.text);
        ASSERT_EQ(tle.readRecord(f, c.version), 1);
        EXPECT_EQ(std::fgetc(f), EOF);
        std::fclose(f);
        EXPECT_STREQ(tle.name, "Old");
        EXPECT_EQ(tle.x, 40);
        EXPECT_EQ(tle.spanMode, c.spanMode);
        EXPECT_DOUBLE_EQ(tle.period, 9000.5);
        EXPECT_DOUBLE_EQ(tle.meanAnomaly, c.elements ? 18.5 : 18.17);
        // An '@' in the file stands for a blank. "OLD@SAT" becomes "OLD SAT" and serves as the
        // name line, while "1@X" becomes "1 X" and gets the record's name "Old" and a line break
        // in front.
        EXPECT_EQ(std::string(tle.tleText).substr(0, 4), c.version == 399 ? "OLD " : "Old\r");
    }
}

TEST(OrbitRecords, TheCurrentLayoutWritesBackByteForByte)
{
    OrbitList list;
    OrbitRep* rep = list.create(10, 20, 0, "Rep");
    // check fills the derived fields, so the round trip also covers computed values with many
    // digits and not just the defaults.
    rep->check();
    OrbitRep* tle = list.create(30, 40, 1, "Tle");
    static_cast<OrbitTLE*>(tle)->setTle("1 25544U\r\n2 25544");
    const std::string first = writeToString([&](FILE* f) { list.write(f); });
    OrbitList back;
    FILE* f = memoryStream(first);
    ASSERT_EQ(back.read(f, 687), 1);
    std::fclose(f);
    EXPECT_EQ(writeToString([&](FILE* out) { back.write(out); }), first);
    // The names sort "Rep" before "Tle", so the element set is at index 1 in both lists.
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(1)->isTle, 1);
    EXPECT_NE(dynamic_cast<OrbitTLE*>(back.at(1)), nullptr);
    EXPECT_STREQ(static_cast<OrbitTLE*>(back.at(1))->tleText, "Tle\r\n1 25544U\r\n2 25544");
    // A plain OrbitList leaves its records alone when it goes, so both lists have to be emptied by
    // hand.
    back.deleteAll();
    list.deleteAll();
}
