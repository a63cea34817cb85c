/*
 * Gives the entity tests a complete manager without a window or a network. World wires a database,
 * a model cache, a recording placement and a clock variable to one manager, and clears that
 * manager before any of them goes away. LanEntity and LanState write their arguments into byte
 * buffers and hand them out as messages, while pdu() fills an Entity State PDU. A test feeds these
 * to the manager, calls tick() to have them applied, then looks at the entity or at the
 * placement's groups. For a PDU to find its model, addMapEntry() must first have been given the
 * same seven type numbers.
 */
#pragma once
// A small scene and database for the entity tests: a flat placement over plain groups,
// the home's box model, LAN messages and Entity State PDUs built field by field.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <osg/Group>
#include <osg/Switch>

#include "core/EntityManager.h"
#include "core/EntityPlacement.h"
#include "shared/LanMessages.h"
#include "core/ModelCache.h"
#include "shared/ViewerDatabase.h"
#include "dis6/EntityStatePdu.h"
#include "dis6/RemoveEntityPdu.h"
#include "foundation/StringHelpers.h"

namespace coretest {

class TestPlacement : public rtScenePlacement {
public:
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Switch> terrain = new osg::Switch;
    osg::ref_ptr<osg::Switch> entities = new osg::Switch;
    osg::ref_ptr<osg::Switch> labels = new osg::Switch;
    // Entities the manager has asked the placement to forget, in the order of the calls. The
    // pointers serve for comparison and may outlive the entities.
    std::vector<rtEntity*> forgotten;

    TestPlacement()
    {
        root->addChild(terrain);
        root->addChild(entities);
        root->addChild(labels);
    }
    osg::Group* sceneEntityGroup() override { return entities.get(); }
    osg::Group* sceneLabelGroup() override { return labels.get(); }
    osg::Node* sceneTerrainGroup() override { return terrain.get(); }
    // A window that shows x, y one to one.
    bool screenPoint(const osg::Vec3d& world, osg::Vec2d& screen) override
    {
        screen.set(world.x(), world.y());
        return true;
    }
    // Notes the call and answers false each time, as this placement keeps no entity of its own to
    // let go.
    bool forgetEntityOf(rtEntity* e) override
    {
        forgotten.push_back(e);
        return false;
    }
};

// The returned pointer lets a test change the model's settings; do so before the entity is built,
// since the build reads them. A null file stays null and gives a model with nothing to load.
inline luModel* addModel(luDatabase& db, const char* name, const char* file)
{
    auto* m = new luModel;
    m->name = strDup(name);
    m->file = file ? strDup(file) : nullptr;
    db.models.models.add(m, 0);
    return m;
}

inline std::string homeFile(const char* relative) { return std::string(LU_TEST_HOME) + "/" + relative; }

// The numbers run kind, domain, country, category, subcategory, specific, extra, the same order as
// in pdu(), so one array can serve both.
inline void addMapEntry(luDatabase& db, std::array<int, 7> t, luModel* model)
{
    auto* e = new EntityType;
    e->kind = static_cast<int16_t>(t[0]);
    e->domain = static_cast<int16_t>(t[1]);
    e->country = static_cast<int16_t>(t[2]);
    e->category = static_cast<int16_t>(t[3]);
    e->subcategory = static_cast<int16_t>(t[4]);
    e->specific = static_cast<int16_t>(t[5]);
    e->extra = static_cast<int16_t>(t[6]);
    e->model = model;
    db.dis.map.add(e, 0);
}

// The manager bound to the database's models and sections, the cache, a placement and
// an injected run time.
inline void bindManager(rtEntityMgr& mgr, luDatabase& db, rtModelCache& cache, rtEntityPlacement& placement,
                        float& runTime)
{
    cache.bind(&db.models);
    mgr.bind(&db.models);
    mgr.bindDatabase(&db);
    mgr.bindCache(&cache);
    mgr.bindPlacement(&placement);
    mgr.bindClock(&runTime);
}

// The manager bound to a database, a placement and an injected run time.
struct World {
    // The manager is given the addresses of its neighbours in this struct, so a World has to stay
    // where it was built; a copy's manager would still refer to the first one's members.
    luDatabase db;
    rtModelCache cache;
    TestPlacement scene;
    rtEntityMgr mgr;
    // Ticks do not advance this by themselves; it stays at 0 unless a test sets it.
    float runTime = 0;
    luModel* box = nullptr;

