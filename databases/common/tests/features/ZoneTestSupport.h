/*
 * Lets zone code post messages and draw without a GUI or graphics context, turning both into plain
 * values a test can compare. Zones ties the manager to its ring, and zone() creates zones already
 * in the manager's list. The map is connected only once onMap is called. Both the ring's messages
 * and the view's primitives pile up in call order until the test clears them, so a test that looks
 * at one step clears them first.
 */
#pragma once
// What the zone tests stand on: a running zone manager whose ring keeps the messages it
// is given, a map under it, and a view that keeps every shape primitive it is asked for
// with the colour and line width of the moment.
#include <string>
#include <vector>

#include "features/tests/FeatureTestSupport.h"
#include "MapFeatureSupport.h"
#include "features/ShapeRep.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"

namespace ztest {

// One message as posted: the event name and the decoded payload.
struct Posted {
    std::string event;
    FeatureMessage m;
};

class MessageRing : public EventRing {
public:
    // The payload is decoded on arrival, so a test reads message fields and not raw bytes. The
    // other arguments are not kept, and the answer is always 1.
    int push(const char* name, const char*, const void* payload, std::size_t, int, int) override
    {
        seen.push_back(Posted{name, FeatureMessage::decode(payload)});
        return 1;
    }
    // "event code" of every message, in order.
    std::vector<std::string> codes() const
    {
        // A removed shape of a zone, for instance, shows up as "_RemoveFea 9".
        std::vector<std::string> out;
        for (const Posted& p : seen)
            out.push_back(p.event + " " + std::to_string(p.m.code));
        return out;
    }
    std::vector<Posted> seen;
};

// Holds everything a zone needs for one test. The manager keeps the address of the ring in the
// same object, so copying is disabled: a copied manager would still point at the other object's
// ring.
struct Zones {
    Zones()
    {
        // The manager counts as running from the start; a test that needs it stopped sets this to
        // 0 itself.
        mgr.running = 1;
        scenario.terrain = &terrain;
    }
    // The body runs before the members are destroyed, so the scenario no longer refers to the
    // terrain member when its own destruction begins.
    ~Zones() { scenario.terrain = nullptr; }
    Zones(const Zones&) = delete;
    Zones& operator=(const Zones&) = delete;
    // Until this is called the manager has not been given this scenario, which lets tests choose
    // to work without a map.
    void onMap() { mgr.scenario = &scenario; }
    ZoneRep* zone(const char* name)
    {
        auto* z = new ZoneRep(name, &mgr);
        mgr.add(z);
        return z;
    }

    // Declared before the manager, which is built with its address and is destroyed before it.
    MessageRing ring;
    ZoneMgr mgr{"Special_Zones", nullptr, &ring};
    mtest::MapTerrain terrain;
    ScnRep scenario;
};

struct Prim {
    std::string what;
    // The order follows the drawing call, except for polylines and polygons, which start with z
    // and the closed flag.
    std::vector<float> v;  // the numbers given
    float r = 0, g = 0, b = 0, width = 0, transparency = 0;
};

class ShapeView : public mtest::RecordingView {
public:
    std::vector<Prim> prims;
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Prim& p : prims)
            out.push_back(p.what);
        return out;
    }
    // Returns null when nothing of that name was drawn. The pointer leads into prims, so it must
    // not be used after another primitive has been recorded.
    const Prim* first(const std::string& what) const
    {
        for (const Prim& p : prims)
            if (p.what == what)
                return &p;
        return nullptr;
    }

    void drawCircle(float x, float y, float r) override { keep("circle", {x, y, r}); }
    void fillCircle(float x, float y, float r) override { keep("fillCircle", {x, y, r}); }
    void drawCircle3D(float x, float y, float z, float r) override { keep("circle3D", {x, y, z, r}); }
    // The recorded names are the view's own and do not always match the method: this one is found
    // as disc3D.
    void fillCircle3D(float x, float y, float z, float r) override { keep("disc3D", {x, y, z, r}); }
    void drawWireCylinder(float x, float y, float z, float t, float r) override { keep("cylinder", {x, y, z, t, r}); }
    void drawSolidCylinder(float x, float y, float z, float t, float r) override
    {
        keep("fillCylinder", {x, y, z, t, r});
    }
    void drawSphere(float x, float y, float z, float r) override { keep("sphere", {x, y, z, r}); }
    void drawWireSphere(float x, float y, float z, float r) override { keep("wireSphere", {x, y, z, r}); }
    void drawQuad(const Coord2D& a, const Coord2D& b, const Coord2D& c, const Coord2D& d, float z) override
    {
        keep("quad", {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, z});
    }
    void fillQuad(const Coord2D& a, const Coord2D& b, const Coord2D& c, const Coord2D& d) override
    {
        keep("fillQuad", {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y});
    }
    void drawTexturedQuad(const Coord2D& a, const Coord2D& b, const Coord2D& c, const Coord2D& d, unsigned t, int,
                          int) override
    {
        // The texture number goes last, as a float, behind the eight corner coordinates. The two
        // integers of the call are not kept.
        keep("texturedQuad", {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, static_cast<float>(t)});
    }
    void drawRect(float x, float y, float w, float h, float a) override { keep("rect", {x, y, w, h, a}); }
    void fillRotatedRect(float x, float y, float z, float w, float h, float a) override
    {
        keep("fillRect", {x, y, z, w, h, a});
    }
    void drawBoxRotated(float x, float y, float z, float w, float h, float t, float a) override
    {
        keep("box", {x, y, z, w, h, t, a});
    }
    void fillBoxSides(float x, float y, float z, float w, float h, float t, float a) override
    {
        keep("fillBox", {x, y, z, w, h, t, a});
    }
    void drawPolyline(int n, const Coord2D* p, float z, int closed) override
    {
        keep("polyline", points(n, p, z, static_cast<float>(closed)));
    }
    // Fills have no closed flag, but a 0 takes its place so that the points start at index 2 as in
    // a polyline.
    void fillPolygon(int n, const Coord2D* p, float z) override { keep("fillPolygon", points(n, p, z, 0)); }
    void fillConcavePolygon(int n, const Coord2D* p, float z) override { keep("fillConcave", points(n, p, z, 0)); }
    void drawLine(float x1, float y1, float x2, float y2) override { keep("line", {x1, y1, x2, y2}); }
    void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) override
    {
        keep("line3D", {x1, y1, z1, x2, y2, z2});
    }

private:
    // z and the flag first, then the points.
    static std::vector<float> points(int n, const Coord2D* p, float z, float flag)
    {
        // For z 5, closed 1 and the points (1, 2) and (3, 4) the result is 5, 1, 1, 2, 3, 4.
        std::vector<float> v{z, flag};
        for (int i = 0; i < n; ++i) {
            v.push_back(p[i].x);
            v.push_back(p[i].y);
        }
        return v;
    }
    void keep(const std::string& what, std::vector<float> v)
    {
        // Colour, width and transparency are copied from the view's current state, so changing
        // them later does not alter primitives already recorded.
        prims.push_back(Prim{what, std::move(v), colorR, colorG, colorB, lineWidth, transparency});
    }
};

}  // namespace ztest
