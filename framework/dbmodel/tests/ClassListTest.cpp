/*
 * Checks that class lists keep their classes, routines and base names through files of the present
 * and of older formats, and that inheritance holds while classes are searched, copied and deleted.
 * A list has four scopes, each beginning with a default class that reading fills and deletion
 * spares. Since write takes no version, the bodies of old formats are put together by classRecord
 * and defaultsBody. In a file a class gives its base as a word, which reads back as parentName; in
 * memory setParent ties the two objects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/ArrowEnds.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/RecordWord.h"

using namespace dbtest;

namespace {
// One class record of a version as the reader takes it: the Base part, five empty
// snippets, position, parent word and, from 138 on, the routine flag.
std::string classRecord(int version, const char* name, int kind, int x, int y, const char* parent)
{
    // The block stands six times in a record, once in the Base part and once for each snippet.
    // From 557 on it has four lines instead of one, so a wrong choice here would throw off all
    // that follows.
    const std::string block = version >= 557 ? "0\n***\n0\t0\t0\n***\n" : "0\n";
    const std::string k = std::to_string(kind);
    std::string text = name;
    // Before 138 the kind shares one line of four numbers. Up to 499 that line is split in two,
    // and from 500 on the first of the two gets a third number.
    if (version < 138)
        text += "\n-1\t" + k + "\t0\t0\n" + block;
    else if (version < 500)
        text += "\n-1\t" + k + "\n0\t0\n" + block;
    else
        text += "\n-1\t" + k + "\t0\n0\t0\n" + block;
    text += "-1\n" + block + block + block + block + block;
    text += std::to_string(x) + "\t" + std::to_string(y) + "\n" + parent + "\n";
    if (version > 137)
        text += "0\n";
    return text;
}

// One class in each scope, each record preceded by a count of 1. The body opens with an extra line
// from 73 on, and the fourth scope exists only from 45 on. "Hero" differs from the default name
// "Player", so a test can tell a class that was read from one that was left alone. The 350 lies
// beyond the limit of 200 at which old versions move a class.
std::string defaultsBody(int version)
{
    std::string body = version >= 73 ? "0\n" : "";
    body += "1\n" + classRecord(version, "Global", 33, 1, 2, "NULL") + "1\n" +
            classRecord(version, "Scenario", 31, 3, 4, "NULL") + "1\n" +
            classRecord(version, "Entity", 32, 350, 5, "NULL");
    if (version >= 45)
        body += "1\n" + classRecord(version, "Hero", 64, 7, 8, "NULL");
    return body;
}

// The scopes are 0 global, 1 scenario, 2 entity and 3 player. Item 0 is the default class, and the
// others come after it.
ClassDef* scopeClass(ClassList& list, int scope, int i) { return list.scopes[scope].items[i]; }
}  // namespace

TEST(ClassList, ANewListHoldsTheFourDefaults)
{
    ClassList list;
    const std::vector<std::pair<int, const char*>> expected = {
        {33, "Global"}, {31, "Scenario"}, {32, "Entity"}, {64, "Player"}};
    for (int s = 0; s < ClassList::kScopeCount; ++s) {
        ASSERT_EQ(list.scopes[s].count, 1);
        EXPECT_EQ(scopeClass(list, s, 0)->kind, expected[s].first);
        EXPECT_STREQ(scopeClass(list, s, 0)->name, expected[s].second);
    }
    list.scopes[2].add(new ClassDef(32, "Tank"));
    // Reset drops what was added: Tank goes and one default class is left.
    list.reset();
    EXPECT_EQ(list.scopes[2].count, 1);
}

TEST(ClassList, AWrittenListWithRoutinesAndParentsReadsBackEqual)
{
    IdCounter counter;
    TempDir dir;
    ClassList list;
    auto* vehicle = new ClassDef(32, "Vehicle");
    vehicle->x = 120;
    vehicle->y = 80;
    vehicle->routines = new RoutineList(vehicle, "Vehicle");
    vehicle->routines->addRoutine("Patrol");
    vehicle->routines->addRoutine("Park");
    list.scopes[2].add(vehicle);
    auto* tank = new ClassDef(32, "Tank");
    tank->setParent(vehicle);
    list.scopes[2].add(tank);
    list.scopes[3].add(new ClassDef(64, "Pilot"));

    // Kept in a variable because the loop uses its characters through c_str.
    const std::string side = dir.str();
    // The cast gives both elements one type; with a bare nullptr beside a const char* the braced
    // list would not compile.
    for (const char* folder : {static_cast<const char*>(nullptr), side.c_str()}) {
        SCOPED_TRACE(folder ? "side file" : "inline");
        const std::string text = writeToString([&](FILE* f) { list.write(f, folder); });
        if (folder) {
            EXPECT_EQ(text, "classes.db\n");
        }
        ClassList back;
        FILE* in = streamOf(text);
        back.read(in, kDbFormatVersion, folder);
        fclose(in);
        ASSERT_EQ(back.scopes[2].count, 3);
        ClassDef* readVehicle = scopeClass(back, 2, 1);
        ClassDef* readTank = scopeClass(back, 2, 2);
        EXPECT_STREQ(readVehicle->name, "Vehicle");
        EXPECT_EQ(readVehicle->x, 120);
        EXPECT_EQ(readVehicle->y, 80);
        ASSERT_NE(readVehicle->routines, nullptr);
        EXPECT_EQ(readVehicle->routines->routines.count, 2);
        // A class without a base reads back with a null parentName, one with a base holds its
        // name. In the same way a class saved without routines has a null list and not an empty
        // one.
        EXPECT_EQ(readVehicle->parentName, nullptr);
        ASSERT_NE(readTank->parentName, nullptr);
        EXPECT_STREQ(readTank->parentName, "Vehicle");
        EXPECT_EQ(readTank->routines, nullptr);
        EXPECT_STREQ(scopeClass(back, 3, 1)->name, "Pilot");
        // Written again, the list gives the same text.
        const std::string again = writeToString([&](FILE* f) { back.write(f, nullptr); });
        // Both texts are written with a null folder, so they can be compared even in the round
        // that went through the side file, whose own text is just a file name.
        const std::string first = writeToString([&](FILE* f) { list.write(f, nullptr); });
        EXPECT_EQ(again, first);
    }
}

// A base class whose name is longer than 111 characters (a class name reads as a token of
// up to 2,047) is named whole in the derived class's record, at every save.
TEST(ClassList, ALongBaseClassNameComesBackWhole)
{
    ClassList list;
    const std::string longName(150, 'B');
    auto* base = new ClassDef(32, longName.c_str());
    list.scopes[2].add(base);
    auto* derived = new ClassDef(32, "Derived");
    derived->setParent(base);
    list.scopes[2].add(derived);
    const std::string first = writeToString([&](FILE* f) { list.write(f, nullptr); });
    ClassList back;
    FILE* in = streamOf(first);
    back.read(in, kDbFormatVersion, nullptr);
    fclose(in);
    ClassDef* readDerived = nullptr;
    // Looked up by name, so the test does not depend on the place the class gets when read.
    for (int i = 0; i < back.scopes[2].count; ++i)
        if (std::strcmp(scopeClass(back, 2, i)->name, "Derived") == 0)
            readDerived = scopeClass(back, 2, i);
    ASSERT_NE(readDerived, nullptr);
    ASSERT_NE(readDerived->parentName, nullptr);
    EXPECT_EQ(readDerived->parentName, longName);
    // Nothing ties the classes between the read and this save, so a name cut on the way in would
    // show here.
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f, nullptr); }), first);
}

TEST(ClassList, BodiesOfOldVersionsAndCountsOfOne)
{
    struct Case {
        const char* name;
        int version;
        int entityX;
        int entityY;
    };
    // Up to 165 a class beyond x 200 moves to (200, 400).
    const std::vector<Case> cases = {
        {"counts 1,1,1,1", 687, 350, 5},
        {"44 has no player scope", 44, 200, 400},
        {"150 moves a far class", 150, 200, 400},
        {"165 still moves it", 165, 200, 400},
        {"166 keeps it", 166, 350, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassList list;
        FILE* in = streamOf(defaultsBody(c.version) + "tail\n");
        list.read(in, c.version, nullptr);
        // The next word is "tail" only if the layout chosen for the version matches the text line
        // for line.
        EXPECT_EQ(readRecordWord(in), "tail");
        fclose(in);
        // The record fills the default class of its scope; were it added beside it, the count
        // would be 2.
        for (int s = 0; s < ClassList::kScopeCount; ++s)
            EXPECT_EQ(list.scopes[s].count, 1) << s;
        EXPECT_EQ(scopeClass(list, 0, 0)->x, 1);
        EXPECT_EQ(scopeClass(list, 2, 0)->x, c.entityX);
        EXPECT_EQ(scopeClass(list, 2, 0)->y, c.entityY);
        // The body of version 44 ends after the third scope, so the default "Player" stays.
        EXPECT_STREQ(scopeClass(list, 3, 0)->name, c.version >= 45 ? "Hero" : "Player");
    }
}

TEST(ClassList, FindInheritanceAndDeletion)
{
    IdCounter counter;
    ClassList list;
    ClassDef* entity = scopeClass(list, 2, 0);
    entity->routines = new RoutineList(entity, "Entity");
    entity->routines->addRoutine("RootRoutine");
    auto* middle = new ClassDef(32, "Middle");
    auto* leaf = new ClassDef(32, "Leaf");
    auto* other = new ClassDef(32, "Other");
    list.scopes[2].add(middle);
    list.scopes[2].add(leaf);
    list.scopes[2].add(other);
    // Leaf comes from Middle and Middle from Entity, while Other has no base at all.
    middle->setParent(entity);
    leaf->setParent(middle);
    leaf->routines = new RoutineList(leaf, "Leaf");
    RoutineRep* own = leaf->routines->addRoutine("Own");

    EXPECT_EQ(leaf->find(kAnyKind, "Entity"), entity);
    EXPECT_EQ(leaf->find(32, "Middle"), middle);
    EXPECT_EQ(leaf->find(92, "Own"), own);
    EXPECT_EQ(leaf->find(92, "RootRoutine"), nullptr);        // only the class's own routines
    EXPECT_NE(leaf->find(kAnyKind, "RootRoutine"), nullptr);  // the root ancestor's
    EXPECT_EQ(leaf->find(32, "RootRoutine"), nullptr);
    // The count starts from the 0 passed in and grows by one for each step up: Leaf to Middle,
    // Middle to Entity.
    EXPECT_EQ(leaf->depth(0), 2);
    EXPECT_EQ(leaf->isDerivedFrom("Entity"), 1);
    // A class does not count as derived from itself.
    EXPECT_EQ(leaf->isDerivedFrom("Leaf"), 0);

    EXPECT_EQ(list.inheritsFrom(32, "Leaf", "Middle"), 1);
    EXPECT_EQ(list.inheritsFrom(32, "Leaf", "Entity"), 1);
    EXPECT_EQ(list.inheritsFrom(32, "Leaf", "Other"), 0);
    // The names fit, but 5 is the kind of none of these classes, so the answer is 0.
    EXPECT_EQ(list.inheritsFrom(5, "Leaf", "Middle"), 0);
    leaf->assignId();
    // The search by id goes past the classes into their routines.
    EXPECT_EQ(list.findById(own->id), own);

    list.deleteClass(entity);  // a default class stays
    EXPECT_EQ(list.scopes[2].count, 4);
    list.deleteClass(middle);
    EXPECT_EQ(list.scopes[2].count, 3);
    // Deleting Middle hands its child to Middle's own base, so the chain closes up and Leaf still
    // inherits from Entity.
    EXPECT_EQ(leaf->parent, entity);
    EXPECT_EQ(list.inheritsFrom(32, "Leaf", "Entity"), 1);
}

TEST(ClassList, ACopyHasItsOwnRoutinesAndAnArrowToItsParent)
{
    IdCounter counter;
    ClassDef base(32, "Base");
    base.x = 10;
    base.y = 20;
    ClassDef source(32, "Source");
    // Set to a value of its own, so that the -1 on the copy shows that the id is not carried over.
    source.id = 12;
    source.x = 50;
    source.y = 60;
    source.routines = new RoutineList(&source, "Source");
    source.routines->addRoutine("Go");
    source.setParent(&base);  // no arrow yet: only the parent is set
    auto copy = std::unique_ptr<ClassDef>(static_cast<ClassDef*>(source.clone()));
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->parent, &base);
    ASSERT_NE(copy->routines, nullptr);
    // A shared list would let a change to the copy reach the source, so the copy must have its own
    // with the same routine in it.
    EXPECT_NE(copy->routines, source.routines);
    EXPECT_EQ(copy->routines->routines.count, 1);
    ASSERT_NE(copy->arrow, nullptr);
    EXPECT_EQ(copy->arrow->sourceAnchor, 0);
    EXPECT_EQ(copy->arrow->targetAnchor, 2);
    // The source's centre is at y 60, so the start is 60 - 10 = 50.
    EXPECT_EQ(copy->arrow->start.y, 50);      // anchor 0 lies 10 above the centre
    EXPECT_EQ(copy->arrow->corner[1].y, 50);  // and is saved
    copy->setParent(&base);
    // The base's centre is at y 20, so the end is 20 + 30 = 50. It equals the start only through
    // the choice of the two centres.
    EXPECT_EQ(copy->arrow->end.y, 50);  // anchor 2 lies 30 below the base
    EXPECT_EQ(copy->rename("Renamed"), 1);
    // The routine list carries the name of its class and has to follow the rename.
    EXPECT_STREQ(copy->routines->name, "Renamed");
    EXPECT_EQ(copy->textWidth, 28);
}

TEST(ClassList, ALongParentWordIsCutAndTheRecordReadsOn)
{
    // A hundred characters over the limit: the name kept is cut, but the whole word must be
    // consumed, or the remaining letters would be taken for the next field and shift every record
    // after it.
    const std::string longParent(kParentWordMax + 100, 'P');
    const std::string body = "0\n0\n" + classRecord(687, "Global", 33, 1, 2, longParent.c_str()) + "0\n" +
                             classRecord(687, "Scenario", 31, 3, 4, "NULL") + "0\n" +
                             classRecord(687, "Entity", 32, 5, 6, "NULL") + "0\n" +
                             classRecord(687, "Player", 64, 7, 8, "NULL");
    ClassList list;
    FILE* in = streamOf(body + "tail\n");
    list.read(in, 687, nullptr);
    EXPECT_EQ(readRecordWord(in), "tail");
    fclose(in);
    ASSERT_NE(scopeClass(list, 0, 0)->parentName, nullptr);
    EXPECT_EQ(strlen(scopeClass(list, 0, 0)->parentName), kParentWordMax);
    // Counts of 0: each default class still reads its record.
    EXPECT_EQ(scopeClass(list, 3, 0)->x, 7);
    // A count of 0 neither removes the default class nor adds another.
    EXPECT_EQ(list.scopes[3].count, 1);
}
