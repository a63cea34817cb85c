// The object base's own operations and the object list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/Ov_BaseList.h"
#include "simobjects/SnapshotStream.h"

namespace {

// Keeps a copy of each post for later comparison. The C strings become std::string, so a record
// stays valid after the sender's buffers are gone, and the defaulted == lets a test compare a
// whole post at once.
struct Gui : GuiEventSink {
    struct Post {
        int kind;
        std::string name, target, text;
        int type, value;
        bool operator==(const Post&) const = default;
    };
    void post(int kind, const char* name, const char* target, const char* text, int type, int value) override
    {
        posts.push_back({kind, name, target, text, type, value});
    }
    std::vector<Post> posts;
};

// Flushes first so that buffered output is in the file, then reads from the start. A line longer
// than 255 characters arrives in pieces that are joined again. The read position is left at the
// end of the file.
std::string readAll(FILE* f)
{
    fflush(f);
    rewind(f);
    std::string all;
    char line[256];
    while (fgets(line, sizeof line, f))
        all += line;
    return all;
}

// A new event carries one reference, its creator's. Making it current adds one, and replacing it
// gives that one back.
TEST(Base, ActivateCountsReferences)
{
    resetRunContext();
    TestDef def{18, "Comp"};
    TestObj obj(&def, 18);
    Ov_Event* a = new Ov_Event("a", 0, nullptr, nullptr);
    Ov_Event* b = new Ov_Event("b", 0, nullptr, nullptr);
    obj.releaseEvent();  // nothing current: nothing happens
    obj.activate(a, nullptr);
    EXPECT_EQ(a->refcount, 2);
    // Activating the event that is already current must leave the count at 2; a second reference
    // would never be given back.
    obj.activate(a, nullptr);
    EXPECT_EQ(a->refcount, 2);
    obj.activate(b, nullptr);
    EXPECT_EQ(a->refcount, 1);
    EXPECT_EQ(b->refcount, 2);
    obj.activate(nullptr, nullptr);
    EXPECT_EQ(obj.currentEvent, nullptr);
    EXPECT_EQ(b->refcount, 1);
    // Four activate() calls give four notices, including the repeated event and the null one. The
    // releaseEvent() call at the top, with nothing current, adds none.
    EXPECT_EQ(obj.notified, (std::vector<int>{114, 114, 114, 114}));
    // This takes a back to 2 references. The two releases below drop the creator's share, so b
    // goes from 1 to 0 while a lives on with the object's reference.
    obj.activate(a, nullptr);
    a->release();
    b->release();
    // The destructor releases the last reference to a (LSan checks).
}

TEST(Base, ScopesAncestorsStampsAndWholeSeconds)
{
    resetRunContext();
    TestDef def{18, "X"};
    // Pairs of type and expected scope. Types 17 and 999 share scope 7.
    const std::vector<std::pair<int, int>> scopes = {{1, 3},  {7, 2},   {14, 6},   {28, 4}, {29, 1},
                                                     {38, 5}, {60, 11}, {107, 20}, {17, 7}, {999, 7}};
    for (auto [type, scope] : scopes) {
        TestObj o(&def, type);
        EXPECT_EQ(o.scopeOf(), scope) << type;
    }
    // The chain runs c, b, a through parent. The object named other has the same definition and
    // type as c but no link to it, so ancestry must follow the pointers. An object is not its own
    // ancestor.
    TestObj a(&def, 7), b(&def, 7), c(&def, 5), other(&def, 5);
    b.parent = &a;
    c.parent = &b;
    EXPECT_EQ(c.isAncestor(&a), 1);
    EXPECT_EQ(c.isAncestor(&b), 1);
    EXPECT_EQ(c.isAncestor(&other), 0);
    EXPECT_EQ(a.isAncestor(&a), 0);

    runContext().tickCount = 1000;
    // The two counters differ on purpose: 1000 gives the stamp 1001, while the per-second count
    // would give 4.
    runContext().cyclesThisSecond = 3;
    c.stampNextCycle();
    EXPECT_EQ(c.stamp, 1001);  // from the total count, not the per-second one
    runContext().tickCount = 990;
    EXPECT_EQ(c.isWholeSecond(), 1);
    runContext().tickCount = 991;
    EXPECT_EQ(c.isWholeSecond(), 0);
    resetRunContext();
}

TEST(Base, PrintAndPostToGui)
{
    resetRunContext();
    TestDef def{18, "Engine"};
    TestObj obj(&def, 18);
    FILE* log = tmpfile();
    // The log is global to the process. The former one is put back before fclose, so nobody can
    // print to a closed file.
    FILE* former = setSimOutLog(log);
    obj.print(nullptr);
    obj.disable();
    obj.print(nullptr);
    EXPECT_EQ(readAll(log), "   Component: (Engine) is enabled\n   Component: (Engine) is disabled\n");
    setSimOutLog(former);
    fclose(log);

    Gui gui;
    runContext().gui = &gui;
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, which the post shows as 01:02:05 in its name field.
    runContext().simTime = 3725;
    const std::string longText(200, 'x');
    obj.postToGui(longText.c_str(), 9);
    ASSERT_EQ(gui.posts.size(), 1u);
    // The 200 characters are cut to 127. The type 18 comes from the object, and the 9 is the value
    // passed in.
    EXPECT_EQ(gui.posts[0], (Gui::Post{1002, "01:02:05", "", longText.substr(0, 127), 18, 9}));
    resetRunContext();
}

TEST(BaseList, WalksFindsAndAddsOnce)
{
    resetRunContext();
    TestDef go{5, "Go"}, stop{5, "Stop"}, lower{5, "go"};
    // An element that removes itself from the list while the list walks it.
    struct Leaving : TestObj {
        Leaving(Root* d, Ov_BaseList* l) : TestObj(d, 5, 2), list(l) {}
        void notify(int code, Ov_Value* v) override
        {
            TestObj::notify(code, v);
            list->remove(this, 0);
        }
        Ov_BaseList* list;
    };
    Ov_BaseList list;
    TestObj first(&go, 5, 1), last(&stop, 5, 3);
    Leaving leaving(&lower, &list);
    list.addUnique(&first);
    list.addUnique(&leaving);
    list.addUnique(&last);
    list.addUnique(&first);
    list.addUnique(nullptr);
    EXPECT_EQ(list.count, 3);
    // When the element in slot 1 removes itself, the last one moves from slot 2 into slot 1. The
    // walk goes on at slot 2, which is now past the end, so that element misses this notice and
    // gets the next one.
    list.notifyAll(138, nullptr);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(first.notified, std::vector<int>{138});
    EXPECT_EQ(leaving.notified, std::vector<int>{138});
    EXPECT_TRUE(last.notified.empty());  // moved into the slot just visited
    list.notifyAll(139, nullptr);
    EXPECT_EQ(last.notified, std::vector<int>{139});

    EXPECT_EQ(list.findById(3), &last);
    EXPECT_EQ(list.findById(9), nullptr);
    EXPECT_EQ(list.findByDefName("Go"), &first);
    // The element defined as "go" has left the list, and "Go" does not match, so names are
    // compared with regard to case.
    EXPECT_EQ(list.findByDefName("go"), nullptr);
    EXPECT_EQ(list.findByDefNames("Stop", ""), &last);
    EXPECT_EQ(list.findByDefNames("Stop", "x"), nullptr);
    EXPECT_EQ(list.deactivateAll(2), 2);

    FILE* out = tmpfile();
    first.disable();
    last.disable();
    list.printEnabled(out);
    EXPECT_EQ(readAll(out), "");
    list.printAll(out);
    EXPECT_EQ(readAll(out), "   Task: (Go) is disabled\n   Task: (Stop) is disabled\n");
    fclose(out);

    // An empty list still saves with success, and deactivateAll() gives its argument back, so the
    // result is no count of elements.
    Ov_BaseList empty;
    SnapshotStream s;
    EXPECT_EQ(empty.saveAll(s), 1);
    EXPECT_EQ(empty.deactivateAll(5), 5);
    EXPECT_EQ(empty.findByDefName("Go"), nullptr);
}

}  // namespace
