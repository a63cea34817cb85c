/*
 * Drives a fact store against a simulated clock held in the run context, checking how facts are
 * added, refreshed, aged, expired, set by type, removed and printed. Facts take their time stamp
 * from that clock when they are constructed, so a test moves the clock first, then builds or
 * asserts the fact, then moves the clock again to look at the effect. The fixture resets the
 * shared run context before and after a test so that no simulated time leaks into the next one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/RunContext.h"

namespace {

struct FactBaseTest : ::testing::Test {
    void SetUp() override { resetRunContext(); }
    void TearDown() override { resetRunContext(); }
    static void at(double seconds) { runContext().simTime = seconds; }
    // A fact stamped at a time.
    static Ov_Fact* factAt(const char* text, int validity, double stamp)
    {
        // The clock has to be set before the constructor runs, because the stamp is not passed in.
        // It stays there afterwards, so callers that care about "now" must call at() again.
        at(stamp);
        return new Ov_Fact(text, validity, nullptr);
    }
    static std::string dump(const Ov_FactBase& base)
    {
        // Printing goes to a FILE, so the text takes a detour through a temporary file; without
        // the rewind the read would start at the end and give an empty string.
        FILE* f = std::tmpfile();
        base.print(f);
        std::rewind(f);
        std::string text;
        char buf[256];
        while (std::fgets(buf, sizeof buf, f))
            text += buf;
        std::fclose(f);
        return text;
    }
    Ov_FactBase base;
};

// Age is the elapsed time truncated to whole seconds, plus one, and at least 1 for a stored fact.
// At 12.5 the elapsed 2.5 s truncates to 2 and gives 3; at 7.0 the elapsed -3 s would give -2 but
// 1 is answered. That leaves 0 free to mean "no such fact", also for a null name.
TEST_F(FactBaseTest, AgeCountsWholeSecondsFromOneAndAStoredFactIsNeverAbsent)
{
    base.assertFact(factAt("Seen", 0, 10.0));
    struct Row {
        const char* label;
        double now;
        int age;
    } rows[] = {
        {"the stamping second", 10.0, 1}, {"late in that second", 10.9, 1},   {"one second on", 11.0, 2},
        {"two and a half on", 12.5, 3},   {"1.5 s before the stamp", 8.5, 1}, {"3 s before the stamp", 7.0, 1},
    };
    for (const Row& r : rows) {
        at(r.now);
        EXPECT_EQ(base.factAge("Seen"), r.age) << r.label;
    }
    EXPECT_EQ(base.factAge("Unseen"), 0);
    EXPECT_EQ(base.factAge(nullptr), 0);
}

TEST_F(FactBaseTest, AFactStampedAheadAfterAJumpBackIsRefreshedNotAddedAgain)
{
    base.assertFact(factAt("Ahead", 0, 10.0));
    at(8.5);
    // Built at 8.5 while the stored stamp is 10.0. The answer 0 means refreshed, not added; a
    // presence test that relied on a positive age would store a duplicate here.
    EXPECT_EQ(base.assertFact(new Ov_Fact("Ahead", 0, nullptr)), 0);
    EXPECT_EQ(base.count(), 1);
    // The count must reach 0 after one retract, which shows that no second copy was stored.
    EXPECT_EQ(base.retract(base.findFact("Ahead")), 1);
    EXPECT_EQ(base.count(), 0);
}

// With validity 2 and a stamp of 10.0, the elapsed 2.9 s at 12.9 truncates to 2, which does not
// exceed 2, so the fact stays. At 13.0 it is 3 and the fact goes.
TEST_F(FactBaseTest, ExpiryRemovesOnceTheTruncatedElapsedTimeExceedsTheValidity)
{
    struct Row {
        const char* label;
        double now;
        int cycle;
        bool present;
    } rows[] = {
        {"2.9 s after", 12.9, 1, true},
        {"3.0 s after", 13.0, 2, false},
    };
    base.assertFact(factAt("Brief", 2, 10.0));
    base.assertFact(factAt("Always", 0, 10.0));
    for (const Row& r : rows) {
        at(r.now);
        base.expire(r.cycle);
        EXPECT_EQ(base.findFact("Brief") != nullptr, r.present) << r.label;
        EXPECT_NE(base.findFact("Always"), nullptr) << r.label;
    }

    // The same cycle number twice: the second expiry removes nothing, even later on.
    base.assertFact(factAt("Brief", 2, 20.0));
    base.expire(5);
    at(30.0);
    // Ten seconds have passed against a validity of 2, yet nothing goes because cycle 5 was
    // already handled. Cycle 6 then removes the fact, and clear() also sets the remembered cycle
    // back to 0.
    EXPECT_EQ(base.expire(5), 0);
    EXPECT_NE(base.findFact("Brief"), nullptr);
    EXPECT_EQ(base.expire(6), 1);
    base.clear();
    EXPECT_EQ(base.lastExpiryCycle, 0);
}

TEST_F(FactBaseTest, AssertingAStoredNameRefreshesItAndReleasesTheGivenFact)
{
    // The text is split into the name "Alarm" and the value 7, which is why the look-up below uses
    // the bare name.
    base.assertFact(factAt("Alarm 7", 5, 10.0));
    Ov_Fact* stored = base.findFact("Alarm");
    Root* source = stored->source;
    int32_t owned = 42;

    // Validity 0 keeps the stored one; the given fact goes (ASan sees a leak or a reuse).
    at(12.0);
    // Carries another value, kind and pointer than the stored fact, so the checks can tell which
    // parts are taken over. The store takes charge of it, so it must not be used after the assert.
    Ov_Fact* again = new Ov_Fact("Alarm 9", 1002, &owned, 0, nullptr);
    EXPECT_EQ(base.assertFact(again), 0);
    ASSERT_EQ(base.count(), 1);
    EXPECT_EQ(stored->validity, 5);
    EXPECT_EQ(stored->time, 12.0f);
    EXPECT_EQ(stored->value.pointer, &owned) << "a pointer part replaces the stored one";
    EXPECT_EQ(stored->value.kind, 0) << "the kind word stays";
    EXPECT_EQ(stored->value.asInt(), 7) << "the payload stays";
    EXPECT_EQ(stored->source, source);

    // A non-zero validity replaces it; the stored fact itself is only restamped.
    at(13.0);
    EXPECT_EQ(base.assertFact(new Ov_Fact("Alarm", 8, nullptr)), 0);
    EXPECT_EQ(stored->validity, 8);
    at(14.0);
    // Given and stored fact are the same object here, so releasing the given one would free the
    // fact still in the list. The reference count must stay at 1.
    EXPECT_EQ(base.assertFact(stored), 0);
    EXPECT_EQ(stored->time, 14.0f);
    EXPECT_EQ(stored->refcount, 1);
}

// setFact answers 1 when it adds and 0 when it refreshes. The look-up must use the parsed "Speed",
// not the whole text "Speed 3", or the second call would add a duplicate.
TEST_F(FactBaseTest, SetFactLooksUpTheParsedNameAndKeepsTheTextsValue)
{
    at(3.0);
    EXPECT_EQ(base.setFact("Speed 3", 0, nullptr, 0, nullptr), 1);
    at(4.0);
    EXPECT_EQ(base.setFact("Speed 3", 0, nullptr, 6, nullptr), 0) << "the parsed name is found again";
    ASSERT_EQ(base.count(), 1);
    Ov_Fact* f = base.findFact("Speed");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->value.asInt(), 3);
    EXPECT_EQ(f->validity, 6);
    EXPECT_EQ(f->time, 4.0f);

    EXPECT_EQ(base.setFact("Forever", 0, nullptr, 0, nullptr), 1);
    at(1000.0);
    base.expire(1);
    EXPECT_NE(base.findFact("Forever"), nullptr) << "validity 0 is unlimited";
    EXPECT_EQ(base.touchFact("Speed", 0, nullptr), f);
}

TEST_F(FactBaseTest, TypedSettersWriteThePayloadAndKeepTheKindWord)
{
    Ov_Fact* f = base.touchFact("Level", 0, nullptr);
    ASSERT_NE(f, nullptr);
    // A marker value that must survive the typed setters below, since they write the payload
    // alone.
    f->value.kind = 77;
    EXPECT_EQ(base.setFactValue("Level", 2.5, 0, nullptr), f);
    EXPECT_EQ(f->value.asDouble(), 2.5);
    EXPECT_EQ(base.setFactValue("Level", static_cast<int32_t>(-4), 0, nullptr), f);
    EXPECT_EQ(f->value.asInt(), -4);
    EXPECT_EQ(base.setFactValue("Level", 1.5f, 0, nullptr), f);
    float asFloat;
    std::memcpy(&asFloat, f->value.payload, sizeof asFloat);
    EXPECT_EQ(asFloat, 1.5f);
    // A 16-bit value writes two bytes only.
    base.setFactValue("Level", static_cast<int32_t>(0x7fff0000), 0, nullptr);
    // Overwrites the low half of the payload on a little-endian machine: 0x7fff0000 becomes
    // 0x7fff0005. The 32-bit write that follows replaces all four bytes, leaving plain 9.
    base.setFactValue("Level", static_cast<int16_t>(5), 0, nullptr);
    EXPECT_EQ(f->value.asInt(), 0x7fff0005);
    base.setFactValue("Level", static_cast<uint32_t>(9), 0, nullptr);
    EXPECT_EQ(f->value.asInt(), 9);
    EXPECT_EQ(f->value.kind, 77);
    EXPECT_EQ(base.count(), 1);
}

TEST_F(FactBaseTest, RemovalsAnswerWhatTheyTook)
{
    for (const char* name : {"A", "B", "C", "D"})
        base.assertFact(factAt(name, 0, 1.0));
    EXPECT_EQ(base.removeFacts("B"), 1);
    EXPECT_EQ(base.removeFacts("B"), 0);
    EXPECT_EQ(base.takeFact("C"), 1);
    EXPECT_EQ(base.takeFact("C"), 0);
    // A and D are left at this point, so the last one is D and the first one is A. Both pops
    // answer 0 once the base is empty.
    EXPECT_EQ(base.popLast(), 1);
    EXPECT_EQ(base.findFact("D"), nullptr);
    EXPECT_EQ(base.popFirst(), 1);
    EXPECT_EQ(base.popFirst(), 0);
    EXPECT_EQ(base.popLast(), 0);
    EXPECT_EQ(base.count(), 0);
}

TEST_F(FactBaseTest, PrintNamesTheOwnerAndEveryFact)
{
    TestDef def{1, "Patrol"};
    // Supplies the definition whose name appears in the printed heading; the other overrides do
    // nothing.
    struct Named : LogicScopeDouble {
        explicit Named(Root* d) : LogicScopeDouble(3), def(d) {}
        void notify(int, Ov_Value*) override {}
        int step() override { return 0; }
        int cycle() override { return 0; }
        Root* getDef() override { return def; }
        void relink() override {}
        Root* def;
    } owner(&def);
    base.owner = &owner;
    EXPECT_EQ(dump(base), "Logic Patrol Fact Database:\n\n");

    // The value in the text is printed in brackets and a validity of 4 as "Brief(4)". "Ready" has
    // no value and validity 0, hence "0.0" and "Unlimited".
    base.assertFact(new Ov_Fact("Fuel 2.3", 4, nullptr));
    base.assertFact(new Ov_Fact("Ready", 0, nullptr));
    EXPECT_EQ(dump(base), "Logic Patrol Fact Database:\n"
                          ".   Fuel (2.3) - Brief(4)\n"
                          ".   Ready (0.0) - Unlimited\n"
                          "\n");
}

}  // namespace
