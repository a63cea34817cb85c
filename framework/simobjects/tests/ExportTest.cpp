#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "MotionFixture.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"

namespace {

template <class T>
T field(const EntPlacement& r, int offset)
{
    T v;
    std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}

class ExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetRunContext();
        dyn = std::make_unique<LinearDyn>(&host);
        dyn->reset();
        host.motion = dyn.get();
        host.ptf = &status;
    }
    FakeHost host;
    PtfStatus status;
    std::unique_ptr<LinearDyn> dyn;
};

TEST_F(ExportTest, WritesCommandsAttitudeAndStatus)
{
    Export e(&host);
    e.autoDelete = 0;
    dyn->setHeading(1.0);
    dyn->setSpeed(12.34);
    dyn->setAltitude(-345.67);
    dyn->resetPitch(0.25);
    dyn->computeVelocityFlag = 1;
    dyn->resetSpeed(8);
    dyn->setSpeed(12.34);
    dyn->cycle();
    status.category = 1;
    status.type = 5;
    status.force = 1;
    status.setDamage(2, 17);
    host.pos = WCoord(1234567.25, -7654321.5, 88, 0);
    EXPECT_EQ(e.cycle(), 0);
    const EntPlacement& r = host.pool;
    EXPECT_EQ(field<int16_t>(r, 54), 572);
    EXPECT_EQ(field<int16_t>(r, 52), 123);
    EXPECT_EQ(field<int32_t>(r, 56), -3456);
    EXPECT_FLOAT_EQ(r.pitch(), 0.25f);
    EXPECT_FLOAT_EQ(field<float>(r, 36), dyn->velocity[2]);
    EXPECT_EQ(r.x(), 1234567.25);
    EXPECT_EQ(r.y(), -7654321.5);
    EXPECT_EQ(r.data()[12], 17);
    EXPECT_EQ(r.data()[13], 2);
    EXPECT_EQ(r.data()[14], 5);
    EXPECT_EQ(r.data()[15], 1);
    EXPECT_EQ(r.data()[16], 1);
    EXPECT_EQ(r.active(), 1);
    host.enabled = 0;
    e.cycle();
    EXPECT_EQ(r.active(), 0);
}

TEST_F(ExportTest, FieldsSaturate)
{
    struct Row {
        double v;
        int16_t i16;
        int32_t i32;
    };
    for (const Row& row :
         {Row{7700.0 * 10, 32767, 77000}, Row{-1e9, -32768, -1000000000},
          Row{std::numeric_limits<double>::quiet_NaN(), 0, 0}, Row{1e300, 32767, 2147483647}, Row{-12.9, -12, -12}}) {
        EXPECT_EQ(saturateI16(row.v), row.i16) << row.v;
        EXPECT_EQ(saturateI32(row.v), row.i32) << row.v;
    }
    Export e(&host);
    dyn->setSpeed(7700);  // orbital speeds overflow the x10 field
    e.cycle();
    EXPECT_EQ(field<int16_t>(host.pool, 52), 32767);
}

TEST_F(ExportTest, PacingAndFreeRun)
{
    struct Row {
        const char* name;
        double divisor;
        int freeRun;
        int runs;
        int writes;
    };
    for (const Row& row : {Row{"EveryRun", 1.0, 0, 8, 8}, Row{"Half", 0.5, 0, 8, 4}, Row{"Quarter", 0.25, 0, 8, 2},
                           Row{"Faster", 2.0, 0, 8, 8}, Row{"FreeRun", 1.0, 1, 8, 0}}) {
        resetRunContext();
        runContext().rateDivisor = row.divisor;
        runContext().freeRun = row.freeRun;
        host.published = 0;
        Export e(&host);
        for (int i = 0; i < row.runs; ++i)
            runOnce(e, 1.0 / 30);
        EXPECT_EQ(host.published, row.writes) << row.name;
    }
}

TEST_F(ExportTest, AutoDeleteAtExactStep)
{
    Export e(&host);
    host.pool.setSpareByte(1);
    int removedAt = 0;
    for (int i = 1; i <= 400 && !removedAt; ++i) {
        runOnce(e, 1.0 / 32);
        if (host.removed)
            removedAt = host.pool.runCounter();
    }
    EXPECT_EQ(removedAt, 352);

    FakeHost h2;
    Export off(&h2);
    off.setAutoDelete(1, -1);
    EXPECT_EQ(off.delAfter, 10);
    h2.pool.setSpareByte(1);
    off.delAfter = -1;
    for (int i = 0; i < 400; ++i)
        runOnce(off, 1.0 / 32);
    EXPECT_EQ(h2.removed, 0);
}

