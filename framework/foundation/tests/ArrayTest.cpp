/*
 * Exercises the growable pointer arrays: KArray leaves its elements alone, DArray deletes them and
 * FArray releases malloc'ed blocks. Tracked counts live objects, and the fixture zeroes that count
 * before each test and expects zero after it, so a leak shows even in a test that does not look
 * for one. limitedCalloc can replace the slot allocator to count buffer requests or make them
 * fail, steered by failSlotsAfter through two globals. Contents are mostly compared through ids,
 * next to the public count, capacity and changes fields.
 */
#include "foundation/Array.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts live objects, so a leak or a double delete shows (ASan catches the latter).
struct Tracked {
    static int alive;
    int id;
    // Copies are not counted on creation, yet their destruction would lower alive. Lists such as
    // {Tracked(0), Tracked(1)} build their elements in place, so they make no copy.
    explicit Tracked(int i = 0) : id(i) { ++alive; }
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;

// A slot allocator that serves `allowed` more requests, then fails.
int g_allowed = 0;
// Counts refused requests as well as served ones, so a test can prove that the failing path was
// reached.
int g_requests = 0;
void* limitedCalloc(std::size_t n, std::size_t size)
{
    ++g_requests;
    if (g_allowed <= 0)
        return nullptr;
    --g_allowed;
    // calloc matters here: the arrays expect empty slots to be null.
    return std::calloc(n, size);
}

class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
    // Runs after the test's local arrays are gone, so their destructors have had their say. The
    // null puts the default allocator back in case a test ended early.
    void TearDown() override
    {
        arraySetSlotAllocator(nullptr);
        EXPECT_EQ(Tracked::alive, 0) << "objects leaked or destroyed twice";
    }
    // With 0 the very next buffer request fails; with a huge number nothing fails and only the
    // count is of interest. Arrays must be filled before the call if their own buffers are not
    // meant to fail.
    static void failSlotsAfter(int allowed)
    {
        g_allowed = allowed;
        g_requests = 0;
        arraySetSlotAllocator(&limitedCalloc);
    }
};

// Shows a null slot as -1, so gaps inside the counted range become visible in a comparison.
std::vector<int> ids(const Array<Tracked>& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.count; ++i)
        out.push_back(a.items[i] ? a.items[i]->id : -1);
    return out;
}

TEST_F(ArrayTest, ConstructorsSetModeAndDefaults)
{
    KArray<Tracked> k;
    DArray<Tracked> d(nullptr, 1000000, 1000000);
    // A capacity of 0 falls back to the default of 20, while the given step of 7 is kept.
    FArray<char> f(nullptr, 0, 7);
    EXPECT_EQ(k.mode, 0);
    EXPECT_EQ(d.mode, 1);
    EXPECT_EQ(f.mode, 2);
    EXPECT_EQ(k.capacity, 20);
    EXPECT_EQ(k.step, 100);
    EXPECT_EQ(d.capacity, 1000000);
    EXPECT_EQ(d.step, 1000000);
    EXPECT_EQ(f.capacity, 20);
    EXPECT_EQ(f.step, 7);
    EXPECT_EQ(k.limit, 999999999);
    // The constructor only notes the capacity; no buffer exists until something is stored.
    EXPECT_EQ(k.items, nullptr);
    EXPECT_EQ(k.reserved, nullptr);
    EXPECT_EQ(k.count, 0);
    EXPECT_EQ(k.changes, 0);
}

TEST_F(ArrayTest, GrowsLinearlyByStep)
{
    struct Row {
        int adds;
        int capacity;
    };
    // The first buffer has 20 slots and each growth adds the step of 100, so the 21st add gives
    // 120, the 121st 220 and the 221st 320.
    const std::vector<Row> rows = {{1, 20}, {20, 20}, {21, 120}, {120, 120}, {121, 220}, {221, 320}};
    KArray<Tracked> a;
    Tracked t;
    int done = 0;
    for (const Row& r : rows) {
        while (done < r.adds) {
            ASSERT_EQ(a.add(&t), 1);
            ++done;
        }
        EXPECT_EQ(a.capacity, r.capacity) << "after " << r.adds << " adds";
        EXPECT_EQ(a.count, r.adds);
        EXPECT_EQ(a.changes, r.adds);
    }
}

