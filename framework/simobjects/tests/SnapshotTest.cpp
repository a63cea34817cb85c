// Snapshot records against hand-built bytes, and what a load does with stored pointers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_NamedValue.h"
#include "simobjects/Ov_Timer.h"
#include "simobjects/SnapshotStream.h"

namespace {

// Little-endian bytes built by hand.
struct Bytes {
    // Grows in call order: each method appends to it and returns the object, so a chain of calls
    // reads like the record it describes.
    std::vector<uint8_t> b;
    // Goes through uint32_t so the shifts work on an unsigned value. Low byte first: -3 becomes FD
    // FF FF FF.
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& u16(uint16_t v)
    {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    // Copies the bit pattern instead of converting the number, then reuses i32(): 1.5f is
    // 0x3FC00000 and is appended as 00 00 C0 3F.
    Bytes& f32(float v)
    {
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        return i32(static_cast<int32_t>(raw));
    }
    Bytes& f64(double v)
    {
        uint64_t raw;
        std::memcpy(&raw, &v, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<uint8_t>(raw >> (8 * i)));
        return *this;
    }
    // Widened to 64 bits first, so a pointer takes eight bytes in the record even where the
    // platform's pointers are smaller.
    Bytes& ptr(const void* p)
    {
        const auto raw = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<uint8_t>(raw >> (8 * i)));
        return *this;
    }
    // A 32-bit length, then the characters without a terminator: "Hit" takes 7 bytes, and "" only
    // the four zero bytes of its length.
    Bytes& str(const char* s)
    {
        i32(static_cast<int32_t>(std::strlen(s)));
        b.insert(b.end(), s, s + std::strlen(s));
        return *this;
    }
    // No length is written, so this suits fixed-size fields. The caller must supply n readable
    // bytes.
    Bytes& raw(const void* p, size_t n)
    {
        const auto* c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
};

// The run context is shared by the whole process, and several records contain its simTime, so
// every test starts from a reset one.
struct Snapshots : ::testing::Test {
    void SetUp() override { resetRunContext(); }
    TestDef def{18, "Comp"};
};

TEST_F(Snapshots, BaseRecordWithoutEvent)
{
    TestObj obj(&def, 18, 42);
    obj.firstRun = 0;
    obj.stamp = 77;
    obj.disabled = 1;
    // The 5 does not appear in the record below: a value is written as its kind (0 here) and a
    // pointer, never its payload.
    obj.value.setInt(5);
    SnapshotStream s;
    EXPECT_EQ(obj.save(s), 1);
    // Order of the fields: id, firstRun, stamp, disabled, the value's kind and pointer, then a
    // 16-bit flag telling whether an event follows. That makes 5 * 4 + 8 + 2 = 30 bytes.
    EXPECT_EQ(s.bytes, Bytes().i32(42).i32(0).i32(77).i32(1).i32(0).ptr(nullptr).u16(0).b);

    // Built with id 0, so the 42 checked below can only come from the record.
    TestObj back(&def, 18, 0);
    s.pos = 0;
    back.load(s);
    EXPECT_EQ(back.id, 42);
    EXPECT_EQ(back.firstRun, 0);
    EXPECT_EQ(back.stamp, 77);
    EXPECT_EQ(back.disabled, 1);
    EXPECT_EQ(back.currentEvent, nullptr);
    EXPECT_FALSE(s.failed);
}

TEST_F(Snapshots, BaseRecordWithEvent)
{
    runContext().simTime = 2.5;
    TestObj obj(&def, 18, 7);
    // Only the part before the blank becomes the name: the record and the loaded event both carry
    // "Go,Stop", without the 3.
    Ov_Event* e = new Ov_Event("Go,Stop 3", 0, nullptr, nullptr);
    obj.activate(e, nullptr);
    // Drops the test's own reference. The object must hold one of its own, because save() still
    // writes the event afterwards.
    e->release();
    SnapshotStream s;
    obj.save(s);
    // The first 28 bytes are laid out as in the record without event. The flag is now 1, and the
    // event follows with its name, time, list flag and its own value (kind and pointer).
    EXPECT_EQ(s.bytes, Bytes()
                           .i32(7)
                           .i32(1)
                           .i32(0)
                           .i32(0)
                           .i32(0)
                           .ptr(nullptr)
                           .u16(1)
                           .str("Go,Stop")
                           .f32(2.5f)
                           .u16(1)
                           .i32(0)
                           .ptr(nullptr)
                           .b);

    TestObj back(&def, 18, 0);
    s.pos = 0;
    back.load(s);
    ASSERT_NE(back.currentEvent, nullptr);
    EXPECT_STREQ(back.currentEvent->name, "Go,Stop");
    EXPECT_EQ(back.currentEvent->time, 2.5f);
    // The name with a comma has the flag set; the plain name "Hit" is written with 0 in a later
    // test.
    EXPECT_EQ(back.currentEvent->listFlag, 1);
    // One reference, held by the loaded object alone. A higher count would keep the event alive
    // after that object lets go of it.
    EXPECT_EQ(back.currentEvent->refcount, 1);
    // Loading a record without event over a live one releases it.
    SnapshotStream none;
    TestObj plain(&def, 18, 1);
    plain.save(none);
    none.pos = 0;
    back.load(none);
    EXPECT_EQ(back.currentEvent, nullptr);
}

TEST_F(Snapshots, StoredPointersAreNeverAdoptedFreedOrFollowed)
{
    // A pointer survives a load only when kind and address both equal what the live value already
    // has. On a mismatch the kind falls to 0 and the pointer to null. The last row stores no
    // pointer, so its kind can be taken over.
    struct Row {
        const char* label;
        int liveKind;
        bool samePointer;
        int storedKind;
        int wantKind;
        bool keepsPointer;
    };
    // Lives on the stack, so a load or clear() that tried to free it would be an invalid free.
    int target = 0;
    const std::vector<Row> rows = {
        {"same object and kind kept", 1004, true, 1004, 1004, true},
        {"other pointer dropped", 1004, false, 1004, 0, false},
        {"other kind dropped", 1004, true, 1002, 0, false},
        {"owned text of a live value kept", 1001, true, 1001, 1001, true},
        {"stale text pointer: the live text freed, nothing followed", 1001, false, 1001, 0, false},
        {"plain integer kind taken", 0, false, 1003, 1003, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Ov_Value live;
        // This payload has to outlive both the set() below and the load, whichever way the pointer
        // is decided.
        live.setInt(11);
        if (row.liveKind == 1001)
            live.set(1001, "owned");
        else if (row.liveKind != 0)
            live.set(row.liveKind, &target);
        // The made-up address belongs to no object of the test, so following or freeing it would
        // go wrong at once instead of passing unnoticed.
        const void* stored = row.samePointer ? live.pointer : reinterpret_cast<void*>(0xdead0000);
        if (row.storedKind == 1003)
            stored = nullptr;
        SnapshotStream s;
        s.bytes = Bytes().i32(row.storedKind).ptr(stored).b;
        live.load(s);
        EXPECT_EQ(live.kind, row.wantKind);
        EXPECT_EQ(live.pointer != nullptr, row.keepsPointer);
        EXPECT_EQ(live.asInt(), 11);  // the payload is never stored
        live.clear();
    }
}

TEST_F(Snapshots, EventNamedValueTimerRateAndClocks)
{
    runContext().simTime = 1.0;
    {
        Ov_Event* e = new Ov_Event("Hit 4.5", 0, nullptr, nullptr);
        SnapshotStream s;
        e->save(s);
        // The 4.5 behind the name is not part of the record; the time comes from simTime.
        EXPECT_EQ(s.bytes, Bytes().str("Hit").f32(1.0f).u16(0).i32(0).ptr(nullptr).b);
        Ov_Event* back = new Ov_Event();
        s.pos = 0;
        back->load(s);
        EXPECT_STREQ(back->name, "Hit");
        // Events are reference counted, so each one made with new is given back through release(),
        // not delete.
        e->release();
        back->release();
    }
    {
        Ov_NamedValue v;
        v.setName("alt");
        v.real = 1.5f;
        v.number = -3;
        // Points the value at the object's own number. The record keeps kind 1003 but a null
        // pointer, while the number itself is stored as a field of its own.
        v.value.set(1003, &v.number);
        SnapshotStream s;
        v.save(s);
        EXPECT_EQ(s.bytes, Bytes().str("alt").f32(1.5f).i32(-3).i32(1003).ptr(nullptr).b);
        Ov_NamedValue back;
        s.pos = 0;
        back.load(s);
        EXPECT_STREQ(back.name, "alt");
        EXPECT_EQ(back.real, 1.5f);
        EXPECT_EQ(back.number, -3);
        EXPECT_EQ(back.value.kind, 1003);
        Ov_NamedValue copy;
        v.value.clear();
        v.value.set(1001, "text");
        copy.copyFrom(v);
        EXPECT_STREQ(copy.value.text(), "text");
        // Different addresses with equal text: the copy has its own buffer, so clearing one value
        // leaves the other's text intact.
        EXPECT_NE(copy.value.pointer, v.value.pointer);
    }
    {
        Ov_Timer t;
        t.kind = 2;
        t.deadline = 9.25f;
        SnapshotStream s;
        t.save(s);
        EXPECT_EQ(s.bytes, Bytes().i32(2).f32(9.25f).b);
        Ov_Timer back;
        s.pos = 0;
        back.load(s);
        EXPECT_EQ(back.kind, 2);
        EXPECT_EQ(back.deadline, 9.25f);
    }
    {
        Ov_CycleRate r;
        r.setRate(15, 1, 1);
        // Set after setRate(), which puts runs back to 1 and the counter to the period.
        r.runs = 4;
        r.counter = 3;
        SnapshotStream s;
        r.save(s);
        // 28 bytes. The 1.0 is lastRun, taken from simTime by setRate() and stored as a double,
        // unlike the float times of events, timers and clocks.
        EXPECT_EQ(s.bytes, Bytes().i32(1).i32(3).i32(15).i32(1).f64(1.0).i32(4).b);
        Ov_CycleRate back;
        s.pos = 0;
        back.load(s);
        EXPECT_EQ(back.period, 15);
        EXPECT_EQ(back.counter, 3);
        EXPECT_EQ(back.runs, 4);
        EXPECT_EQ(back.scaled, 1);
    }
    {
        Ov_ClockList clocks;
        // Started first but saved second: new clocks go to the front of the list, and the record
        // follows the list's order.
        clocks.start("pause");
        runContext().simTime = 3.0;
        clocks.start("start");
        SnapshotStream s;
        clocks.save(s);
        // The initialisers fill the rest of each array with zeros, so the comparison covers all 80
        // bytes of a name, padding included.
        char first[80] = "start", second[80] = "pause";
        EXPECT_EQ(s.bytes, Bytes().i32(2).raw(first, 80).f32(3.0f).raw(second, 80).f32(1.0f).b);
        EXPECT_EQ(s.bytes.size(), 4u + 2 * kClockRecordSize);
        Ov_ClockList back;
        // A load replaces the list. If it added to it instead, the count below would be 3.
        back.start("stale");
        s.pos = 0;
        back.load(s);
        ASSERT_EQ(back.count(), 2);
        EXPECT_STREQ(back.clocks.items[0]->name, "start");
        EXPECT_EQ(back.clocks.items[1]->setAt, 1.0f);
        // A short stream stops the load without reading past it.
        SnapshotStream cut;
        // Announces three clocks but holds the bytes of one. That one is kept, the two clocks from
        // the previous load are gone, and the stream is marked as failed.
        cut.bytes = Bytes().i32(3).raw(first, 80).f32(3.0f).b;
        back.load(cut);
        EXPECT_EQ(back.count(), 1);
        EXPECT_TRUE(cut.failed);
    }
}

TEST_F(Snapshots, StringsAreBoundedByTheBufferAndTheData)
{
    SnapshotStream s;
    // Four strings in a row: ten characters, none, three, and one that claims 1000 characters with
    // only two bytes left.
    s.bytes = Bytes().str("abcdefghij").str("").str("xyz").i32(1000).raw("ab", 2).b;
    char small[8];
    // Seven characters and the terminator fit. The stream still moves past all ten, otherwise the
    // next read would not find the empty string.
    s.readString(small, sizeof small);
    EXPECT_STREQ(small, "abcdefg");
    EXPECT_TRUE(s.failed);  // too long for the buffer: the load fails
    EXPECT_EQ(s.shortReads, 1);
    EXPECT_EQ(s.readStringNew(), nullptr);  // length 0
    const char* text = s.readStringNew();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "xyz");
    EXPECT_EQ(s.readStringNew(), nullptr);  // a length the data cannot hold
    // The cut string and the impossible length count as one each; the empty string does not count.
    EXPECT_EQ(s.shortReads, 2);
    EXPECT_EQ(s.pos, s.bytes.size() - 2);  // nothing consumed past the stored length

    SnapshotStream fits;
    // Seven characters plus the terminator fill the eight bytes exactly, the longest string that
    // does not fail.
    fits.bytes = Bytes().str("abcdefg").b;
    fits.readString(small, sizeof small);
    EXPECT_STREQ(small, "abcdefg");
    EXPECT_FALSE(fits.failed);
}

TEST_F(Snapshots, PointerRegisteredTwiceIsWrittenOnce)
{
    int a = 0, b = 0;
    SnapshotStream s;
    // The answer tells three cases apart: 0 for null, 1 for a pointer seen for the first time, -1
    // for one already registered.
    EXPECT_EQ(s.registerPointer(nullptr, 9), 0);
    EXPECT_EQ(s.registerPointer(&a, 7), 1);
    EXPECT_EQ(s.registerPointer(&b, 8), 1);
    EXPECT_EQ(s.registerPointer(&a, 7), -1);
    // What is written differs from what is returned: a repeat writes 0, the same as null, and only
    // a first registration writes 1.
    EXPECT_EQ(s.bytes, Bytes().i32(0).i32(1).i32(1).i32(0).b);
    ASSERT_EQ(s.pointers.size(), 2u);
    const SnapshotPointer* p = s.findPointer(&a);
    ASSERT_NE(p, nullptr);
    // The repeat adds a use to the existing entry instead of making a second one.
    EXPECT_EQ(p->uses, 2);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(s.findPointer(&b)->uses, 1);
    EXPECT_EQ(s.findPointer(nullptr), nullptr);
}

}  // namespace
