#pragma once
// Every displayed entity of the image generator: created from LAN entity messages and
// from the first Entity State PDU of an unknown number, updated by number (one 16-bit
// number space for LAN and DIS), moved once per RTC step and purged when silent.

#include <cstdint>

#include "core/Entity.h"
#include "core/EntityIndex.h"
#include "foundation/Array.h"

class LanEntityMsg;
class LanStateMsg;
class LanMotionMsg;
class luDatabase;
class luModels;
class rtEntityPlacement;
class rtModelCache;
namespace DIS {
class EntityStatePdu;
class RemoveEntityPdu;
}  // namespace DIS

class rtEntityMgr {
public:
    static constexpr float kGhostCheckPeriod = 3.0f;  // seconds between two ghost checks

    // Creation order. Change it through the manager: its number index catches up with
    // changes made from outside only when they change the count.
    DArray<rtEntity> entities;
    luModels* models = nullptr;
    std::int32_t cameraCursor = -1;

    rtEntityMgr() = default;
    rtEntityMgr(const rtEntityMgr&) = delete;
    rtEntityMgr& operator=(const rtEntityMgr&) = delete;
    ~rtEntityMgr();

    // What the entities need of the application: the database's models, the database
    // (its DIS, LAN and terrain sections), the model cache, the scene and the run time.
    void bind(luModels* databaseModels) { models = databaseModels; }
    void bindDatabase(luDatabase* database) { database_ = database; }
    void bindCache(rtModelCache* cache) { cache_ = cache; }
    void bindPlacement(rtEntityPlacement* placement) { placement_ = placement; }
    void bindClock(const float* runTime) { runTime_ = runTime; }

    luDatabase* database() const { return database_; }
    rtModelCache* cache() const { return cache_; }
    rtEntityPlacement* placement() const { return placement_; }
    float runTime() const { return runTime_ ? *runTime_ : 0.0f; }

    rtEntity* find(std::uint32_t number) const;
    rtEntity* next();
    rtEntity* createFromLan(const LanEntityMsg& msg);
    rtEntity* createFromDis(const DIS::EntityStatePdu& pdu);
    void onEntityState(const DIS::EntityStatePdu& pdu);
    rtEntity* updateState(const LanStateMsg& msg);
    rtEntity* updateMotion(const LanMotionMsg& msg);
    void removeFromLan(const LanEntityMsg& msg);
    void removeFromDis(const DIS::RemoveEntityPdu& pdu);
    void clear();
    void remove(rtEntity* entity);
    void tick(float dt);
    void resetClocks();

    // States dropped for a position, attitude or motion that is not a number.
    int droppedStates() const { return droppedStates_; }

    // The update bookkeeping of every received update (state 3 LAN, 4 DIS).
    void noteUpdate(rtEntity& entity, int state);
    // The seconds since the last ghost check.
    static float& purgeAccumulator();

private:
    void ghostCheck();
    rtEntity* track(rtEntity* created);
    const rtEntityIndex& index() const;
    void applyState(rtEntity& entity, const LanStateMsg& msg);

    luDatabase* database_ = nullptr;
    rtModelCache* cache_ = nullptr;
    rtEntityPlacement* placement_ = nullptr;
    const float* runTime_ = nullptr;
    int droppedStates_ = 0;
    mutable rtEntityIndex index_;
};
