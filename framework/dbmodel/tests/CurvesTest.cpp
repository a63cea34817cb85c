/*
 * Checks curve sets and the list that owns them: writing and reading across versions, editing
 * curves and points, and deep copies. Most sets are built in memory or from literal text, sent
 * through write and read, and compared by field or by the full text. Order matters throughout:
 * readers keep the order of the file, while check, addNew and addPoint sort. Comparisons against
 * written text must therefore come before a call that sorts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LegacyNodeText.h"
#include "TestRecords.h"
#include "dbmodel/CurvesRep.h"
#include "dbmodel/RecordWord.h"

using namespace dbtest;

namespace {
// Fills the point list directly instead of through addPoint, so x and y are exact and no sorting
// takes place. px just counts 0, 1, 2 and py is y cut to a whole number. The curve is allocated
// here and handed on; the tests give it straight to addCurve.
Curve* curveOf(float value, std::vector<std::pair<float, float>> xy)
{
    auto* curve = new Curve(value);
    int px = 0;
    for (auto [x, y] : xy) {
        auto* p = new CurvePoint;
        p->x = x;
        p->y = y;
        p->px = px++;
        p->py = static_cast<int>(y);
        curve->points.add(p);
    }
    return curve;
}

// Reads one set from text as a file of the given version. The stream is closed before returning,
// so the set can't depend on it afterwards.
std::unique_ptr<CurvesRep> readSet(const std::string& text, int version)
{
    auto set = std::make_unique<CurvesRep>(0, 0, "");
    FILE* in = streamOf(text);
    set->read(in, version);
    fclose(in);
    return set;
}

// Curve values in list order, which makes a change of order visible in one comparison.
std::vector<float> values(const CurvesRep& set)
{
    std::vector<float> out;
    for (int i = 0; i < set.curves.count; ++i)
        out.push_back(set.curves.items[i]->value);
    return out;
}
}  // namespace

TEST(Curves, SetRoundTripsKeepingFileOrderUntilCheck)
{
    IdCounter counter;
    CurvesRep set(10, 20, "Lift");
    // 5 is added before 1 on purpose: the unsorted order shows that neither adding, writing nor
    // reading sorts.
    set.addCurve(curveOf(5.0f, {{0, 0}, {10, 100}}));
    set.addCurve(curveOf(1.0f, {}));
    set.curves.items[1]->option = 3;
    strcpy(set.axisX.label, "speed m/s");
    set.axisZ.min = 1;
    set.axisZ.max = 5;
    set.axisZ.step = 2;
    set.mode = 4;
    set.outOfRange = 2;
    set.outOfRangeValue = -1.5f;
    const std::string text = writeToString([&](FILE* f) { set.write(f); });
    // A curve without points: its count and its value line.
    EXPECT_NE(text.find("\n0\n1.000000\t3\n"), std::string::npos);
    EXPECT_NE(text.find("\n4\t2\t-1.500000\n"), std::string::npos);

    auto back = readSet(text + "tail\n", kDbFormatVersion);
    EXPECT_EQ(values(*back), (std::vector<float>{5, 1}));
    // Has to run before check, which reorders the curves and would change the text.
    EXPECT_EQ(writeToString([&](FILE* f) { back->write(f); }), text);
    EXPECT_STREQ(back->axisX.label, "speed m/s");
    // The file holds no owner, so reading must point the curve at its new set.
    EXPECT_EQ(back->curves.items[0]->owner, back.get());
    // check sorts by value, 5 and 1 becoming 1 and 5, and sets status to -1.
    EXPECT_EQ(back->check(), 1);
    EXPECT_EQ(back->status, -1);
    EXPECT_EQ(values(*back), (std::vector<float>{1, 5}));

    FILE* in = streamOf(text + "tail\n");
    CurvesRep again(0, 0, "");
    again.read(in, kDbFormatVersion);
    EXPECT_EQ(readRecordWord(in), "tail");  // the reader stops at the end of the set
    fclose(in);
}

TEST(Curves, ParameterStepOfOldSets)
{
    struct Case {
        const char* name;
        int version;
        float step;
    };
    // 212 and 213 stand on both sides of the change: up to 212 the step in the file is ignored and
    // 10 used, from 213 the 2.5 is kept.
    const std::vector<Case> cases = {{"v200 forced to 10", 200, 10.0f},
                                     {"v212 forced to 10", 212, 10.0f},
                                     {"v213 keeps its own", 213, 2.5f},
                                     {"v687 keeps its own", 687, 2.5f}};
    for (const Case& c : cases) {
        // One curve with one point (3, 4) at editor place (7, 8), then the curve's value 2 and
        // option 0. The three axes and the range line follow.
        std::string text = legacyNodeText(c.version, "Old", 42) + "1\n1\n3.0\t4.0\t7\t8\n2.0\t0\n";
        text += "0.0\t100.0\t10.0\nx\n0.0\t100.0\t10.0\ny\n0.0\t9.0\t2.5\nz\n0\t1\t0.0\n";
        auto set = readSet(text, c.version);
        EXPECT_FLOAT_EQ(set->axisZ.step, c.step) << c.name;
        // Only the step is forced; the maximum 9 from the same line stays in old versions too.
        EXPECT_FLOAT_EQ(set->axisZ.max, 9.0f) << c.name;
        EXPECT_EQ(set->outOfRange, 1) << c.name;
        ASSERT_EQ(set->curves.count, 1) << c.name;
        EXPECT_EQ(set->curves.items[0]->points.items[0]->px, 7) << c.name;
    }
}

TEST(Curves, CurveEditsCompareExactlyAndSortStably)
{
    CurvesRep set(0, 0, "S");
    EXPECT_EQ(set.addCurve(2.5f), 1);
    EXPECT_EQ(set.addCurve(2.5f), 0);
    EXPECT_EQ(set.curves.count, 1);
    // The next float above 2.5 is already another curve. A tolerance in the comparison would merge
    // the two, and the add below would return 0.
    EXPECT_EQ(set.findCurve(std::nextafter(2.5f, 3.0f)), nullptr);
    EXPECT_EQ(set.addCurve(std::nextafter(2.5f, 3.0f)), 1);
    EXPECT_EQ(set.removeCurve(7.0f), 0);
    EXPECT_EQ(set.removeCurve(2.5f), 1);
    EXPECT_EQ(set.curves.count, 1);
    EXPECT_EQ(set.curves.items[0]->modified, 1);
    EXPECT_EQ(set.removeSelectedCurve(), 0);

    Curve curve;
    // Without points the search leaves its start values, a minimum above the maximum. The average
    // is 0, so no division by the point count may happen.
    EXPECT_FLOAT_EQ(curve.minimumY(), 1e9f);
    EXPECT_FLOAT_EQ(curve.maximumY(), -1e9f);
    EXPECT_FLOAT_EQ(curve.averageY(), 0.0f);
    // The editor's place is kept; equal places keep the order they came in.
    curve.addPoint(30, 1);
    curve.addPoint(10, 2);
    curve.addPoint(30, 3);
    curve.addPoint(20, 4);
    std::vector<std::pair<int, int>> at;
    for (int i = 0; i < curve.points.count; ++i)
        at.emplace_back(curve.points.items[i]->px, curve.points.items[i]->py);
    // Places 30, 10, 30, 20 come out as 10, 20, 30, 30. Of the two at 30, the one with py 1 came
    // first and stays first.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{10, 2}, {20, 4}, {30, 1}, {30, 3}}));
    EXPECT_EQ(curve.points.items[0]->shown, 1);

    // Without a selected curve, a point only makes the first curve.
    CurvesRep empty(0, 0, "E");
    empty.addPoint(5, 5);
    ASSERT_EQ(empty.curves.count, 1);
    EXPECT_EQ(empty.curves.items[0]->points.count, 0);
}

TEST(Curves, ClonesAndListsOwnTheirCopies)
{
    IdCounter counter;
    CurvesList list;
    TestObj graph(41, "G");
    CurvesRep* b = list.addNew(&graph, 0, 0, "Beta");
    CurvesRep* a = list.addNew(&graph, 0, 0, "Alpha");
    // Alpha was added second but stands first: addNew keeps the list sorted by name.
    EXPECT_EQ(list.sets.items[0], a);
    EXPECT_EQ(b->inGraph(), 1);
    EXPECT_NE(a->id, -1);
    a->addCurve(curveOf(1.0f, {{1, 2}}));

    // The clone belongs to the caller. It has id -1 until it gets one of its own, and its curves
    // are new objects that name the clone as owner.
    std::unique_ptr<CurvesRep> copy(static_cast<CurvesRep*>(a->clone()));
    EXPECT_EQ(copy->id, -1);
    ASSERT_EQ(copy->curves.count, 1);
    EXPECT_NE(copy->curves.items[0], a->curves.items[0]);
    EXPECT_EQ(copy->curves.items[0]->owner, copy.get());

    CurvesList dest;
    list.copyTo(dest);
    // Destroys the source sets, so a and b dangle from here on. What dest still holds proves that
    // copyTo copied down to the points.
    list.deleteAll();
    ASSERT_EQ(dest.sets.count, 2);
    auto* kept = static_cast<CurvesRep*>(dest.find("Alpha"));
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->curves.items[0]->points.items[0]->y, 2.0f);

    // No match gives null, not an empty array, so callers must test before using the count. The
    // array from a match is theirs to free.
    EXPECT_EQ(dest.getAll(41), nullptr);
    std::unique_ptr<KArray<BaseObj>> all(dest.getAll(42));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count, 2);
    // A name already taken is refused with 0 and nothing is renamed; the next call still finds
    // Alpha.
    EXPECT_EQ(dest.rename("Alpha", "Beta"), 0);
    EXPECT_EQ(dest.rename("Alpha", "Gamma"), 1);
    EXPECT_EQ(dest.countName("Gamma"), 1);

    // The list reader keeps file order.
    const std::string text = writeToString([&](FILE* f) {
        fprintf(f, "2\n");
        CurvesRep z(0, 0, "Zed");
        z.write(f);
        CurvesRep y(0, 0, "Aa");
        y.write(f);
    });
    CurvesList read;
    FILE* in = streamOf(text);
    read.read(in, kDbFormatVersion);
    fclose(in);
    ASSERT_EQ(read.sets.count, 2);
    EXPECT_STREQ(read.sets.items[0]->name, "Zed");
}
