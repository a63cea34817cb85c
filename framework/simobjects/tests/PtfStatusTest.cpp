/*
 * Checks the state a platform carries: health and damage level, opposing forces, reading user data
 * with its defaults, the report that writes it back, and the choice of map symbol. The tests work
 * on bare PtfStatus values without an entity, going through a UsrInterface where text is read. The
 * last one checks the geometry of PtfBody.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MotionFixture.h"
#include "simobjects/PtfStatus.h"

namespace {

TEST(PtfStatus, DamageArithmetic)
{
    PtfStatus s;
    // A shield of 50 lets half of the hit through, 15.5 of 31, so 100 falls to 84.5 and is held as
    // 84, still level 0.
    s.shield = 50;
    s.hit(31);
    EXPECT_EQ(s.health, 84);
    EXPECT_EQ(s.damage, 0);

    PtfStatus t;
    t.health = 30;
    // The level follows the remaining health: 30 - 10 = 20 is level 2, 20 - 16 = 4 is level 3, and
    // a further 50 stops at 0 instead of going negative.
    t.applyDamage(10, false);
    EXPECT_EQ(t.health, 20);
    EXPECT_EQ(t.damage, 2);
    t.applyDamage(16, false);
    EXPECT_EQ(t.health, 4);
    EXPECT_EQ(t.damage, 3);
    t.applyDamage(50, false);
    EXPECT_EQ(t.health, 0);
}

TEST(PtfStatus, RandomHealthBands)
{
    struct Band {
        int level, lo, hi;
    };
    // The bands leave gaps, such as 25 to 29, so a drawn health never lies on the edge between two
    // levels. Health is random, hence 200 draws for each level.
    for (const Band& b : {Band{0, 65, 100}, Band{1, 30, 59}, Band{2, 10, 24}, Band{3, 0, 4}})
        for (int i = 0; i < 200; ++i) {
            PtfStatus s;
            s.setDamage(b.level, -1);
            EXPECT_EQ(s.damage, b.level);
            EXPECT_GE(s.health, b.lo);
            EXPECT_LE(s.health, b.hi);
        }
    PtfStatus s;
    // A health given explicitly is taken as it is, even though 50 lies outside the 10 to 24 drawn
    // for level 2; -1 asks for a draw.
    s.setDamage(2, 50);
    EXPECT_EQ(s.health, 50);
    EXPECT_EQ(s.damage, 2);
}

TEST(PtfStatus, Opponents)
{
    struct Row {
        int a, b, opp;
    };
    // Only forces 0 and 1 oppose each other, in either order; force 2 is nobody's opponent.
    for (const Row& r : {Row{0, 1, 1}, Row{1, 0, 1}, Row{1, 2, 0}, Row{0, 0, 0}, Row{2, 2, 0}}) {
        PtfStatus a, b;
        a.force = r.a;
        b.force = r.b;
        EXPECT_EQ(a.isOpponentStatus(&b), r.opp) << r.a << " vs " << r.b;
    }
    PtfStatus a;
    EXPECT_EQ(a.isOpponentStatus(nullptr), 0);
}

TEST(PtfStatus, UserDataDefaultsAndIff)
{
    PtfStatus s;
    s.type = 9;
    s.lid = 5;
    s.shield = 40;
    s.ghost = 1;
    s.health = 77;
    // Only the category is given, so the other fields fall back to 0 rather than keeping their old
    // values. Health is the exception and stays at 77.
    std::unique_ptr<UsrInterface> ui(makeInterface("PtfStatus", {{"categ", "Air"}}));
    s.setUserData(ui.get());
    EXPECT_EQ(s.category, 1);
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.damage, 0);
    EXPECT_EQ(s.force, 0);
    EXPECT_EQ(s.lid, 0);
    EXPECT_EQ(s.shield, 0);
    EXPECT_EQ(s.ghost, 0);
    EXPECT_EQ(s.health, 77);

    std::unique_ptr<UsrInterface> foe(
        makeInterface("PtfStatus", {{"force", "Blue"}, {"iff", "Foe"}, {"shield", "250"}}));
    s.setUserData(foe.get());
    EXPECT_EQ(s.force, 1);
    // A shield above the range is cut to 100.
    EXPECT_EQ(s.shield, 100);
}

TEST(PtfStatus, ParsersAndRoundTrip)
{
    EXPECT_EQ(PtfStatus::parseType("Land"), 7);
    EXPECT_EQ(PtfStatus::parseType("Frigate"), 27);
    EXPECT_EQ(PtfStatus::parseType("tank"), 9);
    EXPECT_EQ(PtfStatus::parseCategory("Sub-Surface"), 3);
    EXPECT_EQ(PtfStatus::parseForce("Neutral"), 2);
    EXPECT_EQ(PtfStatus::parseDamage("Not Damaged"), 0);
    EXPECT_STREQ(PtfStatus::typeName(30), "--err type--");

    PtfStatus a;
    a.category = 2;
    a.type = 27;
    std::snprintf(a.subtype, sizeof a.subtype, "%s", "F-71");
    a.damage = 2;
    a.force = 1;
    a.lid = 12;
    a.shield = 30;
    a.ghost = 1;
    // Must exist before sendReport, whose output it collects. The numbers set above are non-zero,
    // so a field lost on the way would come back as its default 0 and be noticed.
    ReportCapture q;
    a.sendReport(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    PtfStatus b;
    b.setUserData(&back);
    EXPECT_EQ(b.category, 2);
    EXPECT_EQ(b.type, 27);
    EXPECT_STREQ(b.subtype, "F-71");
    EXPECT_EQ(b.damage, 2);
    EXPECT_EQ(b.force, 1);
    EXPECT_EQ(b.lid, 12);
    EXPECT_EQ(b.shield, 30);
    EXPECT_EQ(b.ghost, 1);
}

TEST(PtfStatus, SymbolNames)
{
    struct Row {
        int categ, type, force;
        const char* name;
    };
    // The name joins the kind of unit with the side: 0 Friend, 1 Hostile, 2 Neutral. The civilian
    // row ends in Friend although its force is 2. A category and type pair without a symbol gives
    // null.
    for (const Row& r : {Row{0, 9, 1, "Artillery_Hostile"}, Row{5, 16, 2, "Civilian_Male_Friend"},
                         Row{0, 7, 0, "Infantry_Friend"}, Row{2, 15, 2, "LandingShip_Neutral"},
                         Row{6, 20, 1, "Radar_Hostile"}, Row{6, 13, 1, nullptr}, Row{9, 21, 0, nullptr}}) {
        PtfStatus s;
        s.category = r.categ;
        s.type = r.type;
        s.force = r.force;
        const char* n = s.symbolName();
        if (r.name)
            EXPECT_STREQ(n, r.name);
        else
            EXPECT_EQ(n, nullptr);
    }
}

TEST(PtfBody, TurnRadiusAndSize)
{
    PtfBody b;
    EXPECT_NEAR(b.turnRadius(), 5.657, 1e-3);
    b.setRearAxle(3, 17);
    // The distance is given as positive and stored as negative.
    EXPECT_EQ(b.rearAxle, -3);
    b.width = 2;
    b.length = 4.5;
    b.height = 1.5;
    // The size is the largest of the three dimensions, here the length.
    EXPECT_EQ(b.size(), 4.5f);
}

}  // namespace
