/*
 * Calls the drawing builders and reads the resulting records back from the ring by byte offset.
 * Each builder takes the next id, fills one record or several, and returns that id, or -1 when
 * detached. The tests also cover the settings that last for a single drawing, the splitting of
 * long polylines and the different treatment of commands and raw records when the ring is full.
 */
#include "RtFixture.h"
#include "rtc/RtGraphics.h"

#include <functional>

namespace {

class GraphicsTest : public RtFixture {
protected:
    void SetUp() override
    {
        RtFixture::SetUp();
        // The base SetUp has to come first, since it creates the block attached here.
        g.attach(upd);
        g.simTime = &time;
    }
    // Valid only after something has been sent, because the write index points one past the newest
    // record.
    const unsigned char* last() { return g.ring().slot(g.ring().writeIndex() - 1); }
    double time = 2.5;
    // The gate belongs to the base class, so it is already constructed when its address is taken
    // here. Its block is filled in later, by SetUp.
    RtGraphics g{&gate};
};

// One table row: a builder call, the command number it must store, and pairs of byte offset and
// expected value. Only the listed offsets are compared.
struct BuilderCase {
    const char* name;
    std::function<int(RtGraphics&)> draw;
    int command;
    std::vector<std::pair<std::size_t, float>> floats;
    std::vector<std::pair<std::size_t, std::int32_t>> ints;
};

TEST_F(GraphicsTest, BuildersFillTheirRecords)
{
    const std::vector<BuilderCase> cases = {
        {"text at",
         [](RtGraphics& r) { return r.drawTextAt("n", "hello", 1, 2, 3, 4, 5, 6, 7.5f); },
         0,
         {{254, 1}, {262, 3}, {266, 4}, {270, 5}, {182, 7.5f}},
         {{278, 6}, {18, 6}}},
        {"point", [](RtGraphics& r) { return r.drawPoint("n", 1, 2, 3, 9, 0, 0); }, 1, {{190, 1}, {198, 3}}, {}},
        {"point value", [](RtGraphics& r) { return r.drawPointValue("n", 1, 2, 3, 4, 0, 0); }, 2, {{202, 4}}, {}},
        {"values 2", [](RtGraphics& r) { return r.drawPointValues2("n", 1, 2, 3, 4, 5, 0, 0); }, 3, {{206, 5}}, {}},
        {"body", [](RtGraphics& r) { return r.drawBody("n", 1, 2, 3, 4, 5, 6, 0, 0); }, 4, {{210, 6}}, {}},
        {"segment",
         [](RtGraphics& r) { return r.drawSegment("a", "b", 1, 2, 3, 4, 5, 6, 0, 0); },
         5,
         {{202, 4}, {210, 6}},
         {}},
        {"values 4",
         [](RtGraphics& r) { return r.drawPointValues4("n", 1, 2, 3, 8, 4, 5, 6, 0, 0); },
         6,
         {{214, 6}},
         {{202, 8}}},
        {"values 5",
         [](RtGraphics& r) { return r.drawPointValues5("n", 1, 2, 3, 4, 5, 6, 7, 8, 0, 0); },
         7,
         {{202, 4}, {218, 8}},
         {}},
        {"to origin",
         [](RtGraphics& r) { return r.drawToOrigin("n", 1, 2, 3, 8, 4, 5, 6, 7, 0, 0); },
         8,
         {{202, 0}, {218, 4}, {230, 7}},
         {{214, 8}}},
        {"segment typed",
         [](RtGraphics& r) { return r.drawSegmentTyped("a", "b", 1, 2, 3, 4, 5, 6, 7, 8, 0, 0); },
         8,
         {{202, 4}, {218, 0}, {222, 0}, {226, 7}, {230, 8}},
         {{214, 3}}},
        {"segment value",
         [](RtGraphics& r) { return r.drawSegmentValue("a", "b", 1, 2, 3, 4, 5, 6, 8, 9, 0, 0); },
         11,
         {{218, 9}},
         {{214, 8}}},
        {"text",
         [](RtGraphics& r) { return r.drawText("label", 12, 1.5f, 1, 2, 3, 0); },
         12,
         {{458, 12}, {462, 1.5f}, {466, 1}, {474, 3}},
         {{446, 0}, {18, 0}}},
    };
    int id = 0;
    for (const auto& c : cases) {
        // Set anew for each case because a builder consumes it: 0.5 is stored as the integer 50,
        // and the member is back at 0 after the call.
        g.scale = 0.5f;
        // All cases share one RtGraphics, so the ids run on from 1 and depend on the order of the
        // table.
        EXPECT_EQ(c.draw(g), ++id) << c.name;
        const unsigned char* rec = last();
        EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kId), id) << c.name;
        EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kCommand), c.command) << c.name;
        EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kKind), 1) << c.name;
        EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kWord2), 7) << c.name;
        EXPECT_EQ(shm::load<std::int32_t>(rec, RtGraphics::kScale), 50) << c.name;
        EXPECT_EQ(shm::load<float>(rec, RtGraphics::kTime), 2.5f) << c.name;
        for (auto [at, v] : c.floats)
            EXPECT_EQ(shm::load<float>(rec, at), v) << c.name << " @" << at;
        for (auto [at, v] : c.ints)
            EXPECT_EQ(shm::load<std::int32_t>(rec, at), v) << c.name << " @" << at;
        EXPECT_EQ(g.scale, 0.0f) << c.name;
        EXPECT_EQ(g.word1, 1) << c.name;
    }
}

