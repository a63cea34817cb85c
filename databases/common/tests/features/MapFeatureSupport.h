#pragma once
// What the point and path tests draw on: a view that records what the features ask it
// to draw, and the program's feature-manager factory.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "features/tests/FeatureTestSupport.h"
#include "display/testing/GlRecorder.h"
#include "features/tests/MapTerrain.h"
#include "dbmodel/ScnRep.h"
#include "display/GlWindowView.h"
#include "features/LocPointMgr.h"
#include "features/MapFeatureMgrs.h"
#include "features/PathMgr.h"
#include "foundation/FileHelpers.h"
#include "rtc/RtEvents.h"

namespace mtest {

// One drawing call: what, where, its size or count, and the view colour then.
struct Drawn {
    std::string what;
    std::vector<Coord3D> at;
    float size = 0;
    float r = 0, g = 0, b = 0;
};

// A window view that keeps what it is asked to draw; textures load as 32 x 16 images
// from files that exist.
class RecordingView : public GlWindowView {
public:
    RecordingView() : GlWindowView("recording") {}

    std::vector<Drawn> drawn;
    std::vector<std::string> textureAsks;
    std::vector<Drawn> of(const std::string& what) const
    {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.what == what)
                out.push_back(d);
        return out;
    }

    void fillTriangleRotated(float x, float y, float size, float angle) override
    {
        keep("triangle", {{x, y, angle}}, size);
    }
    void drawPolyline3D(int n, const Coord3D* p) override { keep("strip", std::vector<Coord3D>(p, p + n), n); }
    void drawSquare(float x, float y, float size) override { keep("square", {{x, y, 0}}, size); }
    void drawWireCube(float x, float y, float z, float size) override { keep("cube", {{x, y, z}}, size); }
    void drawStippledLine(float x1, float y1, float x2, float y2, int factor) override
    {
        keep("stipple", {{x1, y1, 0}, {x2, y2, 0}}, static_cast<float>(factor));
    }
    void drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int factor) override
    {
        keep("stipple3d", {{x1, y1, z1}, {x2, y2, z2}}, static_cast<float>(factor));
    }
    void drawTextAt(float x, float y, float z, const char* text, int font) override
    {
        keep(std::string("text ") + text, {{x, y, z}}, static_cast<float>(font));
    }
    void drawTexturedQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                            unsigned texture, int, int) override
    {
        keep("icon", {p1, p2, p3, p4}, static_cast<float>(texture));
    }
    bool loadTextureFile(const char* path, unsigned* texture, int* width, int* height) override
    {
        textureAsks.push_back(path);
        if (!fileExists(path))
            return false;
        *texture = 7;
        *width = 32;
        *height = 16;
        return true;
    }

private:
    void keep(const std::string& what, std::vector<Coord3D> at, float size)
    {
        drawn.push_back(Drawn{what, std::move(at), size, colorR, colorG, colorB});
    }
};

// The program's factory of feature managers: what its generated hook answers.
class MapHooks {
public:
    MapHooks() : before_(setFeatureHooks({newMapFeatureMgr, nullptr, nullptr})) {}
    ~MapHooks() { setFeatureHooks(before_); }
    MapHooks(const MapHooks&) = delete;
    MapHooks& operator=(const MapHooks&) = delete;

private:
    FeatureHooks before_;
};

// The managers the hook makes, as their own classes (the test owns them).
inline LocPointMgr* newPoints() { return dynamic_cast<LocPointMgr*>(makeFeatureMgr("Points")); }
inline PathMgr* newPaths() { return dynamic_cast<PathMgr*>(makeFeatureMgr("Paths")); }

// A manager of the kind made by the hook, and a scenario with a map terrain it can be
// put on.
template <class Mgr>
class MapFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* name = std::is_same_v<Mgr, LocPointMgr> ? "Points" : "Paths";
        mgr.reset(dynamic_cast<Mgr*>(makeFeatureMgr(name)));
        ASSERT_NE(mgr, nullptr) << "the hook answers the manager of " << name;
        scenario.terrain = &terrain;
    }
    void TearDown() override { scenario.terrain = nullptr; }
    void onTerrain() { mgr->scenario = &scenario; }

    MapHooks hooks;
    MapTerrain terrain;
    ScnRep scenario;
    std::unique_ptr<Mgr> mgr;
    ftest::TempDir dir;
};

// The payload of the next record on the ring, which must be of that event.
inline FeatureMessage nextMessage(RtEvents& ring, const char* event)
{
    const unsigned char* rec = ring.pop();
    EXPECT_NE(rec, nullptr) << event;
    if (!rec)
        return FeatureMessage{};
    EXPECT_STREQ(reinterpret_cast<const char*>(rec), event);
    return FeatureMessage::decode(rec + RtEvents::kPayload);
}

inline std::string fixture(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

}  // namespace mtest