TEST_F(ArrayTest, LongRunsOfAddsCopyTheBufferABoundedNumberOfTimes)
{
    // The capacity keeps its linear steps, while the buffer underneath grows
    // geometrically: a million adds take a few dozen buffers, not ten thousand.
    struct Row {
        const char* name;
        int adds;
        int capacity;
        int mostBuffers;
    };
    // A million adds need 10000 steps of 100 above the first 20, hence 1000020. With a step of one
    // the capacity tracks the count exactly, and a new buffer at each step would take nearly
    // 100000 requests instead of at most 40.
    const std::vector<Row> rows = {
        {"a default array", 1000000, 1000020, 40},
        {"a step of one", 100000, 100000, 40},
    };
    for (const Row& r : rows) {
        KArray<Tracked> a;
        if (std::string(r.name) == "a step of one")
            a.step = 1;
        Tracked t;
        // The allowance is too large to run out, so the allocator only counts.
        failSlotsAfter(1 << 30);
        for (int i = 0; i < r.adds; ++i)
            ASSERT_EQ(a.add(&t), 1) << r.name;
        EXPECT_EQ(a.capacity, r.capacity) << r.name;
        EXPECT_LE(g_requests, r.mostBuffers) << r.name;
        arraySetSlotAllocator(nullptr);
        // What growth gave is zero past the elements, and grow still adds its step.
        const int before = a.capacity;
        // An explicit amount overrides the step field for this one growth.
        ASSERT_EQ(a.grow(7), 1);
        EXPECT_EQ(a.capacity, before + 7) << r.name;
        for (int i = a.count; i < a.capacity; ++i)
            ASSERT_EQ(a.items[i], nullptr) << r.name << " slot " << i;
    }
}

TEST_F(ArrayTest, LargeStepArrayAllocatesItsCapacityOnce)
{
    KArray<Tracked> a(nullptr, 1000000, 1000000);
    Tracked t;
    a.add(&t);
    // The first add takes the constructor's capacity as it is, without a growth step on top.
    EXPECT_EQ(a.capacity, 1000000);
}

TEST_F(ArrayTest, AddAndAppendRules)
{
    KArray<Tracked> a;
    Tracked p, q;
    EXPECT_EQ(a.add(nullptr, 0), 0);
    EXPECT_EQ(a.changes, 0);
    EXPECT_EQ(a.items, nullptr) << "a refused null must not allocate";
    // The second argument asks for uniqueness: with 1 an item already held is refused, with 0 it
    // is stored again.
    EXPECT_EQ(a.add(&p, 1), 1);
    EXPECT_EQ(a.add(&p, 1), 0);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.add(&p, 0), 1);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.append(&p), &p);
    EXPECT_EQ(a.count, 2) << "append holds a unique test";
    EXPECT_EQ(a.append(&q), &q);
    EXPECT_EQ(a.count, 3);
    // append answers with the item itself, whether it was just stored or already held, and with
    // null for null.
    EXPECT_EQ(a.append(nullptr), nullptr);
    // Only the three stores count: p, p again and q. Refusals leave changes alone.
    EXPECT_EQ(a.changes, 3);
}

TEST_F(ArrayTest, InsertAtPlacesOrAppends)
{
    struct Row {
        std::string name;
        int initial;  // elements 0..initial-1 before the insert
        int index;
        std::vector<int> expected;  // 9 is the inserted one
    };
    // Only an index from 0 to count - 1 shifts elements; anything else, negative ones included,
    // goes to the end.
    const std::vector<Row> rows = {
        {"at count appends", 3, 3, {0, 1, 2, 9}},
        {"negative appends", 3, -1, {0, 1, 2, 9}},
        {"beyond appends", 3, 10, {0, 1, 2, 9}},
        {"zero on empty appends", 0, 0, {9}},
        {"front", 3, 0, {9, 0, 1, 2}},
        {"middle", 3, 1, {0, 9, 1, 2}},
        {"before last", 3, 2, {0, 1, 9, 2}},
    };
    for (const Row& r : rows) {
        // An owning array, so the objects made with new are released at the end of each row.
        DArray<Tracked> a;
        for (int i = 0; i < r.initial; ++i)
            a.add(new Tracked(i));
        EXPECT_EQ(a.insertAt(r.index, new Tracked(9)), 1) << r.name;
        EXPECT_EQ(ids(a), r.expected) << r.name;
        EXPECT_EQ(a.changes, r.initial + 1) << r.name;
    }
}

