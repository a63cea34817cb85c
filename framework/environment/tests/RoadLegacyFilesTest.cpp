// Road files of older versions, written by hand from the format tables: one fixture per
// version gate of the manager, road, strip and point records, and a copy with CRLF ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "environment/RoadMgr.h"

using envtest::MemoryStream;
using envtest::readAll;

TEST(RoadLegacyFiles, RecordsOfEachVersionGate)
{
    const std::vector<std::string> files = {"224", "225", "226", "274", "275", "572", "573", "578",
                                            "579", "600", "602", "603", "649", "650", "654", "655",
                                            "656", "657", "660", "662", "663", "686", "687", "687_crlf"};
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const int v = std::stoi(name);
        RoadMgr m;
        MemoryStream in(readAll(envtest::fixturePath("legacy/roads_" + name + ".rds")));
        ASSERT_EQ(m.readStream(in.get()), 1);
        EXPECT_EQ(std::fgetc(in.get()), EOF);  // every line read, no more
        // The manager's option lines.
        EXPECT_EQ(m.costMode, 3);
        EXPECT_EQ(m.optionFlag, v >= 225 ? 0 : 1);
        EXPECT_FLOAT_EQ(m.nodeSearchRadius, v > 225 ? 120 : 150);
        EXPECT_EQ(m.mergeRoutes, v > 274 ? 1 : 0);
        EXPECT_EQ(m.mergeLength, v > 274 ? 400 : 500);
        EXPECT_EQ(m.altitudeMode, v > 656 ? 2 : 0);
        EXPECT_FLOAT_EQ(m.altitudeStep, v > 656 ? 2.5f : 1.0f);
        EXPECT_FLOAT_EQ(m.snapDistance, v >= 687 ? 9.0f : 5.0f);
        // The road record: its type from the line, or from its strips (the last decides).
        ASSERT_EQ(m.roads.count, 1);
        RoadRep* road = m.roads.items[0];
        EXPECT_STREQ(road->name, "Old");
        EXPECT_EQ(road->id, 1);
        EXPECT_EQ(road->kind, kRoadKind);
        EXPECT_EQ(road->type, v > 572 ? 2 : 6);
        EXPECT_EQ(road->direction, 2);
        EXPECT_EQ(road->shortAttr4, 50);
        EXPECT_FLOAT_EQ(road->floatAttr3, v > 578 ? 4.5f : 1.0f);
        // The strip records: the centre and arc line only in its version ranges.
        ASSERT_EQ(road->strips.count, 2);
        const RoadStrip* arc = road->strips.items[0];
        const bool arcLine = (v >= 603 && v <= 649) || v >= 655;
        EXPECT_FLOAT_EQ(arc->speed, 12.5f);
        EXPECT_EQ(arc->direction, 2);
        EXPECT_EQ(arc->geometry, arcLine ? 1 : 0);
        EXPECT_DOUBLE_EQ(arc->centre.x, arcLine ? 50 : 0);
        EXPECT_FLOAT_EQ(arc->arcParam, arcLine ? 300 : 0);
        EXPECT_FLOAT_EQ(arc->arcSign, arcLine ? -1.0f : 1.0f);
        EXPECT_EQ(arc->fromId, 0);
        EXPECT_EQ(arc->toId, 1);
        EXPECT_EQ(road->strips.items[1]->direction, 1);
        // The point records.
        ASSERT_EQ(m.points.count, 3);
        const RoadPoint* gate = m.points.items[1];
        EXPECT_STREQ(gate->name, "Gate");
        EXPECT_EQ(gate->control, 1);
        EXPECT_FLOAT_EQ(gate->pointParam, 3.5f);
        EXPECT_EQ(gate->fixedAltitude, v >= 663 ? 1 : 0);
        EXPECT_DOUBLE_EQ(m.points.items[2]->position.z, 5);

        // Relinked, the strips stand on the points their ids name.
        m.relink();
        EXPECT_EQ(road->strips.items[0]->from, m.points.items[0]);
        EXPECT_EQ(road->strips.items[1]->to, m.points.items[2]);
        EXPECT_EQ(gate->uses(), 2);
        EXPECT_EQ(road->getError(), nullptr);
    }
}
