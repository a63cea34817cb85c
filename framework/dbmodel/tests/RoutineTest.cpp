/*
 * Exercises a list of routines through its whole life: defaults, reading and writing, unique
 * names, relinking, renaming, copying and ordering. Routines are created through the list's
 * addRoutine, and an IdCounter is put in scope beforehand to supply ids. Interfaces are attached
 * to a routine by hand where a test needs one. The current layout is written to memory and read
 * back, while older layouts come from fixture files that begin with their version number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/RoutineList.h"

using namespace dbtest;

namespace {
// The group's name matters to the callers: renaming a routine also renames a group that bears the
// routine's old name.
void addGroupWithOneVariable(UsrInterface& ui, const char* name)
{
    auto* group = new CInterface(name);
    group->setVariable("v", "1");
    ui.addGroup(group);
}
}  // namespace

TEST(Routines, NewRoutineDefaults)
{
    RoutineList list(nullptr, "Cls");
    // The routine knows its list but is not added to it, and an empty name gives the default name.
    RoutineRep routine("", &list);
    EXPECT_STREQ(routine.name, "Rtn");
    EXPECT_EQ(routine.kind, 92);
    EXPECT_EQ(routine.rate, 30.0f);
    EXPECT_EQ(routine.active, 1);
    EXPECT_EQ(routine.base, 30);
    EXPECT_EQ(routine.interface, nullptr);
    EXPECT_EQ(list.kind, 91);
    EXPECT_EQ(list.displayFlag, 1);

    struct ClassBox : RoutineListOwner {
        int32_t boxX() const override { return 100; }
        int32_t boxY() const override { return 200; }
    } owner;
    RoutineList beside(&owner, "Owned");
    // The list is placed relative to the class box: x is 100 + 60 = 160 and y is 200 - 40 = 160.
    EXPECT_EQ(beside.x, 160);
    EXPECT_EQ(beside.y, 160);

    // A class box read from a file at the ends of the int range: the list stops there.
    struct EdgeBox : RoutineListOwner {
        int32_t boxX() const override { return INT32_MAX; }
        int32_t boxY() const override { return INT32_MIN; }
    } edge;
    RoutineList atEdge(&edge, "Edge");
    // Adding 60 to INT32_MAX or taking 40 from INT32_MIN would overflow a signed int, which is
    // undefined in C++, so the position has to be clamped to the range.
    EXPECT_EQ(atEdge.x, INT32_MAX);
    EXPECT_EQ(atEdge.y, INT32_MIN);
}

TEST(Routines, WrittenAt687ReadsBackByteIdentical)
{
    IdCounter counter;
    RoutineList list(nullptr, "Vehicle");
    list.x = 70;
    list.y = 30;
    RoutineRep* go = list.addRoutine("Go");
    go->mainCode.text = strDup("move();\n");
    go->thirdCode.name = strDup("Third");
    go->setRate(15);
    go->interface = std::make_unique<UsrInterface>(go, "Go");
    go->interface->addGroupsOf(go);  // as a read gives it: the routine's own group
    list.addRoutine("Wait");
    const std::string first = writeToString([&](FILE* f) { list.write(f); });
    // The list starts with another name, so "Vehicle" can only come from the stream.
    RoutineList back(nullptr, "X");
    FILE* in = streamOf(first);
    back.read(in, kDbFormatVersion);
    EXPECT_EQ(readRecordWord(in), "");
    fclose(in);
    ASSERT_EQ(back.routines.count, 2);
    EXPECT_STREQ(back.name, "Vehicle");
    EXPECT_STREQ(back.routines.items[0]->mainCode.getText(), "move();\n");
    EXPECT_NE(back.routines.items[0]->interface, nullptr);
    EXPECT_EQ(back.routines.items[0]->rate, 15.0f);
    // The second writing also covers what is not compared by hand, such as the name of the third
    // code and the position.
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), first);
}

TEST(Routines, LegacyLayouts)
{
    struct Row {
        const char* file;
        int count;
        const char* third;
        int listFlags;
        int routineFlags;
    };
    // The versions stand on both sides of two gates. The third code is filled from 305 on, and
    // before that it reads as an empty string. The flags of the list and of its routines are
    // filled from 500 on and are 0 before. The CRLF row expects the same values as its plain twin.
    const std::vector<Row> rows = {
        {"routines_304.txt", 2, "", 0, 0},        {"routines_305.txt", 2, "zz", 0, 0},
        {"routines_305_crlf.txt", 2, "zz", 0, 0}, {"routines_499.txt", 1, "zz", 0, 0},
        {"routines_500.txt", 1, "zz", 4, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Starting at 700 makes the next id handed out 701, which cannot be confused with the ids
        // in the fixtures.
        IdCounter counter(700);
        FILE* in = fopen(fixturePath(row.file).c_str(), "r");
        ASSERT_NE(in, nullptr);
        int version = 0;
        // The version stands on the first line and has to be taken off before the list reads,
        // because the list gets it as an argument.
        ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
        RoutineList list(nullptr, "X");
        list.read(in, version);
        // The fixture ends with a marker word. Finding it next shows that the list read neither
        // too little nor too much for its version.
        EXPECT_EQ(readRecordWord(in), "END");
        fclose(in);
        EXPECT_STREQ(list.name, "Cls");
        EXPECT_EQ(list.flags, row.listFlags);
        EXPECT_EQ(list.x, 10);
        ASSERT_EQ(list.routines.count, row.count);
        RoutineRep* go = list.routines.items[0];
        EXPECT_STREQ(go->name, "Go");
        EXPECT_EQ(go->id, 6);
        EXPECT_EQ(go->flags, row.routineFlags);
        EXPECT_STREQ(go->mainCode.getText(), "abc");
        EXPECT_STREQ(go->thirdCode.getText(), row.third);
        if (row.count == 2) {
            EXPECT_EQ(list.routines.items[1]->id, 701) << "id -1 takes the next counter value";
            EXPECT_EQ(list.routines.items[1]->rate, 15.0f);
        }
    }
}

// Names are cleaned to identifiers before they are compared. "Go#" and "<Go>" both become "Go",
// which is taken, so they get the first free numbers, 1 and 2.
TEST(Routines, CollidingNamesGetNumberedSuffixes)
{
    IdCounter counter;
    RoutineList list(nullptr, "Cls");
    EXPECT_STREQ(list.addRoutine("Go")->name, "Go");
    EXPECT_STREQ(list.addRoutine("Go#")->name, "Go_1");
    RoutineRep* third = list.addRoutine("<Go>");
    EXPECT_STREQ(third->name, "Go_2");
    EXPECT_EQ(list.current, third);
    // A name that matches an existing routine exactly returns that routine and adds nothing, so
    // the count stays at 3.
    EXPECT_EQ(list.addRoutine("Go"), list.routines.items[0]);
    EXPECT_EQ(list.routines.count, 3);
    EXPECT_STREQ(list.name, "Cls");
    EXPECT_NE(third->id, -1);

    // The probe is not a member of the list, yet its name is checked against the members: Go, Go_1
    // and Go_2 are taken, which leaves Go_3.
    Root probe(14, "Go");
    list.uniqueName(&probe);
    EXPECT_STREQ(probe.name, "Go_3");
}

TEST(Routines, TemplatesAreByteExact)
{
    // Adjacent literals are joined into one string, so a line ends only where \n is written. The
    // sentence about the current speed therefore runs on into "// (unless" on the same line, and
    // the blanks before some line ends count too.
    EXPECT_STREQ(routineCodeTemplate(),
                 "// call: number of iterations. Starts at 1\n"
                 "// change: true after each interface update.\n"
                 "// coords: WCoord& routine coordinates on Terrain.\n"
                 "// chrono.time(\"activate\") is available.\n"
                 "\n"
                 "// This call moves the entity, with its current speed,// (unless another one specified on "
                 "parameter) \n"
                 "// towards the point coordinates, until it is reached \n"
                 "if (reachedPos(speed)) {  // entity does not stop, use moveToPos() otherwise\n"
                 "   // add your code here...  \n"
                 "} \n"
                 "return AGAIN; // or DONE to jump to the next plan's point \n");
    EXPECT_STREQ(routineDataTemplate(), "// Declare here your data (for the interface)\n"
                                        "// All parameters are private to the Routine.\n"
                                        "// To define Interface (public), add //&& LBL[...\n"
                                        "\n"
                                        "   float speed;  //&&  DEF[] UNIT[m/s]\n"
                                        "   // add your declarations here...\n");
}

TEST(Routines, RelinkEmptiesInterfacesOfSeveralGroups)
{
    struct Row {
        int groups;
        int after;
    };
    // A single group survives relinking, while two or more are all removed. The interface object
    // itself stays in each case, only emptied.
    for (const Row& row : std::vector<Row>{{1, 1}, {2, 0}, {3, 0}}) {
        IdCounter counter;
        RoutineList list(nullptr, "Cls");
        RoutineRep* routine = list.addRoutine("Go");
        routine->interface = std::make_unique<UsrInterface>(routine, "Go");
        for (int g = 0; g < row.groups; ++g)
            addGroupWithOneVariable(*routine->interface, std::string("G").append(std::to_string(g)).c_str());
        list.relink();
        ASSERT_NE(routine->interface, nullptr);
        EXPECT_EQ(routine->interface->groupCount(), row.after) << row.groups;
        // Adding the routine had made it the current one; relinking clears that choice and gives
        // the list an id.
        EXPECT_EQ(list.current, nullptr);
        EXPECT_NE(list.id, -1);
    }
}

TEST(Routines, RenameRefusesAnEmptyIdentifier)
{
    IdCounter counter;
    RoutineList list(nullptr, "Cls");
    RoutineRep* routine = list.addRoutine("Go");
    routine->interface = std::make_unique<UsrInterface>(routine, "Iface");
    addGroupWithOneVariable(*routine->interface, "Go");
    // Nothing is left of "<#>" once it is cleaned. The rename then returns 0 and must leave both
    // the routine and its interface as they were.
    EXPECT_EQ(routine->rename("<#>", 0), 0);
    EXPECT_STREQ(routine->name, "Go");
    EXPECT_STREQ(routine->interface->name, "Iface");
    EXPECT_EQ(list.renameRoutine("Go", "Run fast"), 1);
    EXPECT_STREQ(routine->name, "Run_fast");
    // The group was called "Go" like the routine, so it follows the new name, in which the blank
    // has become an underscore.
    EXPECT_STREQ(routine->interface->groups.items[0]->name, "Run_fast");
    // Renaming to the name already held counts as success, and the interface carries the routine's
    // name afterwards.
    EXPECT_EQ(routine->rename("Run_fast", 0), 1);
    EXPECT_STREQ(routine->interface->name, "Run_fast");
    EXPECT_EQ(list.renameRoutine("Missing", "X"), 0);
}

TEST(Routines, CopiedListOwnsCopiesOfTheRoutines)
{
    IdCounter counter;
    auto source = std::make_unique<RoutineList>(nullptr, "Cls");
    RoutineRep* go = source->addRoutine("Go");
    go->interface = std::make_unique<UsrInterface>(go, "Go");
    source->addRoutine("Stop");
    // clone returns a pointer to a base type. The cast down is valid because the source is a
    // RoutineList, and the unique_ptr then owns the copy.
    auto copy = std::unique_ptr<RoutineList>(static_cast<RoutineList*>(source->clone()));
    ASSERT_EQ(copy->routines.count, 2);
    EXPECT_NE(copy->routines.items[0], go);
    EXPECT_STREQ(copy->routines.items[0]->name, "Go");
    // Each copied routine must point back to the new list; a pointer to the source would dangle
    // once the source is gone.
    EXPECT_EQ(copy->routines.items[0]->list, copy.get());
    EXPECT_NE(copy->routines.items[0]->interface.get(), go->interface.get());
    // The copy does not take over an id: -1 marks one that has yet to be assigned.
    EXPECT_EQ(copy->id, -1);
    // The source is destroyed before the copy is used again, so storage shared between the two
    // would show up as access to freed memory.
    source.reset();
    EXPECT_STREQ(copy->routines.items[1]->name, "Stop");
}

TEST(Routines, OrderCodeAndRate)
{
    IdCounter counter;
    RoutineList list(nullptr, "Cls");
    RoutineRep* b = list.addRoutine("b");
    RoutineRep* a = list.addRoutine("a");
    list.sortByName();
    EXPECT_EQ(list.routines.items[0], a);
    list.moveDown(a);
    EXPECT_EQ(list.routines.items[1], a);
    list.moveUp(a);
    EXPECT_EQ(list.routines.items[0], a);
    // Moving up the first routine changes nothing; it neither wraps round nor leaves the list.
    list.moveUp(a);
    EXPECT_EQ(list.routines.items[0], a);
    b->mainCode.text = strDup("old");
    list.setRoutineCode("b", "new main", "new data", nullptr);
    EXPECT_EQ(b->mainCode.text, nullptr);
    list.setRoutineRate("b", 0, 45);
    EXPECT_EQ(b->active, 0);
    EXPECT_EQ(b->rate, 45.0f);
    // The starting value 7 reveals whether getAnchor wrote anything. Anchor 3 leaves the point
    // alone, while anchor 2 lies 30 below the list's y.
    Point2i out{7, 7};
    list.getAnchor(3, &out);
    EXPECT_EQ(out.x, 7);
    list.getAnchor(2, &out);
    EXPECT_EQ(out.y, list.y + 30);
}