TEST_F(ArrayTest, InsertAtUniqueRefusesHeldItem)
{
    KArray<Tracked> a;
    Tracked p(1), q(2);
    a.add(&p);
    a.add(&q);
    EXPECT_EQ(a.insertAt(0, &q, 1), 0);
    // The uniqueness test also covers an index past the end, where the insert would turn into an
    // append.
    EXPECT_EQ(a.insertAt(5, &q, 1), 0);
    EXPECT_EQ(a.count, 2);
}

TEST_F(ArrayTest, NullStoredInTheMiddleIsClosedByTheNextRemoval)
{
    struct Row {
        std::string name;
        void (*close)(DArray<Tracked>&);
        std::vector<int> expected;
    };
    // Each row starts from {0, null, 1, 2}. removeAt(2) counts the empty slot, so it takes out
    // element 1, and the gap closes afterwards: {0, 2} is left. The other two only close the gap.
    const std::vector<Row> rows = {
        {"remove of an absent pointer",
         [](DArray<Tracked>& a) {
             Tracked x;
             a.remove(&x, 0);
         },
         {0, 1, 2}},
        {"removeAt", [](DArray<Tracked>& a) { a.removeAt(2); }, {0, 2}},
        {"pack", [](DArray<Tracked>& a) { a.pack(); }, {0, 1, 2}},
    };
    for (const Row& r : rows) {
        DArray<Tracked> a;
        for (int i = 0; i < 3; ++i)
            a.add(new Tracked(i));
        // insertAt accepts null by default, unlike the add in AddAndAppendRules that refuses it.
        // The hole counts as an element until something closes it.
        EXPECT_EQ(a.insertAt(1, nullptr), 1) << r.name;
        EXPECT_EQ(ids(a), (std::vector<int>{0, -1, 1, 2})) << r.name;
        r.close(a);
        EXPECT_EQ(ids(a), r.expected) << r.name;
    }
}

TEST_F(ArrayTest, InsertAfter)
{
    struct Row {
        std::string name;
        int ref;  // index of the reference, -1 for an absent one
        std::vector<int> expected;
    };
    const std::vector<Row> rows = {
        {"after first", 0, {0, 9, 1, 2}},
        {"after middle", 1, {0, 1, 9, 2}},
        {"after last appends", 2, {0, 1, 2, 9}},
        {"absent ref appends", -1, {0, 1, 2, 9}},
    };
    for (const Row& r : rows) {
        DArray<Tracked> a;
        for (int i = 0; i < 3; ++i)
            a.add(new Tracked(i));
        Tracked absent;
        // The absent reference is a live object that was never added, so the search has to run
        // through the whole array.
        Tracked* ref = r.ref >= 0 ? a.items[r.ref] : &absent;
        EXPECT_EQ(a.insertAfter(ref, new Tracked(9)), 1) << r.name;
        EXPECT_EQ(ids(a), r.expected) << r.name;
    }
    KArray<Tracked> empty;
    Tracked x;
    // In an empty array no reference can be found, so the item is simply appended.
    EXPECT_EQ(empty.insertAfter(&x, &x), 1);
    EXPECT_EQ(empty.count, 1);
}

TEST_F(ArrayTest, RemoveWalksDownAndAnswersAnIndex)
{
    KArray<Tracked> a;
    Tracked others[5], p(7);
    // p sits at 2 and 5. The search runs from the end, so a removal of one takes 5, and a removal
    // of all reports the last slot it cleared, which is the lowest.
    Tracked* layout[] = {&others[0], &others[1], &p, &others[2], &others[3], &p, &others[4]};
    for (Tracked* t : layout)
        a.add(t);

    EXPECT_EQ(a.remove(&p, 0, 1), 5);
    EXPECT_EQ(a.count, 6);
    EXPECT_EQ(a.items[2], &p) << "firstOnly clears the highest slot only";
    // Seven adds and one removal; a call counts once, however many slots it clears.
    EXPECT_EQ(a.changes, 8);

    a.add(&p);  // p at 2 and 6 now
    EXPECT_EQ(a.remove(&p, 0, 0), 2);
    EXPECT_EQ(a.count, 5);
    EXPECT_FALSE(a.contains(&p));
    EXPECT_EQ(a.items[2], &others[2]) << "order kept";
}