TEST_F(GraphicsTest, PointTakesWordOneFromTheCaller)
{
    g.drawPoint("n", 0, 0, 0, 9, 0, 0);
    EXPECT_EQ(shm::load<std::int16_t>(last(), RtGraphics::kWord1), 9);
    // The 9 goes into that one record only, and the member keeps its default of 1 for later
    // drawings.
    EXPECT_EQ(g.word1, 1);
}

TEST_F(GraphicsTest, LongPolylineGoesOnInContinuationRecords)
{
    // These are 25 points of three floats, each float equal to its index, so a record's first
    // coordinate tells where its share begins.
    std::vector<float> pts(75);
    for (int i = 0; i < 75; ++i)
        pts[i] = static_cast<float>(i);
    EXPECT_EQ(g.drawPolyline(20, pts.data(), 25, 0, 0), 1);
    ASSERT_EQ(g.ring().pending(), 3);
    // A record holds ten points, so 25 split into 10, 10 and 5. The second share starts at float
    // 10 * 3 = 30 and the third at 60. Continuations have kind 3 and -1 in the field at 194, and
    // share the id of the first record.
    const std::vector<std::tuple<int, int, int, float>> want = {
        {1, 10, 0, 0.0f}, {3, 10, -1, 30.0f}, {3, 5, -1, 60.0f}};
    for (int i = 0; i < 3; ++i) {
        const unsigned char* rec = g.ring().slot(i);
        auto [kind, n, first, x0] = want[i];
        EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kKind), kind) << i;
        EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kId), 1) << i;
        EXPECT_EQ(shm::load<std::int32_t>(rec, 190), n) << i;
        EXPECT_EQ(shm::load<std::int32_t>(rec, 194), first) << i;
        EXPECT_EQ(shm::load<float>(rec, 198), x0) << i;
    }
}

TEST_F(GraphicsTest, RawPushOnAFullRingIsDroppedNotParked)
{
    // 99 unread records fill the ring, so the next one finds no room.
    for (int i = 0; i < 99; ++i)
        g.drawPoint("n", 0, 0, 0, 1, 0, 0);
    RtGraphics::Record rec;
    g.initRecord(rec, -999);
    EXPECT_EQ(g.sendRaw(rec), 0);
    EXPECT_EQ(g.ring().parked(), 0);
    // The builders used ids 1 to 99 and the dropped raw record still cost one, so this command
    // gets 101. Unlike the raw record, it is kept aside as parked.
    EXPECT_EQ(g.drawPoint("n", 0, 0, 0, 1, 0, 0), 101);  // a command parks
    EXPECT_EQ(g.ring().parked(), 1);
    EXPECT_EQ(count(logText(), "Overfilled Stack used for RtGraphics (1)\n"), 1);
}

TEST_F(GraphicsTest, DetachedBuildersAnswerMinusOne)
{
    g.detach();
    // The -1 cannot be confused with a drawing id, since those start at 1.
    EXPECT_EQ(g.drawBody("n", 0, 0, 0, 0, 0, 0, 0, 0), -1);
}

}  // namespace
