// The node records of a logic on their own: what a new one holds, where its anchors
// lie, and how the lists keep, copy and write them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogicTestSupport.h"

using namespace lgtest;

// Node records are checked here apart from any drawing: the values a new one starts with, the
// places where a click meets an anchor, and what survives writing and reading. Most of the later
// tests follow one path: build a node, write it to a string, read that text into another node, and
// write again. Comparing the two texts covers the fields that are written without naming each of
// them, while separate checks pick out the values a test is about. Each test has its own id
// counter, in place before the records are made.
TEST(NodeRecords, NewRecordsHoldTheirDefaults)
{
    IdCounter ids;
    // A null name makes the record fall back on a short name of its kind: Tsk here, and Act, Dly,
    // Lnk and Wch further down.
    TaskRep task(10, 20, nullptr);
    EXPECT_STREQ(task.name, "Tsk");
    EXPECT_FLOAT_EQ(task.rate.rate, 2.0f);
    EXPECT_EQ(task.rate.active, 1);
    EXPECT_EQ(task.rate.base, 30);
    EXPECT_EQ(task.optionWord, 1);
    EXPECT_EQ(task.colour, 0xD3D36A);
    EXPECT_EQ(task.arrow->anchor, 6);
    EXPECT_EQ(task.arrow->endKind, 1);
    EXPECT_EQ(task.hasExit(), 1);
    EXPECT_EQ(task.getSnippet3(), nullptr);
    EXPECT_EQ(task.getSnippet4(), nullptr);

    ActnRep action(0, 0, nullptr);
    EXPECT_STREQ(action.name, "Act");
    EXPECT_EQ(action.colour, 0xFFFFF0);
    EXPECT_EQ(action.arrow->anchor, 4);
    // Only the action starts with text in its third snippet; the task and the state return null
    // there, so callers have to allow for both.
    EXPECT_STREQ(action.getSnippet3(),
                 "// Put here the Action code.\n// Use edata()/ename() for Event data/name\n// return RESTART to "
                 "return to the EPoint.\n// return ABORT to break the flow.\n\n");
    EXPECT_EQ(action.hasNoDelay(), 1);
    StateRep state(0, 0, nullptr);
    EXPECT_EQ(state.colour, 0xFBF3D0);
    EXPECT_EQ(state.getSnippet2(), nullptr);
    EXPECT_EQ(state.getSnippet3(), nullptr);

    DelayRep delay(100, 200, nullptr);
    EXPECT_STREQ(delay.name, "Dly");
    EXPECT_FLOAT_EQ(delay.rate.rate, 6.0f);
    EXPECT_EQ(delay.rate.active, 0);
    // A delay is placed by its centre and sized by its radius, which is why w stays 0. Its arrow
    // starts out pointing straight down, from y 200 to 230.
    EXPECT_EQ(delay.radius, 7);
    EXPECT_EQ(delay.w, 0);
    EXPECT_EQ(delay.opX, 109);
    EXPECT_EQ(delay.opY, 184);
    EXPECT_EQ(delay.arrow->anchor, 2);
    EXPECT_EQ(delay.arrow->ends.end.x, 100);
    EXPECT_EQ(delay.arrow->ends.end.y, 230);
    EXPECT_EQ(delay.isUntimed(), 1);
    // The switch alone makes the delay timed, with its rate left as the constructor set it.
    delay.trigger.switchB = 14;
    EXPECT_EQ(delay.isUntimed(), 0);

    // A link can be made with no source, no target and no logic; status 11 is what it shows while
    // unconnected.
    LinkRep link(nullptr, 0, nullptr, 0, nullptr);
    EXPECT_STREQ(link.name, "Lnk");
    EXPECT_EQ(link.trigger.switchC, 15);
    EXPECT_EQ(link.status, 11);
    EXPECT_EQ(link.reaction.kind, 0);

    // The corners start at the box position until the drawing places them.
    ChoiceRep choice(50, 60, nullptr);
    EXPECT_EQ(choice.colour, 0x808000);
    EXPECT_EQ(choice.p2.x, 50);
    EXPECT_EQ(choice.opX, 52);
    EXPECT_EQ(choice.opY, 55);
    EXPECT_EQ(choice.yes->anchor, 2);
    // The two exits start as mirror images around x 50: yes ends at 50 + 10, no at 50 - 10, both
    // 40 below the box position.
    EXPECT_EQ(choice.yes->ends.end.x, 60);
    EXPECT_EQ(choice.yes->ends.end.y, 100);
    EXPECT_EQ(choice.no->anchor, 3);
    EXPECT_EQ(choice.no->ends.end.x, 40);
    EXPECT_TRUE(choice.conditionFlag());

    SplitRep split(50, 60, nullptr);
    EXPECT_EQ(split.w, 5);
    EXPECT_EQ(split.h, 10);
    EXPECT_EQ(split.opX, 55);
    EXPECT_EQ(split.opY, 55);
    // Here too the arrows spread evenly, 15 to each side of x 50, and end 40 below y 60.
    EXPECT_EQ(split.first->ends.end.x, 65);
    EXPECT_EQ(split.second->ends.end.x, 35);
    EXPECT_EQ(split.first->ends.end.y, 100);
    EXPECT_EQ(split.delay, 0);
    // The text is read as hours, minutes and seconds: 1 * 60 + 30 = 90.
    split.setDelay("00:01:30");
    EXPECT_EQ(split.delay, 90);

    WatchRep watcher(30, 40, nullptr);
    EXPECT_STREQ(watcher.name, "Wch");
    EXPECT_FLOAT_EQ(watcher.rate.rate, 30.0f);
    EXPECT_EQ(watcher.rate.active, 1);
    EXPECT_EQ(watcher.rate.phase, 1);
    EXPECT_EQ(watcher.size, 15);
    EXPECT_EQ(watcher.colour1, 0x00FF00);
    EXPECT_EQ(watcher.colour2, 0x999999);
    EXPECT_EQ(watcher.isEnabled(), 1);
}