TEST_F(ArrayTest, RemoveCountsEveryNonNullCall)
{
    KArray<Tracked> a;
    Tracked x, y;
    // 0 is the answer both for a pointer that is not held and for one found at index 0, so the
    // return value alone cannot tell them apart. Use contains, or compare count, where it matters.
    EXPECT_EQ(a.remove(&x), 0) << "empty array";
    EXPECT_EQ(a.changes, 1);
    EXPECT_EQ(a.remove(nullptr), 0);
    EXPECT_EQ(a.changes, 1) << "null leaves changes alone";
    a.add(&y);
    EXPECT_EQ(a.remove(&x), 0) << "absent pointer";
    EXPECT_EQ(a.changes, 3);
    EXPECT_EQ(a.count, 1);
}

TEST_F(ArrayTest, RemoveReleasesByMode)
{
    DArray<Tracked> owner;
    Tracked* t = new Tracked(1);
    owner.add(t);
    owner.add(new Tracked(2));
    // The second argument 0 drops the pointer without releasing it, so the test must delete t
    // itself. The 0 returned is the index.
    EXPECT_EQ(owner.remove(t, 0), 0);  // forgotten, not destroyed
    EXPECT_EQ(Tracked::alive, 2);
    delete t;
    Tracked* u = owner.items[0];
    owner.remove(u);  // own mode: delete
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(owner.count, 0);

    FArray<char> blocks;  // mode 2 frees: LSan reports a leak, ASan a second free
    char* b = static_cast<char*>(std::malloc(8));
    blocks.add(b);
    blocks.add(static_cast<char*>(std::malloc(8)));
    // Each of the three blocks leaves by another way: remove, removeAt and clear. All of them have
    // to free in mode 2.
    EXPECT_EQ(blocks.remove(b), 0);
    EXPECT_EQ(blocks.removeAt(0), 1);
    blocks.add(static_cast<char*>(std::malloc(8)));
    blocks.clear();
    EXPECT_EQ(blocks.count, 0);
}

TEST_F(ArrayTest, RemoveOfAPointerHeldTwiceReleasesItOnce)
{
    // t is stored at 0 and 2. Both slots go, but the object may be deleted only once; the survivor
    // is the object with id 2.
    DArray<Tracked> a;
    Tracked* t = new Tracked(1);
    a.add(t);
    a.add(new Tracked(2));
    a.add(t);
    EXPECT_EQ(a.remove(t), 0);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(a.count, 1);
}

TEST_F(ArrayTest, RemoveAt)
{
    DArray<Tracked> a;
    for (int i = 0; i < 3; ++i)
        a.add(new Tracked(i));
    EXPECT_EQ(a.removeAt(a.count, 1), 0);
    EXPECT_EQ(a.removeAt(-1, 1), 0);
    EXPECT_EQ(Tracked::alive, 3);
    // The three changes are the adds: an index out of range is refused without counting and
    // without releasing anything.
    EXPECT_EQ(a.changes, 3);
    EXPECT_EQ(a.removeAt(1, 1), 1);
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(ids(a), (std::vector<int>{0, 2}));
    EXPECT_EQ(a.changes, 4);
}

