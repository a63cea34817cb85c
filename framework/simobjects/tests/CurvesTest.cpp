/*
 * Exercises curve look-up on hand-built data, first along one curve by x, then across a family of
 * curves by a second coordinate. Each test fills a CurvesRep through curveOf, and an Ov_Curves
 * whose definition points at it answers the queries. The minimum, maximum and mean checks come
 * after a notify call, while the plain look-ups also work without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbmodel/CurvesRep.h"
#include "simobjects/Ov_Curves.h"

namespace {
// The curve and its points come from new; callers hand the result straight to addCurve and delete
// nothing themselves.
Curve* curveOf(float value, std::vector<std::pair<float, float>> xy)
{
    auto* curve = new Curve(value);
    for (auto [x, y] : xy) {
        auto* p = new CurvePoint;
        p->x = x;
        p->y = y;
        curve->points.add(p);
    }
    return curve;
}

struct Family {
    // Declared before curves, so it is destroyed after the object whose definition points at it.
    CurvesRep set{0, 0, "Set"};
    Ov_Curves curves{7};
    Family() { curves.definition = &set; }
};
}  // namespace

TEST(Curves, LookUpAlongOneCurve)
{
    struct Case {
        const char* name;
        int rule;
        float x;
        float y;
    };
    // Rule 0 extends the nearest segment: at x = 30 the last slope is (150 - 100) / 10 = 5, giving
    // 150 + 10 * 5 = 200. Rule 1 holds the end point's y and rule 2 answers outOfRangeValue, which
    // applies even at x = 0 and x = 20 exactly.
    const std::vector<Case> cases = {
        {"inside", 0, 5, 50},
        {"inner point exactly", 0, 10, 100},
        {"above, line", 0, 30, 200},
        {"above, end point", 1, 30, 150},
        {"above, value", 2, 30, -7},
        {"below, line", 0, -5, -50},
        {"below, end point", 1, -5, 0},
        {"below, value", 2, -5, -7},
        {"at the first point counts as outside", 2, 0, -7},
        {"at the last point counts as outside", 2, 20, -7},
        {"at the last point, end point", 1, 20, 150},
    };
    for (const Case& c : cases) {
        Family f;
        f.set.addCurve(curveOf(0, {{0, 0}, {10, 100}, {20, 150}}));
        f.set.outOfRange = c.rule;
        f.set.outOfRangeValue = -7;
        EXPECT_FLOAT_EQ(f.curves.curveValueAt(f.set.curves.items[0], c.x), c.y) << c.name;
    }
    // The two-point curve: above and below on the line through both points.
    Family two;
    two.set.addCurve(curveOf(0, {{0, 0}, {10, 100}}));
    EXPECT_FLOAT_EQ(two.curves.curveValueAt(two.set.curves.items[0], 5), 50);
    EXPECT_FLOAT_EQ(two.curves.curveValueAt(two.set.curves.items[0], 20), 200);
    EXPECT_FLOAT_EQ(two.curves.curveValueAt(two.set.curves.items[0], -5), -50);
    two.set.outOfRange = 1;
    EXPECT_FLOAT_EQ(two.curves.curveValueAt(two.set.curves.items[0], 20), 100);

    // Many points: every inner point answers its own y.
    Family many;
    std::vector<std::pair<float, float>> xy;
    // Squares as x make the gaps uneven (1, 3, 5 and so on), so a search that assumed equal
    // spacing would fail.
    for (int i = 0; i < 9; ++i)
        xy.emplace_back(static_cast<float>(i * i), static_cast<float>(3 * i + 1));
    many.set.addCurve(curveOf(0, xy));
    for (int i = 1; i < 8; ++i)
        EXPECT_FLOAT_EQ(many.curves.curveValueAt(many.set.curves.items[0], static_cast<float>(i * i)),
                        static_cast<float>(3 * i + 1))
            << i;
}

TEST(Curves, ShortAndDegenerateCurvesDivideByNothing)
{
    Family f;
    f.set.addCurve(curveOf(0, {}));
    f.set.addCurve(curveOf(1, {{4, 9}}));
    // Both points share x = 3, so a slope would divide by a width of 0.
    f.set.addCurve(curveOf(2, {{3, 5}, {3, 8}}));
    f.curves.notify(111, nullptr);
    EXPECT_FLOAT_EQ(f.curves.curveValueAt(f.set.curves.items[0], 1), 0);
    EXPECT_FLOAT_EQ(f.set.curves.items[0]->meanY, 0);
    EXPECT_FLOAT_EQ(f.curves.curveValueAt(f.set.curves.items[1], -100), 9);
    EXPECT_FLOAT_EQ(f.curves.curveValueAt(f.set.curves.items[2], 10), 5);  // lower point's y
    EXPECT_FLOAT_EQ(f.curves.curveValueAt(nullptr, 1), 0);

    Family same;
    same.set.addCurve(curveOf(2, {{0, 10}, {1, 10}}));
    same.set.addCurve(curveOf(2, {{0, 30}, {1, 30}}));
    same.set.addCurve(curveOf(3, {{0, 50}, {1, 50}}));
    // Two curves have the value 2; the later one is the lower neighbour, so the result is 30 + 0.5
    // * (50 - 30) = 40.
    EXPECT_FLOAT_EQ(same.curves.valueAt(0.5f, 2.5f), 40);
    Family none;
    EXPECT_FLOAT_EQ(none.curves.valueAt(1, 1), 0);
    EXPECT_FLOAT_EQ(none.curves.minAt(1), 0);
}

TEST(Curves, AcrossTheFamilyAndItsStatistics)
{
    Family f;
    f.set.addCurve(curveOf(1, {{0, 10}, {10, 10}, {20, 4}}));
    f.set.addCurve(curveOf(3, {{0, 30}, {10, 30}, {20, 60}}));
    f.curves.notify(kNotifyEnter, nullptr);
    EXPECT_FLOAT_EQ(f.set.curves.items[0]->minY, 4);
    EXPECT_FLOAT_EQ(f.set.curves.items[0]->maxY, 10);
    EXPECT_FLOAT_EQ(f.set.curves.items[1]->meanY, 40);
    EXPECT_FLOAT_EQ(f.curves.valueAt(5, 2), 20);
    EXPECT_FLOAT_EQ(f.curves.valueAt(5, 5), 30);  // never extrapolated
    EXPECT_FLOAT_EQ(f.curves.valueAt(5, -1), 10);
    EXPECT_FLOAT_EQ(f.curves.minAt(0), 4);
    // Interpolates the curves' own minima: halfway between 4 and 30 is 17.
    EXPECT_FLOAT_EQ(f.curves.minAt(2), 17);
    EXPECT_FLOAT_EQ(f.curves.maxAt(9), 60);
    EXPECT_FLOAT_EQ(f.curves.meanAt(2), (8 + 40) / 2.0f);
    EXPECT_EQ(f.curves.getDef(), &f.set);
    EXPECT_EQ(f.curves.type, 42);
}