// The removal releases the entity's slot: the run that removes writes no more into
// it, and the next run ends the exporter.
TEST_F(ExportTest, RemovalReleasesTheSlot)
{
    Export e(&host);
    host.releaseOnRemove = 1;
    host.pool.setSpareByte(1);
    int results[2] = {-1, -1};
    int publishedBefore = 0;
    for (int i = 1; i <= 400 && !host.removed; ++i) {
        publishedBefore = host.published;
        results[0] = runOnce(e, 1.0 / 32);
    }
    ASSERT_EQ(host.removed, 1);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(host.published, publishedBefore);
    results[1] = runOnce(e, 1.0 / 32);
    EXPECT_EQ(results[1], 2);
    EXPECT_EQ(host.removed, 1);
}

TEST_F(ExportTest, NoSlotEndsComponent)
{
    host.hasPool = 0;
    Export e(&host);
    EXPECT_EQ(e.cycle(), 2);
}

// Each exporter hands hints to the ones that cycled just before it. One deleted between
// two walks, or in the middle of one, must not be written to by the next (the address
// sanitizer sees it), and the others keep publishing every cycle.
TEST_F(ExportTest, AnExporterDeletedBetweenCyclesIsNotHandedHints)
{
    struct Row {
        const char* name;
        int deleted;      // which of the four
        int afterCycles;  // cycles of the walks before the deletion
        int published;    // cycles that published, 12 less the deleted one's missed
    };
    for (const Row& row : {Row{"FirstBetweenWalks", 0, 4, 10}, Row{"LastBetweenWalks", 3, 4, 10},
                           Row{"TheLatestWithinAWalk", 1, 6, 11}, Row{"TheOneBeforeWithinAWalk", 1, 7, 11}}) {
        resetRunContext();
        host.published = 0;
        std::unique_ptr<Export> exporters[4];
        for (auto& e : exporters) {
            e = std::make_unique<Export>(&host);
            e->autoDelete = 0;
        }
        int cycles = 0;
        for (int walk = 0; walk < 3; ++walk)
            for (auto& e : exporters) {
                if (cycles++ == row.afterCycles)
                    exporters[row.deleted].reset();
                if (e) {
                    EXPECT_EQ(e->cycle(), 0) << row.name;
                }
            }
        EXPECT_EQ(host.published, row.published) << row.name;
    }
}

// A walk over many entities asks for the head lines of each exporter ahead of its cycle:
// what every tick reads (with the hints for the exporters after it) lies on one of them,
// alone beside the hold word's, and what only a publishing tick reads on the next, for
// both the factory's exporter and the free-standing one.
TEST_F(ExportTest, TheLinesAskedForAheadHoldWhatEveryTickReads)
{
    const auto made = std::make_unique<Export>(77);
    const auto bound = std::make_unique<Export>(&host);
    for (const Export* e : {made.get(), bound.get()}) {
        const auto line = [](const auto& word) { return reinterpret_cast<uintptr_t>(&word) >> 6; };
        const auto asked = [&](const auto& word) {
            const uintptr_t k = line(word) - line(e->hold);
            return k < 8 && (e->tickHeadLines >> k & 1);
        };
        EXPECT_TRUE(asked(e->host) && asked(e->autoDelete) && asked(e->accumulator) && asked(e->record));
        EXPECT_EQ(line(e->host), line(e->record));
        // What only a publishing tick reads lies on the line after, which is not asked
        // for: a free-running tick never reads it.
        EXPECT_FALSE(asked(e->status) || asked(e->dyn));
        EXPECT_EQ(line(e->status), line(e->host) + 1);
        EXPECT_EQ(line(e->status), line(e->dyn));
        EXPECT_EQ(std::popcount(static_cast<unsigned>(e->tickHeadLines)), line(e->host) == line(e->hold) ? 1 : 2);
    }
}

TEST_F(ExportTest, UserDataLaterKeyWinsAndRoundTrip)
{
    Export e(&host);
    std::unique_ptr<UsrInterface> ui(
        makeInterface("Export", {{"is_ghost", "true"}, {"auto_del", "false"}, {"del_after", "25"}}));
    e.setUserData(ui.get());
    EXPECT_EQ(e.autoDelete, 0);
    EXPECT_EQ(e.delAfter, 25);
    ReportCapture q;
    e.sendReport(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    Export f(&host);
    f.setUserData(&back);
    EXPECT_EQ(f.autoDelete, 0);
    EXPECT_EQ(f.delAfter, 25);
}

}  // namespace