// removeFirst against removeAt(0) on twin arrays, through runs of front removals mixed
// with adds, inserts and growth (the slots it leaves behind must be taken back before a
// store runs past the buffer; ASan sees a write or a free outside it).
TEST_F(ArrayTest, RemoveFirstDoesWhatRemoveAtZeroDoes)
{
    struct Step {
        const char* name;
        int removals;  // from the front, each array its own way
        int adds;
        int insertAt;  // -1: none
    };
    // The count runs 130, 80, 160, then 150 plus one insert, 551 and 6. The last step asks for ten
    // removals from six elements, so four of them hit an empty array, before 25 adds and an insert
    // bring it to 26.
    const Step steps[] = {
        {"fill past the first growth", 0, 130, -1},    {"a run from the front", 50, 0, -1},
        {"adds into the slots at the end", 0, 80, -1}, {"an insert that needs the slots left behind", 10, 0, 3},
        {"adds past the buffer", 0, 400, -1},          {"nearly empty", 545, 0, -1},
        {"empty, then refilled", 10, 25, 0},
    };
    // Both arrays hold the same pointers and own none of them, so any difference comes from the
    // way elements are removed.
    KArray<Tracked> fast, plain;
    // Owns the objects to the end of the test, because the twin arrays never delete and removed
    // elements are still counted in alive.
    std::vector<std::unique_ptr<Tracked>> held;
    int next = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        for (int k = 0; k < st.removals; ++k) {
            EXPECT_EQ(fast.removeFirst(0), plain.removeAt(0, 0));
        }
        for (int k = 0; k < st.adds; ++k) {
            held.push_back(std::make_unique<Tracked>(next++));
            EXPECT_EQ(fast.add(held.back().get()), plain.add(held.back().get()));
        }
        if (st.insertAt >= 0) {
            held.push_back(std::make_unique<Tracked>(next++));
            EXPECT_EQ(fast.insertAt(st.insertAt, held.back().get()), plain.insertAt(st.insertAt, held.back().get()));
        }
        EXPECT_EQ(ids(fast), ids(plain));
        EXPECT_EQ(fast.count, plain.count);
        // Capacity must agree too: slots freed at the front may not delay or hasten a growth that
        // callers can observe.
        EXPECT_EQ(fast.capacity, plain.capacity);
        EXPECT_EQ(fast.changes, plain.changes);
    }
    // An owning array releases the element it takes out.
    DArray<Tracked> owning;
    for (int i = 0; i < 3; ++i)
        owning.add(new Tracked(i));
    EXPECT_EQ(owning.removeFirst(), 1);
    // The objects in held are still alive, so they are added to the two that the owning array has
    // left.
    EXPECT_EQ(Tracked::alive, static_cast<int>(held.size()) + 2);
    EXPECT_EQ(ids(owning), (std::vector<int>{1, 2}));
    // Empty slots, the first among them, are closed as removeAt closes them.
    KArray<Tracked> gapsFast, gapsPlain;
    for (KArray<Tracked>* g : {&gapsFast, &gapsPlain}) {
        for (int i = 0; i < 4; ++i)
            g->add(held[static_cast<size_t>(i)].get());
        // Writing to items directly makes the gaps without touching count or changes.
        g->items[0] = nullptr;
        g->items[2] = nullptr;
    }
    EXPECT_EQ(gapsFast.removeFirst(0), gapsPlain.removeAt(0, 0));
    EXPECT_EQ(ids(gapsFast), ids(gapsPlain));
    // An empty array that never had a buffer answers 0 as well.
    EXPECT_EQ(KArray<Tracked>().removeFirst(), 0);
}

TEST_F(ArrayTest, ClearKeepsTheBuffer)
{
    Tracked t[3];
    KArray<Tracked> a;
    for (Tracked& x : t)
        a.add(&x);
    Tracked** buffer = a.items;
    a.clear(0);
    EXPECT_EQ(a.count, 0);
    // Clearing does not count as a change; the three are the adds.
    EXPECT_EQ(a.changes, 3);
    EXPECT_EQ(Tracked::alive, 3);
    EXPECT_EQ(a.items, buffer);
    EXPECT_EQ(a.capacity, 20);
    // The slots are zeroed as well, so no stale pointer stays behind in the kept buffer.
    EXPECT_EQ(a.items[0], nullptr);
}

TEST_F(ArrayTest, ResetAndAllocRestoreDefaults)
{
    DArray<Tracked> a(nullptr, 1000000, 1000000);
    a.add(new Tracked);
    // -1 leaves the release to the array's mode, so this owning array deletes its element.
    a.reset(-1);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(a.items, nullptr);
    // The defaults of 20 and 100 come back, not the values given to the constructor. The mode is
    // the one setting that survives.
    EXPECT_EQ(a.capacity, 20);
    EXPECT_EQ(a.step, 100);
    EXPECT_EQ(a.changes, 0);
    EXPECT_EQ(a.mode, 1);

    DArray<Tracked> b(nullptr, 1000000, 1000000);
    b.add(new Tracked);
    b.add(new Tracked);
    b.limit = 5;
    // alloc releases the old elements, restores step and limit, and takes its new buffer at once
    // instead of waiting for the first add.
    EXPECT_EQ(b.alloc(50), 1);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(b.capacity, 50);
    EXPECT_EQ(b.step, 100);
    EXPECT_EQ(b.limit, 999999999);
    EXPECT_EQ(b.changes, 0);
    EXPECT_NE(b.items, nullptr);
}

