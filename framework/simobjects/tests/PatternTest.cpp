/*
 * Builds a small pattern list from records made in memory and checks lookup, cloning, update,
 * reset and the release of entities on it. Each test creates its own Patterns, whose constructor
 * fills the definitions first and then lets list.build match them with the class table through the
 * two factories. The id counter is a global that the fixture swaps for its own and restores at the
 * end; the last test also publishes the list in the run context.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RunTimeDoubles.h"
#include "dbmodel/PatternRep.h"
#include "foundation/IdCounter.h"
#include "simobjects/Ov_Pattern.h"

namespace {
Ov_Pattern* makePattern(int code) { return code == 3 ? nullptr : new Ov_Pattern(code); }
Ov_Formation* makeFormation(Ov_Pattern*, int id) { return new Ov_Formation(id); }

ClassEntry entry(int code, const char* name)
{
    ClassEntry e;
    e.valid = 1;
    e.code = code;
    strcpy(e.name, name);
    return e;
}

// The points lie behind one another, at y 0, -10 and -20 for three of them. The built formation
// gets a slot for each, as Air's "Line" shows with 2.
FormPattern* addFormation(PatternRep* record, const char* name, int points)
{
    auto* form = static_cast<FormPattern*>(record->createChild(99, 0, 0, name));
    for (int i = 0; i < points; ++i) {
        auto* p = new FormPoint;
        p->y = static_cast<float>(-10 * i);
        form->addPoint(p);
    }
    return form;
}

// Two pattern records, "Air" with "Vee" and "Line", "Sea" with "Line"; the class
// table names both, one without record and one class the factory refuses.
struct Patterns {
    int counter = 500;
    // Relies on counter being declared above it. The old pointer is kept for the destructor;
    // without that the global would go on pointing into a dead object.
    int* previous = idSetCounter(&counter);
    PatternList definitions;
    Ov_PatternList list;
    // The table is handed over without a count, so the empty last entry is what closes it.
    ClassEntry table[5] = {entry(1, "Air"), entry(2, "Sea"), entry(3, "Refused"), entry(4, "Nowhere"), {}};
    Patterns()
    {
        PatternRep* air = definitions.addNew("Air");
        addFormation(air, "Vee", 3);
        addFormation(air, "Line", 2);
        addFormation(definitions.addNew("Sea"), "Line", 4);
        list.build(definitions, {table, makePattern, makeFormation});
    }
    ~Patterns() { idSetCounter(previous); }
};
}  // namespace

TEST(Pattern, BuildFindsRecordsAndMakesFormations)
{
    Patterns p;
    ASSERT_EQ(p.list.patterns.count, 3);  // the refused class is left out
    Ov_Pattern* air = p.list.findPattern("Air");
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->id, 1);
    EXPECT_EQ(air->formations.formations.count, 2);
    EXPECT_EQ(p.list.findById(4)->definition, nullptr);  // kept without record
    EXPECT_EQ(p.list.findById(4)->formations.formations.count, 0);

    auto* line = static_cast<Ov_Formation*>(p.list.find(99, "Line"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->pattern, air);  // the first pattern's
    EXPECT_EQ(line->slots.count, 2);
    EXPECT_EQ(p.list.find(98, "Sea"), p.list.findPattern("Sea"));
    EXPECT_EQ(p.list.find(41, "Sea"), nullptr);
    EXPECT_EQ(air->findFormationOf(99, "Vee"), air->findFormation("Vee"));
    EXPECT_EQ(air->findFormationOf(98, "Vee"), nullptr);
    EXPECT_EQ(air->findFormationById(99, line->id), line);

    TestDef leadDef(14, "Lead");
    RecEntity lead(&leadDef, "lead");
    RecEntity wing(&leadDef, "wing");
    Ov_Formation* seaLine = p.list.findPattern("Sea")->findFormation("Line");
    seaLine->setLeader(&lead, 0);
    seaLine->join(&wing);
    EXPECT_EQ(p.list.findByLeader("Lead"), seaLine);
    EXPECT_EQ(p.list.findByLeaderOf(&wing), seaLine);
    EXPECT_EQ(p.list.findPattern("Sea")->findFormationOfMember(99, &wing), seaLine);
    p.list.forgetMember(&wing);
    EXPECT_EQ(seaLine->indexOf(&wing), 0);

    testing::internal::CaptureStdout();
    p.list.printAll(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("    +++ Pattern Air is enabled\n"), std::string::npos);
}

TEST(Pattern, ClonesLastUntilReset)
{
    Patterns p;
    Ov_Formation* first = p.list.cloneFormation(99, "Sea:Line");
    Ov_Formation* second = p.list.cloneFormation(99, "Line");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The formation name alone counts: the first "Line" is Air's, not Sea's.
    Ov_Pattern* air = p.list.findPattern("Air");
    EXPECT_EQ(first->list, &air->formations);
    EXPECT_EQ(first->isCopy, 1);
    EXPECT_EQ(first->id, air->findFormation("Line")->id);
    // Two formations from the records plus two clones. A clone joins the list of the pattern it
    // was copied from and keeps the original's id, so ids are not unique in it.
    EXPECT_EQ(air->formations.formations.count, 4);
    EXPECT_EQ(p.list.cloneFormation(98, "Air"), nullptr);
    EXPECT_EQ(p.list.cloneFormation(99, "Air:Nothing"), nullptr);

    // Disabled patterns are not updated, but all are reset.
    for (int i = 0; i < air->formations.formations.count; ++i)
        air->formations.formations.items[i]->disable();
    air->disable();
    p.list.update();
    EXPECT_EQ(air->formations.formations.count, 4);
    p.list.reset();
    // The two clones go. The two originals stay and are still disabled, which is why the update
    // below empties the list.
    EXPECT_EQ(air->formations.formations.count, 2);
    air->disabled = 0;
    p.list.update();  // disabled formations without followers go
    EXPECT_EQ(air->formations.formations.count, 0);
}

TEST(Pattern, ADeletedEntityLeavesEveryFormation)
{
    Patterns p;
    runContext().patterns = &p.list;
    TestDef def(14, "Lead");
    Ov_Formation* vee = p.list.findPattern("Air")->findFormation("Vee");
    Ov_Formation* seaLine = p.list.findPattern("Sea")->findFormation("Line");
    {
        // The inner block ends the entity's life before the checks; its destruction finds the
        // formations through runContext().patterns. It leads two formations and also joined one,
        // so one deletion has to clear three slots.
        RecEntity lead(&def, "lead");
        vee->setLeader(&lead, 0);
        seaLine->setLeader(&lead, 0);
        seaLine->join(&lead);
    }
    EXPECT_EQ(vee->slots.items[0]->member, nullptr);
    EXPECT_EQ(seaLine->slots.items[0]->member, nullptr);
    EXPECT_EQ(seaLine->slots.items[1]->member, nullptr);
    vee->updatePositions(0, 1);  // no leader left: nothing is read
    EXPECT_EQ(p.list.findByLeader("Lead"), nullptr);
    // Has to come before p goes out of scope, because the context holds the address of p.list.
    resetRunContext();
}
