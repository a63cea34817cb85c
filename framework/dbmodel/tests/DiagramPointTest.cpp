/*
 * Checks entry and exit points and text boxes, and finally a whole state, against the text they
 * are read from and written to. A point read from a file holds its owner as a pending name and
 * kind; relink swaps these for a pointer found through the logic, and writing works from either
 * form. Many tests therefore read a record, write it again and compare the text, before linking,
 * after it or both. The rest cover the defaults, the picking area, and copies that must share
 * nothing with their source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DiagramLogic.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/TextRep.h"

using namespace dbtest;

namespace {
// The entry point every layout fixture holds, as it stands in memory.
void expectFixturePoint(const PointRep& p)
{
    EXPECT_EQ(p.owner, nullptr) << "the owner stays a name until relink";
    EXPECT_STREQ(p.pendingOwnerName(), "Wait");
    EXPECT_EQ(p.pendingOwnerKind, 70);
    EXPECT_EQ(p.anchor, 1);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.repeat, 1);
    EXPECT_EQ(p.reserved, 0);
    // The pick place is derived from the point's own: 100 + 9 and 50 - 9.
    EXPECT_EQ(p.pickX, 109);
    EXPECT_EQ(p.pickY, 41);
    EXPECT_EQ(p.trigger.switchA, 13);
    EXPECT_EQ(p.trigger.switchB, 0);
    EXPECT_EQ(p.trigger.switchC, 0);
    EXPECT_EQ(p.trigger.selector, 2);
    EXPECT_STREQ(p.trigger.timeA, "00:00:00");
    EXPECT_STREQ(p.trigger.timeC, "00:01:30");
    EXPECT_STREQ(p.trigger.condition, "Go,Stop");
    EXPECT_STREQ(p.trigger.name, "");
    EXPECT_STREQ(p.trigger.code1.getText(), "x=1;");
    EXPECT_STREQ(p.snippet(3).getText(), "") << "old trigger code leaves the third snippet";
    EXPECT_EQ(p.react.kind, 0);
    EXPECT_STREQ(p.react.eventName(), "Done");
    EXPECT_EQ(p.react.value, 3);
    EXPECT_EQ(p.react.type, 6);
    EXPECT_STREQ(p.name, "Wait");
    EXPECT_EQ(p.id, 51);
    EXPECT_EQ(p.kind, 2);
    EXPECT_STREQ(p.description, "Grp");
    EXPECT_EQ(p.rate.active, 1);
    EXPECT_EQ(p.rate.rate, 6.0f);
}

// A version-71 or version-60 point whose old trigger kind and time-kind flag vary.
std::string oldPoint(int version, int oldKind, int timeKindFlag)
{
    // Both layouts put the old trigger kind last in this group, but only version 71 has a
    // time-kind flag, so timeKindFlag has no effect on a version-60 text.
    std::string text = "NULL\n1\t0\t0\t0\t0\t" + std::to_string(oldKind);
    if (version == 71) {
        text += "\n0\t" + std::to_string(timeKindFlag) + "\n";
        text += "0\t0\t9\n00:00:00\n00:00:00\n00:00:00\n***\n***\n0\n0\n";
    } else {
        text += "\t0\n***\n***\n";
    }
    text += "0\t0\n???\n-1\t0\t0\t0\n0\n";
    // The version-60 form has one number where version 71 has two. A mismatch would push every
    // later field out of place.
    text += version == 71 ? "6\t0\n***\n0\n***\n" : "5\n***\n0\n***\n";
    text += "NULL\nP\n1\t2\t0\t0\n0\n-1\n0\n0\n0\n0\n0\n1\t6.000000\n";
    return text;
}
}  // namespace

TEST(Points, EveryFileLayoutReadsIntoTheSameValues)
{
    for (const char* file : {"point_14.txt", "point_60.txt", "point_60_crlf.txt", "point_71.txt", "point_200.txt",
                             "point_300.txt", "point_687.txt"}) {
        SCOPED_TRACE(file);
        // The point starts with a live owner, so the shared expectations also show that reading
        // replaces the pointer with a pending name and kind.
        TestState owner(70, 0, 0, "Wait");
        PointRep point(0, 0, 2, &owner);
        readFixture(file, point);
        expectFixturePoint(point);
    }
}

// An owner name of NUL bytes alone names no owner, and the point is written with none (an
// empty name line would be skipped by the reader, which would take the kind as the name).
TEST(Points, AnOwnerNameOfNulBytesIsNoOwner)
{
    std::string text = readWhole("point_687.txt");
    // The version line is cut off because the point is read directly with 687. The owner's name
    // then stands first, and its four letters are overwritten by four NUL bytes, which keeps the
    // rest of the text in place.
    text = text.substr(text.find('\n') + 1);
    text.replace(0, 4, std::string(4, '\0'));
    PointRep point(0, 0, 2, nullptr);
    FILE* in = streamOf(text);
    point.read(in, 687);
    EXPECT_EQ(readRecordWord(in), "END");
    fclose(in);
    EXPECT_EQ(point.pendingOwnerKind, -1);
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this line.
    EXPECT_EQ(writeToString([&](FILE* f) { point.write(f); }).rfind("NULL\n", 0), 0u);
}

// The owner's name is written as a token: an unnamed owner or one with a blank must not
// leave an empty or a split line that the reader would skip or take as the kind. An owner
// named "NULL" writes the word that marks no owner, followed by its kind.
TEST(Points, OwnerNamesOfEveryShapeReadBackAsWritten)
{
    for (const char* name : {"", "two words", "Task_1", "NULL"}) {
        SCOPED_TRACE(name);
        TestState owner(5, 0, 0, "x");
        // The raw setter keeps blanks and the empty name as given, whereas rename would turn a
        // blank into an underscore and the hard cases would not reach the writer.
        owner.setNameRaw(name, 0);
        PointRep point(0, 0, 3, &owner);
        const std::string text = writeToString([&](FILE* f) { point.write(f); });
        // This point has no owner of its own, so the name and kind checked below can come only
        // from the text. Writing it again while still unlinked must give the same text from the
        // pending values.
        PointRep back(0, 0, 3, nullptr);
        FILE* in = streamOf(text + "END\n");
        back.read(in, kDbFormatVersion);
        EXPECT_EQ(readRecordWord(in), "END") << text;
        fclose(in);
        ASSERT_NE(back.pendingOwnerName(), nullptr);
        EXPECT_STREQ(back.pendingOwnerName(), name);
        EXPECT_EQ(back.pendingOwnerKind, 5);
        EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), text);
    }
}

// A place at the far corners of the int range: the pick box beside it stays inside it.
TEST(Points, APlaceAtTheEdgeOfTheRangeKeepsItsPickBoxInside)
{
    TestState owner(70, 0, 0, "Wait");
    PointRep point(0, 0, 2, &owner);
    readFixture("point_far_corner.txt", point);
    EXPECT_EQ(point.x, INT32_MAX);
    EXPECT_EQ(point.y, INT32_MIN);
    // The usual offsets of +9 and -9 would leave the int range here, and signed overflow is
    // undefined in C++. The pick place is held at the limit instead.
    EXPECT_EQ(point.pickX, INT32_MAX);
    EXPECT_EQ(point.pickY, INT32_MIN);
}

TEST(Points, OldTriggerKindsBecomeTheModeWords)
{
    struct Row {
        int version, oldKind, flag;
        int timing, event, condition;
    };
    // One old kind number is spread over three mode words: 12 and 13 go to the timing, 14, 16 and
    // 18 to the event, 15 to the condition, and 11 and 19 to none. Kind 13 in version 71 also
    // depends on the flag: 1 keeps 13, 0 makes it 17. Version 60 has no such flag, so 13 stays 13
    // even when the row says 0.
    const std::vector<Row> rows = {
        {71, 12, 1, 12, 0, 0}, {71, 13, 1, 13, 0, 0}, {71, 13, 0, 17, 0, 0}, {60, 13, 0, 13, 0, 0},
        {71, 14, 1, 0, 14, 0}, {71, 16, 0, 0, 16, 0}, {60, 18, 1, 0, 18, 0}, {71, 15, 1, 0, 0, 15},
        {60, 15, 1, 0, 0, 15}, {71, 11, 1, 0, 0, 0},  {71, 19, 1, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + " kind " + std::to_string(row.oldKind) + " flag " +
                     std::to_string(row.flag));
        TestNode owner(5, 0, 0, "T");
        PointRep point(0, 0, 2, &owner);
        FILE* in = streamOf(oldPoint(row.version, row.oldKind, row.flag));
        point.read(in, row.version);
        EXPECT_EQ(readRecordWord(in), "");
        fclose(in);
        EXPECT_EQ(point.trigger.switchA, row.timing);
        EXPECT_EQ(point.trigger.switchB, row.event);
        EXPECT_EQ(point.trigger.switchC, row.condition);
    }
}

TEST(Points, ConstructorDefaultsPerKindAndOwner)
{
    struct Row {
        const char* label;
        int ownerKind, kind;
        int timing, condition, exitCode, anchor;
    };
    // An entry starts with timing 12 at anchor 1, an exit with condition 15 and exit code 1 at
    // anchor 5. Only the exit of a synchro differs, with 99 as its anchor.
    const std::vector<Row> rows = {
        {"entry of a task", 5, 2, 12, 0, 0, 1},
        {"exit of a task", 5, 3, 0, 15, 1, 5},
        {"entry of a synchro", 10, 2, 12, 0, 0, 1},
        {"exit of a synchro", 10, 3, 0, 15, 1, 99},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Both owners exist in each round, so the synchro's list can also be checked to stay empty
        // when the task owns the point.
        FakeSynchro synchro("Owner_1");
        TestNode task(5, 0, 0, "Owner_1");
        BaseObj* owner = row.ownerKind == 10 ? static_cast<BaseObj*>(&synchro) : &task;
        PointRep point(30, 40, row.kind, owner);
        EXPECT_EQ(point.trigger.switchA, row.timing);
        EXPECT_EQ(point.trigger.switchC, row.condition);
        EXPECT_EQ(point.exitCode, row.exitCode);
        EXPECT_EQ(point.anchor, row.anchor);
        EXPECT_STREQ(point.name, "Owner_1");
        EXPECT_EQ(point.rate.rate, 6.0f);
        EXPECT_EQ(point.rate.active, 0);
        EXPECT_EQ(point.pendingOwnerKind, -1);
        EXPECT_EQ(point.trigger.link, &point);
        EXPECT_EQ(point.pickX, 39);
        EXPECT_EQ(point.pickY, 31);
        EXPECT_EQ(synchro.inputs.contains(&point), row.ownerKind == 10);
        // The synchro holds a plain pointer to the point, which would dangle if clearing did not
        // take it out.
        point.clear();
        EXPECT_FALSE(synchro.inputs.contains(&point)) << "a cleared point leaves its synchro";
    }
    // With no owner there is no name to take over and no anchor to choose, hence the empty name
    // and -1.
    PointRep orphan(0, 0, 2, nullptr);
    EXPECT_STREQ(orphan.name, "");
    EXPECT_EQ(orphan.anchor, -1);
}

TEST(Points, PickSquareAndTheMidpointTowardsTheOwnersAnchor)
{
    TestNode owner(5, 100, 150, "Box");
    owner.w = 40;
    owner.h = 20;
    PointRep point(100, 50, 2, &owner);  // anchor 1 is the box corner (100, 150)
    struct Row {
        int x, y, hit;
    };
    // Two squares answer, each reaching 10 to every side with the edge included: one round the
    // point (100, 50), one round the midpoint (100, 100) between it and the owner's anchor. So
    // (110, 110) hits and (100, 111) misses. The owner's anchor itself, (100, 150), is no hit.
    const std::vector<Row> rows = {
        {100, 50, 1},  {110, 40, 1},  {90, 60, 1},    {111, 50, -1},  {100, 61, -1},
        {100, 100, 1}, {110, 110, 1}, {100, 111, -1}, {100, 150, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(point.hitAnchor(row.x, row.y), row.hit) << row.x << "," << row.y;
    // The pick place has to follow each move: 20 + 9 and 30 - 9.
    point.setPosition(20, 30);
    EXPECT_EQ(point.pickX, 29);
    EXPECT_EQ(point.pickY, 21);
    // Anchor 5 is the bottom right corner, (140, 170), and the offsets 2 and -3 are added to it.
    point.placeAtAnchor(5, 2, -3);
    EXPECT_EQ(point.x, 142);
    EXPECT_EQ(point.y, 167);
}

TEST(Points, OwnerWriteAndNoOwner)
{
    TestState owner(5, 0, 0, "Task_1");
    owner.setDescription("G1::G2");
    // The point stands alone and is not the owner's exitPoint, so the rename below does not reach
    // it. Its name and description are brought up to date when it is written.
    PointRep point(0, 0, 3, &owner);
    owner.rename("Renamed", 0);
    const std::string text = writeToString([&](FILE* f) { point.write(f); });
    // After the owner's name and kind comes a line that starts with the point's anchor, 5 for an
    // exit, and has the exit code 1 in fourth place.
    EXPECT_EQ(text.rfind("Renamed\n5\n5\t0\t0\t1\t0\t0\n", 0), 0u) << text.substr(0, 40);
    EXPECT_STREQ(point.name, "Renamed") << "the point takes its owner's name when written";
    EXPECT_STREQ(point.description, "G1::G2");

    PointRep alone(0, 0, 2, nullptr);
    const std::string none = writeToString([&](FILE* f) { alone.write(f); });
    // With no owner, NULL is followed directly by the anchor -1. There is no kind line, and a
    // reader that expected one would take the anchor for it.
    EXPECT_EQ(none.rfind("NULL\n-1\t0\t0\t0\t0\t0\n", 0), 0u) << none.substr(0, 40);
    // The point is given an owner so that the read has something to remove. Relinking afterwards
    // must not search, since nothing is pending.
    PointRep back(0, 0, 2, &owner);
    FILE* in = streamOf(none);
    back.read(in, kDbFormatVersion);
    fclose(in);
    EXPECT_EQ(back.owner, nullptr);
    EXPECT_EQ(back.pendingOwnerKind, -1);
    FakeLogic logic;
    back.setLogic(&logic);
    back.relink();
    EXPECT_EQ(back.owner, nullptr);
    EXPECT_EQ(back.pendingOwnerKind, -1);
    EXPECT_STREQ(back.name, "");
}

TEST(Points, RelinkFindsTheOwnerByKindNameAndDescription)
{
    FakeLogic logic;
    // All three share one name: the first two differ by description, the third by kind. Each point
    // must still find its own node.
    TestState top(5, 0, 0, "Task");
    TestState inner(5, 0, 0, "Task");
    inner.setDescription("G1");
    TestState other(70, 0, 0, "Task");
    for (TestState* node : {&top, &inner, &other}) {
        node->createPoint(2);
        node->createPoint(3);
        logic.adopt(node);
    }
    // Every node written and read back into a second logic, then relinked.
    FakeLogic loaded;
    std::vector<std::unique_ptr<TestState>> copies;
    for (TestState* node : {&top, &inner, &other}) {
        const std::string text = writeToString([&](FILE* f) { node->write(f); });
        // The copy is built without a kind, so the kind compared further down comes from the text.
        auto copy = std::make_unique<TestState>();
        FILE* in = streamOf(text);
        copy->read(in, kDbFormatVersion);
        fclose(in);
        loaded.adopt(copy.get());
        // Moving the unique_ptr leaves the node at its address, so the pointer already stored in
        // the logic stays valid.
        copies.push_back(std::move(copy));
    }
    for (auto& copy : copies) {
        EXPECT_EQ(copy->entryPoint->belongsTo(copy->kind), 0) << "not linked yet";
        copy->relink();
    }
    for (auto& copy : copies) {
        SCOPED_TRACE(copy->description ? copy->description : "top");
        EXPECT_EQ(copy->entryPoint->owner, copy.get());
        EXPECT_EQ(copy->exitPoint->owner, copy.get());
        EXPECT_EQ(copy->entryPoint->pendingOwnerKind, -1);
        EXPECT_EQ(copy->entryPoint->pendingOwnerName(), nullptr);
        EXPECT_EQ(copy->entryPoint->belongsTo(copy->kind), 1);
        EXPECT_STREQ(copy->exitPoint->name, "Task");
    }

    // An owner kind without a node list (a knowledge context) is left to its owner.
    TestState context(29, 0, 0, "Ctx");
    context.createPoint(2);
    const std::string text = writeToString([&](FILE* f) { context.write(f); });
    TestState read(29, 0, 0, "Ctx");
    FILE* in = streamOf(text);
    read.read(in, kDbFormatVersion);
    fclose(in);
    loaded.adopt(&read);
    read.relink();
    EXPECT_EQ(read.entryPoint->owner, nullptr);
    // The owner sets itself by hand here, and the point takes its name in the same call.
    read.entryPoint->setOwner(&read, 0);
    EXPECT_EQ(read.entryPoint->owner, &read);
    EXPECT_STREQ(read.entryPoint->name, "Ctx");
}

TEST(Points, CopiesDuplicateTheTriggerAndTakeTheNewOwner)
{
    IdCounter counter;
    TestState owner(70, 0, 0, "Src");
    TestState other(70, 0, 0, "Dest");
    PointRep point(5, 6, 2, &owner);
    point.assignId();
    // These fields get values other than the constructor's defaults, so a field missed by the copy
    // would show.
    point.repeat = 1;
    point.exitCode = 4;
    point.trigger.setCondition("a, b");
    point.trigger.code1.text = strDup("go();");
    point.react.setName("Fired");
    point.react.value = 9;
    PointRep copy(point, &other);
    EXPECT_EQ(copy.id, -1);
    EXPECT_STREQ(copy.name, "Dest");
    EXPECT_EQ(copy.owner, &other);
    // The link is a pointer to the point that holds the trigger. Copied as it stands, it would
    // lead to the source.
    EXPECT_EQ(copy.trigger.link, &copy);
    EXPECT_EQ(point.trigger.link, &point);
    EXPECT_STREQ(copy.trigger.condition, "a,b");
    // The two sides are char pointers, so this compares addresses: each point needs its own text,
    // or changing or freeing one would damage the other. setCondition has also dropped the blank
    // after the comma.
    EXPECT_NE(copy.trigger.condition, point.trigger.condition);
    EXPECT_STREQ(copy.trigger.code1.getText(), "go();");
    EXPECT_NE(copy.trigger.code1.text, point.trigger.code1.text);
    EXPECT_EQ(copy.trigger.switchA, 12);
    EXPECT_EQ(copy.exitCode, 4);
    EXPECT_EQ(copy.repeat, 1);
    EXPECT_EQ(copy.x, 5);
    // The pick place is 6 - 9 = -3; a place near the origin may give a negative one.
    EXPECT_EQ(copy.pickY, -3);
    EXPECT_STREQ(copy.react.eventName(), "Fired");
    EXPECT_EQ(copy.react.value, 9);

    copy.setOwner(&owner, 1);
    EXPECT_EQ(copy.repeat, 0) << "a state owner drops the repeat flag";
    EXPECT_STREQ(copy.name, "Src");

    point.trigger.switchB = 14;
    // With event mode 14 the condition "a,b" is split at the comma into two names, and the caller
    // owns the returned array. Mode 16 gives null for the same condition, so callers must check
    // before use.
    std::unique_ptr<FArray<char>> names(point.eventNames());
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->count, 2);
    EXPECT_STREQ(names->items[1], "b");
    point.trigger.switchB = 16;
    EXPECT_EQ(point.eventNames(), nullptr);
}

TEST(TextBoxes, LayoutsReadIntoTheFields)
{
    struct Row {
        int version;
        const char* groupLine;
        int groupId, groupKind;
    };
    // The group line exists from version 415 on. Under 414 the reader must not look for it and
    // leaves both numbers at 0.
    for (const Row& row : std::vector<Row>{{414, "", 0, 0}, {415, "12\t7\n", 12, 7}}) {
        SCOPED_TRACE(row.version);
        // The 5 is the length of the box's text in bytes, with \xbc standing for a line break and
        // @ for a blank in the font name. Under 414 END follows the text with no line end between,
        // so only the length tells the reader where to stop. The literal is split after \xbc
        // because c and d are hex digits and would be taken into the escape.
        const std::string text = std::string("NULL\nInfo\n8\t71\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n16777215\n") +
                                 "15\t25\t3\t4\n10\t1\t2\t3\nCourier@New\n5\nab\xbc"
                                 "cd" +
                                 row.groupLine + "END\n";
        TextRep box(0, 0);
        FILE* in = streamOf(text);
        box.read(in, row.version);
        EXPECT_EQ(readRecordWord(in), "END");
        fclose(in);
        EXPECT_EQ(box.x, 15);
        EXPECT_EQ(box.y, 25);
        EXPECT_EQ(box.style1, 3);
        EXPECT_EQ(box.style2, 4);
        EXPECT_EQ(box.fontSize, 10);
        EXPECT_EQ(box.fontAttr[2], 3);
        EXPECT_STREQ(box.font, "Courier New");
        EXPECT_EQ(box.text(), "ab\ncd");
        EXPECT_EQ(box.groupId, row.groupId);
        EXPECT_EQ(box.groupKind, row.groupKind);
        EXPECT_EQ(box.group, nullptr);
        EXPECT_EQ(box.hasDescription(), 0);
    }
}

TEST(TextBoxes, EditorFilesKeepTheTextAndTheRuntimeFileLeavesItOut)
{
    TextRep box(10, 20);
    EXPECT_STREQ(box.name, "Info");
    EXPECT_STREQ(box.font, "MS Sans Serif");
    EXPECT_EQ(box.fontSize, 8);
    EXPECT_EQ(box.style1, 1);
    // An empty line counts, and so does the empty rest after the last line break: "Line one", "",
    // "Line three" and "" make 4.
    box.setText("Line one\n\nLine three\n");
    EXPECT_EQ(box.lines.count, 4);
    TestObj group(7, "Grp");
    group.id = 33;
    box.attachGroup(&group);
    EXPECT_STREQ(box.description, "Grp");
    EXPECT_EQ(box.hasDescription(), 1);

    const std::string saved = writeToString([&](FILE* f) { box.write(f); });
    TextRep back(0, 0);
    FILE* in = streamOf(saved);
    back.read(in, kDbFormatVersion);
    fclose(in);
    EXPECT_EQ(back.text(), "Line one\n\nLine three\n");
    EXPECT_EQ(back.groupId, 33);
    EXPECT_EQ(back.groupKind, 7);
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.group, nullptr) << "the group pass links it";
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), saved) << "an unlinked box keeps its group reference";

    // The mode is global. It is set back before anything is checked, or later writes would leave
    // out their text as well.
    setRuntimeFileMode(1);
    const std::string runtime = writeToString([&](FILE* f) { box.write(f); });
    setRuntimeFileMode(0);
    // A text length of 0 follows the font, and the group's id and kind come straight after it.
    EXPECT_NE(runtime.find("MS@Sans@Serif\n0\n33\t7\n"), std::string::npos) << runtime;
}

TEST(TextBoxes, CopiesAreNumberedAtOnceAndOwnTheirLines)
{
    IdCounter counter(500);
    TextRep box(3, 4);
    box.setText("a\nb");
    box.id = 7;
    std::unique_ptr<Base> clone(box.clone());
    auto* copy = dynamic_cast<TextRep*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The counter starts at 500 and the copy takes the next number, 501, instead of the source's
    // 7. An arrow's clone, by contrast, waits at -1 for its id.
    EXPECT_EQ(copy->id, 501);
    EXPECT_EQ(copy->text(), "a\nb");
    EXPECT_NE(copy->lines.items[0], box.lines.items[0]);
    EXPECT_EQ(copy->x, 3);
    // Clearing the source must leave the copy's two lines alone, which works only if they were
    // duplicated.
    box.clear();
    EXPECT_EQ(box.lines.count, 0);
    EXPECT_EQ(copy->lines.count, 2);
}

TEST(DiagramFile, StateWithPointsArrowAndTextBoxRewritesTheSameBytes)
{
    const std::string original = readWhole("state_687.txt");
    ASSERT_FALSE(original.empty());
    FILE* in = streamOf(original);
    int version = 0;
    // The version line is read here because the records expect the version as an argument; the
    // state and the text box then follow in the same stream.
    ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
    TestState state;
    state.read(in, version);
    TextRep box(0, 0);
    box.read(in, version);
    EXPECT_EQ(readRecordWord(in), "END");
    fclose(in);

    ASSERT_NE(state.entryPoint, nullptr);
    ASSERT_NE(state.exitPoint, nullptr);
    ASSERT_NE(state.arrow, nullptr);
    EXPECT_EQ(state.exitPoint->exitCode, 2);
    EXPECT_EQ(state.exitPoint->react.kind, 34);
    EXPECT_EQ(state.arrow->immediate, 1);
    EXPECT_EQ(state.arrow->react.kind, 35);
    EXPECT_STREQ(state.arrow->ends.targetName, "Next");
    EXPECT_EQ(box.text(), "First line\nSecond line");

    // The lambda writes state and box as they are at each call, so the same code serves the
    // unlinked and the linked state. The version line and END are added to match the fixture, as
    // the records do not write them.
    auto rewrite = [&] {
        return writeToString([&](FILE* f) {
            fprintf(f, "%d\n", kDbFormatVersion);
            state.write(f);
            box.write(f);
            fprintf(f, "END\n");
        });
    };
    EXPECT_EQ(rewrite(), original) << "written before linking";

    // Linked inside a logic the same bytes come out of the links.
    FakeLogic logic;
    // The target must match the arrow's stored reference in kind, name and description, or relink
    // would not find it. Once linked, the reference is written from this node, so its name also
    // decides whether the bytes stay the same.
    TestState next(5, 0, 0, "Next");
    next.setDescription("Grp");
    logic.adopt(&next);
    logic.adopt(&state);
    state.relink();
    EXPECT_EQ(state.entryPoint->owner, &state);
    EXPECT_EQ(state.exitPoint->owner, &state);
    EXPECT_EQ(state.arrow->ends.source, &state);
    EXPECT_EQ(state.arrow->ends.target, &next);
    EXPECT_EQ(rewrite(), original) << "written after linking";
}
