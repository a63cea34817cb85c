#pragma once
// Road networks the road tests build through the manager's own operations.
#include <string>

#include "environment/RoadMgr.h"

namespace roadtest {

inline RoadStrip* addStrip(RoadRep* road, RoadPoint* a, RoadPoint* b)
{
    auto* s = new RoadStrip(road);
    s->setEnds(a, b);
    road->strips.add(s);
    return s;
}

inline RoadRep* addRoad(RoadMgr& manager, const char* name, int direction = kRoadForward)
{
    RoadRep* road = manager.createRoad(name);
    road->setDirection(direction, 1);
    return road;
}

// A straight road through the points, in order.
inline RoadRep* chain(RoadMgr& manager, const char* name, std::initializer_list<RoadPoint*> points,
                      int direction = kRoadForward)
{
    RoadRep* road = addRoad(manager, name, direction);
    RoadPoint* previous = nullptr;
    for (RoadPoint* p : points) {
        if (previous)
            addStrip(road, previous, p);
        previous = p;
    }
    return road;
}

// The network of the round trips: a two-way road ending in an arc, a one-way road
// crossing it at a shared point (use count 4), a ferry on layer 1, and two roads
// ending at one point; relinked.
struct SampleNetwork {
    explicit SampleNetwork(RoadMgr& m) : manager(m)
    {
        a = new RoadPoint(&m, 0, 0);
        b = new RoadPoint(&m, 100, 0);
        c = new RoadPoint(&m, 200, 0);
        d = new RoadPoint(&m, 250, 50);
        main = chain(m, "Main", {a, b, c, d}, kRoadTwoWays);
        RoadStrip* arc = main->strips.items[2];
        arc->centre = WCoord(200, 50, 0, 0);
        arc->setGeometry(1);
        arc->speed = 13.5f;
        auto* e = new RoadPoint(&m, 100, -100);
        auto* f = new RoadPoint(&m, 100, 100);
        f->setName("Depot");
        f->control = 4;
        cross = chain(m, "Cross", {e, b, f}, kRoadForward);
        auto* g = new RoadPoint(&m, 0, 300);
        auto* h = new RoadPoint(&m, 300, 300);
        h->fixedAltitude = 1;
        h->position.z = 12.5;
        ferry = chain(m, "Ferry", {g, h}, kRoadTwoWays);
        ferry->type = 3;
        ferry->layer = 1;
        auto* i = new RoadPoint(&m, 400, 0);
        j = new RoadPoint(&m, 400, 100);
        auto* k = new RoadPoint(&m, 400, 200);
        north = chain(m, "North", {i, j});
        south = chain(m, "South", {k, j}, kRoadBackward);
        m.costMode = 2;
        m.mergeRoutes = 1;
        m.altitudeMode = 2;
        m.snapDistance = 7.5f;
        m.relink();
    }

    RoadMgr& manager;
    RoadPoint *a, *b, *c, *d, *j;
    RoadRep *main, *cross, *ferry, *north, *south;
};

}  // namespace roadtest