TEST(NodeRecords, AnchorsAndHitTests)
{
    struct Hit {
        const char* what;
        BaseObj* record;
        int x, y;
        // -1 is a miss, and 0 is a hit on the record that is on none of its numbered anchors, as
        // in the middle of the action.
        int anchor;
    };
    IdCounter ids;
    StateRep state(100, 100, "S");
    // The state and the action get the same box, 100 to 200 across and 100 to 180 down. That puts
    // the middle of the top at (150, 100) and the middle of the left side at (100, 140), and lets
    // the anchors of both kinds be compared below.
    state.w = 100;
    state.h = 80;
    ActnRep action(100, 100, "A");
    action.w = 100;
    action.h = 80;
    // With radius 7 the rim is at x 107 on the right and y 93 at the top. A click at 112 is 5 away
    // and still hits; 113 is 6 away and misses.
    DelayRep delay(100, 100, "D");
    // Nothing has drawn this choice, so its corners still lie at (100, 100). The input corner
    // takes a click 10 off in both directions, and 11 is too far.
    ChoiceRep choice(100, 100, "C");
    SplitRep split(100, 100, "P");
    // The watcher answers up to 10 from its position and not at 11, although its size is 15.
    WatchRep watcher(100, 100, "W");
    const std::vector<Hit> hits = {
        {"state corner square", &state, 112, 112, 5},
        {"state past the square", &state, 114, 112, -1},
        {"state top", &state, 150, 95, 1},
        {"state left", &state, 92, 140, 2},
        {"state bottom right", &state, 195, 185, 8},
        {"action left", &action, 100, 140, 1},
        {"action top", &action, 150, 100, 2},
        {"action centre", &action, 150, 140, 0},
        {"action corner", &action, 100, 100, -1},
        {"delay top", &delay, 100, 93, 1},
        {"delay right, 5 away", &delay, 112, 100, 4},
        {"delay 6 away", &delay, 113, 100, -1},
        {"choice input corner", &choice, 110, 90, 1},
        {"choice elsewhere", &choice, 111, 100, -1},
        {"splitter right", &split, 105, 110, 2},
        {"watcher", &watcher, 110, 110, 0},
        {"watcher 11 away", &watcher, 111, 100, -1},
    };
    // The calls go through BaseObj, so each kind answers with its own hit test.
    for (const Hit& hit : hits)
        EXPECT_EQ(hit.record->hitAnchor(hit.x, hit.y), hit.anchor) << hit.what;

    // A state puts its points on its corners 5 and 8; its anchors 1 and 2 are the
    // action's 2 and 1.
    EXPECT_EQ(state.pointAnchor(2), 5);
    EXPECT_EQ(state.pointAnchor(3), 8);
    Point2i top;
    Point2i left;
    // Both points must be the middle of the top side, (150, 100). The comparison holds only as
    // long as the two boxes have equal position and size.
    state.getAnchor(1, &top);
    action.getAnchor(2, &left);
    EXPECT_EQ(top.x, left.x);
    EXPECT_EQ(top.y, left.y);
    // The point must land on the corner that pointAnchor named for kind 2.
    BaseObj* entry = state.createPoint(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(static_cast<PointRep*>(entry)->anchor, 5);
    EXPECT_EQ(static_cast<PointRep*>(entry)->repeat, 0);
}

TEST(NodeRecords, ListsReadInOrderAddSortedAndCopyTheTopLevel)
{
    IdCounter ids;
    LogkRep logic;
    TaskList& tasks = logic.tasks;
    // Added in reverse order, so finding a in front shows that newRep sorts and does not merely
    // append.
    for (const char* name : {"b", "a"})
        tasks.newRep(&logic, 0, 0, name);
    EXPECT_STREQ(tasks.at(0)->name, "a");
    EXPECT_GT(tasks.at(0)->id, 0);
    EXPECT_EQ(tasks.at(0)->logic, &logic);
    // This takes b out of the top level. The copy and the two lookups at the end depend on it.
    tasks.at(1)->setDescription("G1");

    const std::string text = writeToString([&](FILE* f) { tasks.write(f); });
    TaskList back;
    MemoryFile in(text);
    ASSERT_EQ(back.read(in.get(), kDbFormatVersion), 1);
    ASSERT_EQ(back.count(), 2);
    EXPECT_STREQ(back.at(1)->description, "G1");

    TaskList copies;
    tasks.copyTo(copies);
    ASSERT_EQ(copies.count(), 1);
    EXPECT_STREQ(copies.at(0)->name, "a");
    // The copy is a record of its own with the same name, so changing one list leaves the other's
    // record alone.
    EXPECT_NE(copies.at(0), tasks.at(0));
    EXPECT_EQ(tasks.find("b", "G1"), tasks.at(1));
    // Without a group the lookup covers the top level only, so b is not found although the list
    // holds it.
    EXPECT_EQ(tasks.find("b"), nullptr);
}

// A list reads each task, action, choice, splitter and synchro into a record made without the
// arrows a new node is made with (the read drops those first): whole or cut short
// anywhere, at this version or an old one, such a record reads and then writes as a new
// node does from the same bytes, with the arrows of the file or without one.
TEST(NodeRecords, NodesMadeForAReadReadAsNewNodes)
{
    struct Node {
        const char* what;
        // These are plain function pointers, so the lambdas in the table must not capture
        // anything.
        std::unique_ptr<BaseObj> (*made)();
        // The bare record a list makes for reading, to be compared with the fully built one from
        // the member above.
        std::unique_ptr<BaseObj> (*toRead)();
        void (*dropArrow)(BaseObj&);
    };
    const std::vector<Node> nodes = {
        {"task", [] { return std::unique_ptr<BaseObj>(new TaskRep(0, 0, "")); },
         [] { return std::unique_ptr<BaseObj>(TaskRep::madeToRead()); },
         [](BaseObj& n) { static_cast<TaskRep&>(n).deleteArrow(); }},
        {"action", [] { return std::unique_ptr<BaseObj>(new ActnRep(0, 0, "")); },
         [] { return std::unique_ptr<BaseObj>(ActnRep::madeToRead()); },
         [](BaseObj& n) { static_cast<ActnRep&>(n).deleteArrow(); }},
        {"choice", [] { return std::unique_ptr<BaseObj>(new ChoiceRep(0, 0, "")); },
         [] { return std::unique_ptr<BaseObj>(ChoiceRep::madeToRead()); },
         [](BaseObj& n) {
             auto& choice = static_cast<ChoiceRep&>(n);
             // One of the two arrows goes and yes stays. The pointer has to be cleared too, or the
             // write that follows would use a deleted arrow.
             delete choice.no;
             choice.no = nullptr;
         }},
        {"splitter", [] { return std::unique_ptr<BaseObj>(new SplitRep(0, 0, "")); },
         [] { return std::unique_ptr<BaseObj>(SplitRep::madeToRead()); },
         [](BaseObj& n) {
             auto& splitter = static_cast<SplitRep&>(n);
             delete splitter.first;
             splitter.first = nullptr;
         }},
        {"synchro", [] { return std::unique_ptr<BaseObj>(new SyncRep(0, 0, "")); },
         [] { return std::unique_ptr<BaseObj>(SyncRep::madeToRead()); },
         [](BaseObj& n) {
             auto& synchro = static_cast<SyncRep&>(n);
             delete synchro.arrow;
             synchro.arrow = nullptr;
         }},
    };
    // BaseObj does not offer readDamaged here, so the cast crosses over to ReadCheck. On a
    // reference a failed cast throws, so a kind without ReadCheck would fail the test instead of
    // passing unnoticed.
    const auto damaged = [](const BaseObj& node) { return dynamic_cast<const ReadCheck&>(node).readDamaged(); };
    for (const Node& kind : nodes) {
        for (const bool withArrow : {true, false}) {
            IdCounter ids;
            std::unique_ptr<BaseObj> source = kind.made();
            // A name and a group of its own give the text values that differ from the defaults, so
            // some of the cuts fall inside them.
            source->rename("Node_1", 0);
            source->setDescription("G1");
            if (!withArrow)
                kind.dropArrow(*source);
            const std::string text = writeToString([&](FILE* f) { source->write(f); });
            // The bytes are the same for both versions; under 63 the reader takes today's text by
            // old rules. The result need not make sense, it only has to be the same for both
            // records.
            for (const int version : {kDbFormatVersion, 63}) {
                // The bound is inclusive: a text of n characters gives n + 1 inputs, from the
                // empty one at cut 0 to the whole text.
                for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                    SCOPED_TRACE(std::string(kind.what) + (withArrow ? " with its arrows" : " short of one") +
                                 ", version " + std::to_string(version) + ", cut at " + std::to_string(cut));
                    const std::string bytes = text.substr(0, cut);
                    std::unique_ptr<BaseObj> made = kind.made();
                    std::unique_ptr<BaseObj> toRead = kind.toRead();
                    // Each record reads from its own stream, since the first read moves its
                    // stream's position.
                    MemoryFile a(bytes);
                    made->read(a.get(), version);
                    MemoryFile b(bytes);
                    toRead->read(b.get(), version);
                    // Damage is expected at many cuts, so the test asks for agreement and not for
                    // 0.
                    EXPECT_EQ(damaged(*toRead), damaged(*made));
                    // Writing both out compares the fields that reach the file, including which
                    // arrows are there after a read that stopped halfway.
                    EXPECT_EQ(writeToString([&](FILE* f) { toRead->write(f); }),
                              writeToString([&](FILE* f) { made->write(f); }));
                }
            }
        }
    }
}