TEST_F(ArrayTest, AddAllHandsOwnershipOver)
{
    struct Row {
        std::string name;
        bool targetOwns;
        bool sourceEmpty;
        bool allDuplicates;
        int sourceModeAfter;
    };
    // The source drops to mode 0 whenever the target owns, even if nothing was added because it
    // was empty or held only duplicates. With a keeping target it stays the owner.
    const std::vector<Row> rows = {
        {"owning into owning", true, false, false, 0},
        {"empty source into owning", true, true, false, 0},
        {"every element a duplicate", true, false, true, 0},
        {"owning into keeping", false, false, false, 1},
    };
    for (const Row& r : rows) {
        DArray<Tracked> source;
        if (!r.sourceEmpty) {
            source.add(new Tracked(1));
            source.add(new Tracked(2));
        }
        DArray<Tracked> owningTarget;
        KArray<Tracked> keepingTarget;
        Array<Tracked>& target =
            r.targetOwns ? static_cast<Array<Tracked>&>(owningTarget) : static_cast<Array<Tracked>&>(keepingTarget);
        // Fills the target with the same pointers beforehand, so the unique addAll finds nothing
        // new to store.
        if (r.allDuplicates)
            for (int i = 0; i < source.count; ++i)
                target.add(source.items[i]);
        const int before = target.count;
        target.addAll(source, 1);
        EXPECT_EQ(source.mode, r.sourceModeAfter) << r.name;
        EXPECT_EQ(source.count, r.sourceEmpty ? 0 : 2) << r.name << ": the source keeps its pointers";
        const int expectedAdded = (r.sourceEmpty || r.allDuplicates) ? 0 : 2;
        EXPECT_EQ(target.count, before + expectedAdded) << r.name;
        // Resetting the mode is not enough here: a DArray deletes its elements on destruction
        // whatever its mode says, so the source must forget the shared pointers first.
        if (r.targetOwns)
            source.removeAll();  // the target owns them now
        else
            keepingTarget.removeAll();
    }
}

TEST_F(ArrayTest, AddAllSkipsNullsKeepsOrderAndCounts)
{
    KArray<Tracked> source, target;
    Tracked t[3] = {Tracked(0), Tracked(1), Tracked(2)};
    source.add(&t[0]);
    source.add(&t[1]);
    // The null ends up between elements 0 and 1; addAll must step over it without ending the copy.
    source.insertAt(1, nullptr);
    source.add(&t[2]);
    target.add(&t[1]);
    target.changes = 0;
    target.addAll(source, 0);
    // Uniqueness is off, so element 1 is stored a second time behind the one already there.
    EXPECT_EQ(ids(target), (std::vector<int>{1, 0, 1, 2}));
    EXPECT_EQ(target.changes, 3);
    // A loop bounded by the source's live count would chase its own appends when source and target
    // are the same array.
    target.addAll(target);  // must not loop
    EXPECT_EQ(target.count, 4);
}

TEST_F(ArrayTest, GrowWithAZeroStepFieldStillGrows)
{
    KArray<Tracked> a;
    Tracked t[21];
    // With a step of 0 the 21st add could gain no room; growth falls back to 100 slots, giving
    // 120.
    a.step = 0;
    for (Tracked& x : t)
        EXPECT_EQ(a.add(&x), 1);
    EXPECT_EQ(a.capacity, 120);
}