    World()
    {
        box = addModel(db, "box", homeFile("Data/Models/box.osgt").c_str());
        db.dis.disabled = 0;
        db.dis.coordType = 0;
        db.terrains.reference = WCoord(0, 0, 0, 0);
        bindManager(mgr, db, cache, scene, runTime);
        // The accumulator belongs to the class and not to one manager, so time gathered by an
        // earlier test would otherwise carry over into this one.
        rtEntityMgr::purgeAccumulator() = 0;
    }
    // Runs while the scene, cache and database are still alive, because members are destroyed only
    // after this body.
    ~World() { mgr.clear(); }
};

// The buffer starts zeroed and the writer fills in the fields. In a call such as
// createFromLan(LanEntity(...).msg()) the temporary, and with it the bytes, lasts until the call
// has returned.
struct LanEntity {
    std::array<std::uint8_t, LanEntityMsg::kSize> bytes{};
    LanEntity(std::uint16_t number, const char* name, const char* model, std::uint16_t action = 1,
              std::uint16_t host = 0, std::uint16_t smoothing = 0)
    {
        LanEntityMsgWriter w(bytes);
        w.setEntity(number);
        w.setName(name);
        w.setModelName(model);
        w.setAction(action);
        w.setHost(host);
        w.setSmoothing(smoothing);
    }
    LanEntityMsg msg() const { return LanEntityMsg(bytes); }
};

struct LanState {
    std::array<std::uint8_t, LanMotionMsg::kSize> bytes{};
    LanState(std::uint16_t number, float x, float y, float z, float heading = 0, float speed = 0,
             std::uint16_t system = 0)
    {
        // The array has the size of a motion message, but the writer and msg() both take only the
        // first LanStateMsg::kSize bytes of it.
        LanStateMsgWriter w(std::span(bytes.data(), LanStateMsg::kSize));
        w.setEntity(number);
        w.setPosition(x, y, z);
        // Only the heading, in radians, can be chosen; the other two angles are 0.
        w.setAttitude(heading, 0, 0);
        w.setSpeed(speed);
        w.setCoordSystem(system);
    }
    LanStateMsg msg() const { return LanStateMsg(std::span(bytes.data(), LanStateMsg::kSize)); }
};

// Site 0 and application 1 are fixed, so the number alone tells entities apart. Velocity, angular
// velocity and articulation values are not set here; a test adds them to the returned PDU.
inline DIS::EntityStatePdu pdu(std::uint16_t number, std::array<int, 7> t, const char* marking, double x = 0,
                               double y = 0, double z = 0, int algorithm = 1)
{
    DIS::EntityStatePdu p;
    DIS::EntityID id;
    id.setSite(0);
    id.setApplication(1);
    id.setEntity(number);
    p.setEntityID(id);
    DIS::EntityType& type = p.getEntityType();
    // Country is the one 16-bit field of the seven; the others are cut to 8 bits, so a value above
    // 255 would wrap and no longer match its map entry.
    type.setEntityKind(static_cast<std::uint8_t>(t[0]));
    type.setDomain(static_cast<std::uint8_t>(t[1]));
    type.setCountry(static_cast<std::uint16_t>(t[2]));
    type.setCategory(static_cast<std::uint8_t>(t[3]));
    type.setSubcategory(static_cast<std::uint8_t>(t[4]));
    type.setSpecific(static_cast<std::uint8_t>(t[5]));
    type.setExtra(static_cast<std::uint8_t>(t[6]));
    p.getMarking().setByStringCharacters(marking);
    p.getEntityLocation().setX(x);
    p.getEntityLocation().setY(y);
    p.getEntityLocation().setZ(z);
    p.getDeadReckoningParameters().setDeadReckoningAlgorithm(static_cast<std::uint8_t>(algorithm));
    return p;
}

}  // namespace coretest
