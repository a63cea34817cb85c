// The road altitude cache file, read into a fixed network of two roads (three route
// strips). A file that matches the network is written again, and the written file must
// read and write again into the same text.
//
// The same bytes are also read as a run of strip blocks, one block at a time.
//
// Input: the cache file.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "environment/RoadMgr.h"
#include "simobjects/RoadAltitudeCache.h"
#include "simobjects/ScnRoads.h"

#include <vector>

namespace {

struct Network {
    Network()
    {
        auto* a = new RoadPoint(&manager, 0, 0);
        auto* b = new RoadPoint(&manager, 3, 0);
        auto* c = new RoadPoint(&manager, 5, 0);
        auto* d = new RoadPoint(&manager, 5, 2);
        a->position.z = 10;
        b->position.z = 13;
        c->position.z = d->position.z = 14;
        addRoad("North", {a, b, c});
        addRoad("Ring Road", {c, d});
        manager.altitudeMode = 2;
        manager.relink();
        roads.bind(&manager);
    }
    ~Network() { roads.bind(nullptr); }
    void addRoad(const char* name, std::vector<RoadPoint*> points)
    {
        RoadRep* road = manager.createRoad("Road");
        road->setNameRaw(name, 0);
        for (size_t i = 1; i < points.size(); ++i) {
            auto* s = new RoadStrip(road);
            s->setEnds(points[i - 1], points[i]);
            road->strips.add(s);
        }
    }
    std::string cache() const
    {
        fuzz::OutputFile out;
        roads.writeAltitudes(out.get());
        return out.bytes();
    }

    RoadMgr manager;
    ScnRoads roads;
};

std::vector<fuzz::Seed> seeds()
{
    Network net;
    net.roads.computeAltitudes();
    const std::string text = net.cache();
    return {{"written.alts", fuzz::bytesOf(text)}};
}

// Reads the cache into a fresh network and writes it again; 1 when it read.
int readAndWrite(const std::string& text, std::string& again)
{
    Network net;
    fuzz::InputFile in(fuzz::bytesOf(text));
    const int ok = net.roads.readAltitudes(in.get());
    again = net.cache();
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    {
        Network net;
        RoadStrip* strip = net.manager.roads.items[0]->routeStrips.items[0];
        fuzz::InputFile in(data, size);
        while (readStripAltitudes(in.get(), strip) == 1)
            FUZZ_CHECK(strip->altitudeCount == 0 || strip->altitudes, "a block without its samples");
    }
    std::string written;
    if (readAndWrite(std::string(reinterpret_cast<const char*>(data), size), written) != 1)
        return 0;
    fuzz::checkWrittenReadsAgain(written, readAndWrite);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