TEST_F(ArrayTest, Swap)
{
    KArray<Tracked> a;
    Tracked t[3] = {Tracked(0), Tracked(1), Tracked(2)};
    for (Tracked& x : t)
        a.add(&x);
    EXPECT_EQ(a.swap(1, 1), 0);
    EXPECT_EQ(a.swap(0, a.count), 0);
    EXPECT_EQ(a.swap(-1, 0), 0);
    EXPECT_EQ(a.swap(0, 2), 1);
    EXPECT_EQ(ids(a), (std::vector<int>{2, 1, 0}));
    // Swapping is not counted, nor are the refused calls; the three are the adds.
    EXPECT_EQ(a.changes, 3);
}

TEST_F(ArrayTest, DestructorsFollowTheirClassNotTheMode)
{
    Tracked* kept = new Tracked;
    {
        KArray<Tracked> k;
        k.add(kept);
        // The mode is rewritten just before destruction to show which classes still look at it.
        // KArray ignores it and keeps the object, DArray ignores it and deletes, while FArray
        // obeys it.
        k.mode = 1;
    }
    EXPECT_EQ(Tracked::alive, 1) << "KArray never destroys";
    delete kept;
    {
        DArray<Tracked> d;
        d.add(new Tracked);
        d.add(new Tracked);
        d.mode = 0;
    }
    EXPECT_EQ(Tracked::alive, 0) << "DArray always deletes";

    char* block = static_cast<char*>(std::malloc(8));
    {
        FArray<char> f;
        f.add(block);
        // Mode 0 makes the destructor leave the block alone, so the free below is the only one.
        f.mode = 0;
    }
    std::free(block);  // still ours: a second free would fail under ASan
    {
        FArray<char> f;  // frees through its mode; a leak fails under LSan
        f.add(static_cast<char*>(std::malloc(16)));
        f.add(static_cast<char*>(std::malloc(16)));
    }
}

TEST_F(ArrayTest, DeleteAllResetsAndDeleteItemsClears)
{
    DArray<Tracked> a(nullptr, 50, 50);
    a.add(new Tracked);
    // deleteItems empties the array but keeps its buffer; deleteAll also drops the buffer and
    // returns to the default capacity of 20, not the constructor's 50.
    a.deleteItems();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_NE(a.items, nullptr);
    a.add(new Tracked);
    a.deleteAll();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.capacity, 20);
}

TEST_F(ArrayTest, LimitRefusesAppendsAndInsertDropsTheLast)
{
    KArray<Tracked> a;
    Tracked t[5] = {Tracked(0), Tracked(1), Tracked(2), Tracked(3), Tracked(9)};
    // Set before the first add, so the first buffer is allocated with 3 slots instead of 20.
    a.limit = 3;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.add(&t[i]), 1);
    EXPECT_EQ(a.capacity, 3) << "the first buffer is cut to the limit";
    EXPECT_EQ(a.add(&t[3]), 0);
    EXPECT_EQ(a.insertAt(3, &t[3]), 0) << "at the end it refuses like add";
    // In a full array an insert before the end still succeeds: {0, 1, 2} becomes {0, 9, 1}, and
    // element 2 falls out.
    EXPECT_EQ(a.insertAt(1, &t[4]), 1);
    // Reaching the limit is a silent refusal; only a failed growth prints.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ids(a), (std::vector<int>{0, 9, 1}));
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(a.changes, 4);
}

TEST_F(ArrayTest, InsertAtTheLimitDropsTheLastElementUnreleased)
{
    DArray<Tracked> a;
    a.limit = 2;
    // The pointer is kept aside because the insert pushes this element out without deleting it,
    // even though the array owns its elements. The caller has to release it.
    Tracked* last = new Tracked(1);
    a.add(new Tracked(0));
    a.add(last);
    a.insertAt(0, new Tracked(9));
    EXPECT_EQ(ids(a), (std::vector<int>{9, 0}));
    EXPECT_EQ(Tracked::alive, 3) << "the dropped element is not released";
    delete last;
}