TEST(NodeRecords, WatchersAreWrittenWithTheirMembers)
{
    IdCounter ids;
    LogkRep logic("Watch");
    auto* first = static_cast<WatchRep*>(logic.newObject(73, 10, 20, "First"));
    // Only First is disabled, so the flag must travel with its own record and not come from a
    // default.
    first->disabled = 1;
    logic.newObject(73, 30, 40, "Second");
    const std::string text = writeToString([&](FILE* f) { logic.write(f); });
    LogkRep back;
    MemoryFile in(text);
    back.read(in.get(), kDbFormatVersion);
    // The logic is not relinked after the read: the watchers are already listed and can be found
    // by name.
    ASSERT_EQ(back.watchers.count(), 2);
    auto* firstBack = static_cast<WatchRep*>(back.findObject(73, "First", nullptr));
    ASSERT_NE(firstBack, nullptr);
    EXPECT_EQ(firstBack->x, 10);
    EXPECT_EQ(firstBack->disabled, 1);
    EXPECT_EQ(firstBack->isDisabled(), 1);
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), text);
}

// A node and its transition arrow each write their own description; read back, each keeps
// the one it wrote, though the node's read passes its description on as setting it does.
TEST(NodeRecords, ANodeAndItsArrowReadBackTheirOwnDescriptions)
{
    struct Case {
        const char* what;
        const char* node;   // null: none
        const char* arrow;  // null: none
    };
    const std::vector<Case> cases = {
        {"the arrow without, the node with", nullptr, "G1"},
        {"another each", "A1", "G1"},
        {"the same", "G1", "G1"},
        {"the node without", "A1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdCounter ids;
        TaskRep task(10, 20, "t");
        ActnRep action(10, 20, "a");
        for (StateObj* node : std::vector<StateObj*>{&task, &action}) {
            SCOPED_TRACE(node->name);
            // The order matters: setting the node's description passes it on to the arrow. For A1
            // and G1 the arrow first becomes A1 and then gets its own G1; the other way round, G1
            // would be lost before the write.
            node->setDescription(c.node);
            node->arrow->setDescription(c.arrow);
            const std::string text = writeToString([&](FILE* f) { node->write(f); });
            MemoryFile in(text);
            // The new record must be of the same kind as the written one, as the text does not
            // choose the class here. The cast gives both branches one pointer type, which the
            // conditional needs.
            std::unique_ptr<StateObj> back(node == &task ? static_cast<StateObj*>(new TaskRep(0, 0, "x"))
                                                         : new ActnRep(0, 0, "x"));
            back->read(in.get(), kDbFormatVersion);
            ASSERT_NE(back->arrow, nullptr);
            // EXPECT_STREQ takes null as a value of its own: a null case passes only if the arrow
            // comes back with no description at all, not with an empty one.
            EXPECT_STREQ(back->arrow->description, c.arrow);
            EXPECT_STREQ(back->description, c.node);
            EXPECT_EQ(writeToString([&](FILE* f) { back->write(f); }), text);
        }
    }
}

// The same for the nodes whose exit arrows are read before the node's own part: choices
// (both arrows), splitters (both), delays and synchros.
TEST(NodeRecords, AnOperatorAndItsArrowsReadBackTheirOwnDescriptions)
{
    struct Node {
        const char* what;
        std::unique_ptr<BaseObj> (*make)();
        // Lists the exit arrows in a fixed order, so that an index means the same arrow before the
        // write and after the read.
        std::vector<ArrowRep*> (*arrows)(BaseObj&);
    };
    const std::vector<Node> nodes = {
        {"choice", [] { return std::unique_ptr<BaseObj>(new ChoiceRep(10, 20, "c")); },
         [](BaseObj& n) {
             return std::vector<ArrowRep*>{static_cast<ChoiceRep&>(n).yes, static_cast<ChoiceRep&>(n).no};
         }},
        {"splitter", [] { return std::unique_ptr<BaseObj>(new SplitRep(10, 20, "s")); },
         [](BaseObj& n) {
             return std::vector<ArrowRep*>{static_cast<SplitRep&>(n).first, static_cast<SplitRep&>(n).second};
         }},
        {"delay", [] { return std::unique_ptr<BaseObj>(new DelayRep(10, 20, "d")); },
         [](BaseObj& n) { return std::vector<ArrowRep*>{static_cast<DelayRep&>(n).arrow}; }},
        {"synchro", [] { return std::unique_ptr<BaseObj>(new SyncRep(10, 20, "y")); },
         [](BaseObj& n) { return std::vector<ArrowRep*>{static_cast<SyncRep&>(n).arrow}; }},
    };
    // Each arrow's own description; the node's.
    struct Case {
        const char* what;
        const char* node;
        // Delays and synchros have one arrow and use the first entry only; for them the second is
        // ignored.
        const char* arrows[2];
    };
    const std::vector<Case> cases = {
        {"the arrows without, the node with", "G1", {nullptr, nullptr}},
        {"another each", "A1", {"G1", "G2"}},
        {"the same", "G1", {"G1", "G1"}},
        {"the node without", nullptr, {"A1", nullptr}},
    };
    for (const Node& kind : nodes) {
        SCOPED_TRACE(kind.what);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            IdCounter ids;
            const std::unique_ptr<BaseObj> node = kind.make();
            // Set before the arrows get theirs, for the same reason as in the test above: a node
            // hands its description on.
            node->setDescription(c.node);
            const std::vector<ArrowRep*> arrows = kind.arrows(*node);
            for (size_t i = 0; i < arrows.size(); ++i) {
                ASSERT_NE(arrows[i], nullptr);
                arrows[i]->setDescription(c.arrows[i]);
            }
            const std::string text = writeToString([&](FILE* f) { node->write(f); });
            MemoryFile in(text);
            const std::unique_ptr<BaseObj> back = kind.make();
            back->read(in.get(), kDbFormatVersion);
            EXPECT_STREQ(back->description, c.node);
            // The arrows are collected again after the read, because a read may replace those the
            // node was made with and leave earlier pointers stale.
            const std::vector<ArrowRep*> read = kind.arrows(*back);
            for (size_t i = 0; i < read.size(); ++i) {
                ASSERT_NE(read[i], nullptr) << i;
                EXPECT_STREQ(read[i]->description, c.arrows[i]) << i;
            }
            // Writing once more must give the first text, so reading has not shifted a description
            // between the node and its arrows, nor changed another written field.
            EXPECT_EQ(writeToString([&](FILE* f) { back->write(f); }), text);
        }
    }
}
