// The road altitude cache file, read into a fixed network of two roads (three route
// strips). A file that matches the network is written again, and the written file must
// read back into the same samples.
//
// Input: the cache file.

#include "FuzzSupport.h"

#include "environment/RoadMgr.h"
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
    std::vector<float> samples() const
    {
        std::vector<float> out;
        for (int r = 0; r < manager.roads.count; ++r)
            for (int k = 0; k < manager.roads.items[r]->routeStrips.count; ++k) {
                const RoadStrip* s = manager.roads.items[r]->routeStrips.items[k];
                out.insert(out.end(), s->altitudes.get(), s->altitudes.get() + s->altitudeCount);
                out.push_back(-1.0f);  // strip separator
            }
        return out;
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

bool sameSamples(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]) && !(a[i] != a[i] && b[i] != b[i]))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    Network net;
    fuzz::InputFile in(data, size);
    if (net.roads.readAltitudes(in.get()) != 1)
        return 0;
    const std::vector<float> read = net.samples();
    const std::string written = net.cache();
    Network again;
    fuzz::InputFile back(fuzz::bytesOf(written));
    FUZZ_CHECK(again.roads.readAltitudes(back.get()) == 1, written);
    FUZZ_CHECK(sameSamples(again.samples(), read), written);
    return 0;
}