TEST_F(ArrayTest, FirstBufferFailureIsSilent)
{
    struct Row {
        std::string name;
        int (*op)(KArray<Tracked>&, Tracked*);
    };
    // Each operation maps failure to 0. append needs the extra look at count, since its return
    // value does not show whether the item was stored.
    const std::vector<Row> rows = {
        {"add", [](KArray<Tracked>& a, Tracked* t) { return a.add(t); }},
        {"append", [](KArray<Tracked>& a, Tracked* t) { return a.append(t) && a.count ? 1 : 0; }},
        {"insertAt", [](KArray<Tracked>& a, Tracked* t) { return a.insertAt(0, t); }},
        {"insertAfter", [](KArray<Tracked>& a, Tracked* t) { return a.insertAfter(t, t); }},
        {"alloc", [](KArray<Tracked>& a, Tracked*) { return a.alloc(10); }},
        {"addAll",
         [](KArray<Tracked>& a, Tracked* t) {
             KArray<Tracked> src;
             // The source must get its buffer first, so the failing allocator is lifted and set
             // again. The request count restarts there, and the final check on it still sees the
             // target's attempt.
             arraySetSlotAllocator(nullptr);
             src.add(t);
             failSlotsAfter(0);
             a.addAll(src);
             return a.count;
         }},
    };
    for (const Row& r : rows) {
        Tracked t;
        KArray<Tracked> a;
        failSlotsAfter(0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.op(a, &t), 0) << r.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << r.name;
        EXPECT_EQ(a.items, nullptr) << r.name;
        EXPECT_EQ(a.count, 0) << r.name;
        // Shows that the operation did ask for memory and was not refused earlier for some other
        // reason.
        EXPECT_GT(g_requests, 0) << r.name;
        arraySetSlotAllocator(nullptr);
    }
}

TEST_F(ArrayTest, GrowthFailurePrintsAndKeepsTheArray)
{
    struct Row {
        std::string name;
        int (*op)(KArray<Tracked>&, Tracked*);
        int expected;
    };
    // append returns the item although it could not be stored, so its row turns that answer into
    // the expected 0.
    const std::vector<Row> rows = {
        {"add", [](KArray<Tracked>& a, Tracked* t) { return a.add(t); }, 0},
        {"append", [](KArray<Tracked>& a, Tracked* t) { return a.append(t) == t ? 0 : 1; }, 0},
        {"insertAt", [](KArray<Tracked>& a, Tracked* t) { return a.insertAt(1, t); }, 0},
        {"insertAfter", [](KArray<Tracked>& a, Tracked* t) { return a.insertAfter(a.items[0], t); }, 0},
        {"grow", [](KArray<Tracked>& a, Tracked*) { return a.grow(5); }, 0},
    };
    const std::string message = "Array allocation error! No more memory!\n";
    for (const Row& r : rows) {
        // Twenty elements fill the first buffer exactly, so the next store has to grow.
        Tracked fill[20], extra;
        KArray<Tracked> a;
        for (Tracked& f : fill)
            a.add(&f);
        Tracked** buffer = a.items;
        failSlotsAfter(0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.op(a, &extra), r.expected) << r.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message) << r.name;
        // A failed growth must leave the old buffer in place with its contents, count and change
        // counter untouched.
        EXPECT_EQ(a.items, buffer) << r.name;
        EXPECT_EQ(a.count, 20) << r.name;
        EXPECT_EQ(a.capacity, 20) << r.name;
        EXPECT_EQ(a.changes, 20) << r.name;
        EXPECT_FALSE(a.contains(&extra)) << r.name;
        arraySetSlotAllocator(nullptr);
    }
}

TEST_F(ArrayTest, AddAllGoesOnAfterAFailedGrowth)
{
    KArray<Tracked> source, target;
    Tracked t[22];
    for (Tracked& x : t)
        source.add(&x);
    // Element 0 is already held, so the unique addAll skips it and 1 to 19 fill the 20 slots.
    // Elements 20 and 21 then each try to grow and each print the message.
    target.add(&t[0]);
    target.limit = 21;  // one growth: 20 -> 21 slots
    failSlotsAfter(0);
    testing::internal::CaptureStdout();
    target.addAll(source, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Array allocation error! No more memory!\nArray allocation error! No more memory!\n")
        << "each element past the full buffer fails its own growth";
    EXPECT_EQ(target.count, 20);
    arraySetSlotAllocator(nullptr);
    // Elements already held are skipped, so the call can simply be repeated. Element 20 now fits
    // after the growth to 21 slots, and element 21 is refused by the limit.
    target.addAll(source, 1);
    EXPECT_EQ(target.count, 21) << "grows to the limit once memory is back";
    EXPECT_EQ(target.capacity, 21);
}

}  // namespace
