#pragma once
// One simulated entity at run time: its position and attitude, its definition, its
// 92-byte state record (the image it starts from and the shared pool slot the GUI
// reads), its unit links, wait lists, timed actions, clocks and fact base, and the
// cycle and life cycle that its scenario runs. The generated entity classes derive
// from it and supply the factories, the motion accessors and the user hooks.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/EntPlacement.h"
#include "simobjects/EntRecordView.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/Ov_Timer.h"

class BasicDyn;
class EntRep;
struct PtfBody;
class PtfStatus;

inline constexpr int kNotifyShown = 116;
inline constexpr int kNotifyHidden = 117;
inline constexpr int kNotifyStart = 122;
inline constexpr int kNotifyPause = 123;
inline constexpr int kNotifyStop = 124;
inline constexpr int kNotifyCreated = 127;
inline constexpr int kNotifyRemoved = 128;
inline constexpr int kNotifyResume = 135;

inline constexpr int kEntityType = 14;
inline constexpr int kPlayerType = 60;
inline constexpr int kTimedHide = 1;
inline constexpr int kTimedRemove = 2;

class Ov_Entity : public Ov_Base {
public:
    // An empty entity of an id and object type, for the generated factories.
    Ov_Entity(int id, int type = kEntityType);
    // A copy of a base entity, placed where the base is (withPosition 0) or at a position.
    Ov_Entity(Ov_Entity* base, const char* name);
    Ov_Entity(Ov_Entity* base, const WCoord& at, const char* name);
    // An entity from a template of the current scenario's catalogue.
    Ov_Entity(const char* catalogueName, const char* name);
    Ov_Entity(const char* catalogueName, const WCoord& at, const char* name);
    // Leaves every formation first: their slots must not keep a deleted entity.
    ~Ov_Entity() override;

    // Base table.
    void notify(int, Ov_Value*) override {}
    void clear() override;
    void print(FILE* file) override;
    void activate(Ov_Event* event, Ov_Base* from) override { activate(event, from, 1); }
    int deactivate(int code) override;
    void trace(int) override {}
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;
    Ov_FactBase* getFactBase() override { return &facts; }

    // Receptions.
    virtual void receiveEvent(Ov_Event* event, int) { onEntityEvent(event); }
    // Scope 6 stores in the entity's own fact base; the unit scopes belong to units.
    virtual void receiveFact(Ov_Fact* fact, int scope) { storeFact(fact, scope); }
    virtual void storeFact(Ov_Fact* fact, int scope);
    virtual int removeFactsScoped(const char* name, int scope);
    virtual void clearFactsScoped(int scope);

    // Generated hooks (empty here).
    virtual void onEntityEvent(Ov_Event*) {}
    virtual void userReset() {}
    virtual int userCycle() { return 0; }
    virtual BasicDyn* getDyn() { return nullptr; }
    virtual PtfBody* getBody() { return nullptr; }
    // The platform status the generated entity cached on enter (the time line reads its force).
    virtual PtfStatus* getStatus() { return nullptr; }
    // Posts the event name with the entity's ids and names to the GUI (generated).
    virtual void announce(Ov_Entity*, const char*, const char*) {}

    // Motion through the motion component.
    virtual float getHeightAboveTerrain();
    virtual float getHeight() { return getHeightAboveTerrain(); }
    virtual void setSpeed(float value, int unit);
    void turnTowardEntity(Ov_Entity* other);
    void turnToward(const WCoord& point);
    virtual void setHeading(float value, int unit);
    virtual void setAltitude(float value, int unit);
    virtual void setPitch(float value, int unit);
    virtual void setRoll(float value, int unit);
    virtual float getSpeed();
    virtual float getHeading();
    virtual float getAltitude();
    virtual float getPitch();
    virtual float getRoll();
    WCoord* getPosition() { return &position; }
    int getRecordFlag() const { return poolRecord ? poolRecord->onGround() : 0; }

    // Position and record copies.
    void setPosition(double x, double y, double z);
    void setPositionXY(double x, double y);
    void placeAt(const WCoord& point, int mode) { place(point, mode, 1, 0); }
    void placeAtXY(const WCoord& point, int mode) { place(point, mode, 0, 0); }
    void placeAtFacingAway(const WCoord& point, int mode) { place(point, mode, 1, 1); }
    void placeAtXYFacingAway(const WCoord& point, int mode) { place(point, mode, 0, 1); }
    void aimAt(Ov_Entity* other);
    void moveBy(double dx, double dy);
    double headingErrorTo(const WCoord& point);
    void storePosition(const WCoord& point);
    void publishPosition(int toImage);
    void loadRecordImage();
    void storeAttitude(const float triple[3]);
    void readPositionFromRecord();
    void writePositionToRecord();
    void writeState(FILE* file);
    int readState(FILE* file);
    int collidesWith(Ov_Entity* other, int mode);

    // Cycle.
    int runCycle(int second);
    int runCycleNow();

    // Definition binding and pool slot.
    static Ov_Entity* attachDefinition(Ov_Entity* e, EntRep* def, Ov_Scenario* scn);
    int attachEngines();
    void bindPoolRecord();
    void releasePoolRecord();
    // The entity's own slot only, for an entity about to be deleted.
    void releaseOwnPoolRecord();
    int hasName(const char* name) const;
    const char* name() const;

    // Life cycle.
    void activate(Ov_Event* event, Ov_Base* from, int startModels);
    int firstRunStep(Ov_Event* event);
    void resetAll();
    void start();
    void pause();
    void resume();
    void stop();
    int hide();
    int show();
    void freeze() { setFrozen(1); }
    void unfreeze() { setFrozen(0); }
    int hideAfter(double seconds);
    int removeAfter(double seconds);
    void serveTimedActions();
    int remove();
    int kill();
    int rename(const char* wanted);
    static void broadcastCode(int code, Ov_Base* object, Ov_Scenario* scn);

    int isPlayer() const { return type == kPlayerType; }
    int isFrozen() const { return poolRecord && poolRecord->frozen(); }

    WCoord position;
    std::unique_ptr<std::array<float, 3>> attitude;  // allocated on first store
    EntRep* definition = nullptr;                    // not owned (the list deletes run-time ones)
    Ov_Entity* leader = nullptr;
    KArray<Ov_Entity> members;
    EntPlacement recordImage;
    EntRecordView* poolRecord = nullptr;  // over a shared slot or the private block; null without
    int32_t privateRecord = 0;
    int16_t baseId = 0;
    int32_t lastCycleSecond = 0;
    double lastCycleTime = 0.0;
    int16_t ended = 0;
    double reserved = 0.0;
    Ov_ClockList clocks;
    Ov_FactBase facts;
    DArray<Ov_Timer> timedActions;
    // Wait lists: the points waiting on events, facts, time, conditions and cycles.
    KArray<Ov_Base> eventWait;
    KArray<Ov_Base> factWait;
    DArray<Ov_Timer> timeWait;
    KArray<Ov_Base> conditionWait;
    KArray<Ov_Base> cycleWait;
    // Ids read by a snapshot load, turned into links by relink.
    std::unique_ptr<int32_t[]> loadedIds;
    int32_t loadedIdCount = 0;

private:
    void commonInit();
    void nameFromBase(const char* wanted, Ov_Scenario* scn);
    void place(const WCoord& point, int mode, int withPitch, int away);
    void setFrozen(int on);
    void postRemoveEnt();
    EntPlacement* defRecord() const;
    std::unique_ptr<EntPlacement> ownRecord;
    EntRecordView poolView;
    int imageLoaded = 0;
};
