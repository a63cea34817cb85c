#pragma once
// The scenario's wind runtime: the run-time wind objects that the database's own code
// makes for the wind areas and tubes of the scenario definition, and the wind they
// give at a position. Without a wind factory both lists stay empty.
#include <cstdint>

#include "foundation/Array.h"

class Ov_Event;
class Ov_Scenario;
class SnapshotStream;
class WindArea;
class WindMgr;
class WindRep;
class WindTube;
class WindPoint;
struct WCoord;

// A wind vector: x east, y north; z is always 0.
struct WindVector {
    float x = 0;
    float y = 0;
    float z = 0;
};

class Ov_Wind {
public:
    explicit Ov_Wind(int32_t objectId) : id(objectId) {}
    Ov_Wind(const Ov_Wind&) = delete;
    Ov_Wind& operator=(const Ov_Wind&) = delete;
    virtual ~Ov_Wind() = default;
    // 1 when the definition's name is the text exactly (case matters), else 0.
    virtual int isNamed(const char* text) const = 0;
    virtual const char* name() const = 0;
    // The definition's sample governing a position, null outside it; and the
    // definition itself (null for an object without one).
    virtual const WindPoint* sampleAt(const WCoord&) const { return nullptr; }
    virtual WindRep* windDefinition() const { return nullptr; }

    int32_t id;
};

class Ov_WindTube : public Ov_Wind {
public:
    Ov_WindTube(int32_t objectId, WindTube* def) : Ov_Wind(objectId), definition(def) {}
    int isNamed(const char* text) const override;
    const char* name() const override;
    const WindPoint* sampleAt(const WCoord& at) const override;
    WindRep* windDefinition() const override;

    WindTube* definition;  // the wind manager's
};

class Ov_WindArea : public Ov_Wind {
public:
    Ov_WindArea(int32_t objectId, WindArea* def) : Ov_Wind(objectId), definition(def) {}
    int isNamed(const char* text) const override;
    const char* name() const override;
    const WindPoint* sampleAt(const WCoord& at) const override;
    WindRep* windDefinition() const override;

    WindArea* definition;  // the wind manager's
};

// The database's wind factory: a run-time object for a definition, or null.
using WindObjectFactory = Ov_Wind* (*)(WindRep* definition);

class ScnWinds {
public:
    ScnWinds() = default;
    ScnWinds(const ScnWinds&) = delete;
    ScnWinds& operator=(const ScnWinds&) = delete;
    ~ScnWinds() { free(); }

    // Keeps the manager and asks the factory for every area, then every tube.
    void bind(WindMgr* winds);
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    // After a view change: the areas' and then the tubes' definitions project again.
    void project();
    void update() { project(); }
    void free();

    // 116 searches the areas, 117 the tubes; other codes find nothing.
    Ov_Wind* find(int typeCode, const char* text) const;
    Ov_Wind* findByName(const char* text) const;
    Ov_Wind* findById(int32_t wanted) const;
    // The sum over every tube holding the position.
    WindVector tubeWind(const WCoord& at) const;
    // The first area holding the position.
    WindVector areaWind(const WCoord& at) const;

    int save(SnapshotStream&) { return 1; }
    void load(SnapshotStream&) {}
    void relink() {}

    WindMgr* manager = nullptr;  // the definition's, not owned; null without one
    DArray<Ov_Wind> areas;
    DArray<Ov_Wind> tubes;
};
