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
#include <utility>
#include <vector>

#include "dbmodel/EntPlacement.h"
#include "simobjects/EntRecordView.h"
#include "simobjects/EntityWork.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/Ov_ModelMgr.h"
#include "simobjects/Ov_Timer.h"
// Engines, waiting points and wait lists (see the block at the end of the class).
#include "simobjects/EntityPointOwner.h"
#include "simobjects/Ov_BehaviorList.h"
#include "simobjects/Ov_BehaviorTree.h"
#include "simobjects/EngineList.h"
#include "simobjects/Ov_Point.h"

class BasicDyn;
class Ov_EntityList;
class EntRep;
class Ov_Plan;
class PtfStatus;
class Ov_Chart;
struct PtfBody;

inline constexpr int kEntityType = 14;
inline constexpr int kPlayerType = 60;
inline constexpr int kTimedHide = 1;
inline constexpr int kTimedRemove = 2;

// Cache-line aligned so that the words every cycle reads (below) span few lines.
class alignas(64) Ov_Entity : public Ov_Base {
    // ---- What the cycle of an idle entity reads: with the base's stamp and disabled
    // flag, the one cache line after the base words (the list walk is bound by
    // fetching it).
    EntRecordView poolView;

public:
    EntRecordView* poolRecord = nullptr;  // over a shared slot or the private block; null without
    double lastCycleTime = 0.0;
    int32_t lastCycleSecond = 0;
    int16_t ended = 0;
    // Whether the cycle calls userCycle: 0 not known yet, 1 it does, 2 the class keeps
    // the empty one and the call is passed by.
    int8_t userCycleCall = 0;
    // The kinds of work the lists below (and the user cycle) may hold (EntityWork.h).
    uint32_t work = kWorkAll;
    // Plan: the routine steps the entity follows; null without plan or once it ended.
    Ov_Plan* plan = nullptr;  // owned
    // ---- end of the idle cycle's line ----
    // The entity's logics and knowledge bases, lists made when the first one joins.
    EngineListHolder<1> logics;
    EngineListHolder<28> knowledgeBases;
    // The counts lead these lists: in this order four of them share two lines.
    Ov_ModelMgr models;  // the entity's models with their components and data models
    // The wait lists served every cycle (the others follow with the rest).
    KArray<Ov_Base> conditionWait;
    KArray<Ov_Base> cycleWait;
    Ov_FactBase facts;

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
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Ov_Entity>({}); }
    void clear() override;
    void print(FILE* file) override;
    void activate(Ov_Event* event, Ov_Base* from) override { activate(event, from, 1); }
    int deactivate(int code) override;
    void trace(int mode) override;
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;
    Ov_FactBase* getFactBase() override { return &facts; }

    // The entity's waiting point of an id, and the one whose own timer has a kind and
    // wake time; null without one. The points collection answers them.
    virtual Ov_Base* pointById(int) { return nullptr; }
    virtual Ov_Base* pointForTimer(int, float) { return nullptr; }

    // Receptions.
    virtual void receiveEvent(Ov_Event* event, int target);
    virtual void receiveFact(Ov_Fact* fact, int target);
    virtual void storeFact(Ov_Fact* fact, int scope);
    virtual int removeFactsScoped(const char* name, int scope);
    virtual void clearFactsScoped(int scope);

    // Generated hooks (empty here).
    virtual void onEntityEvent(Ov_Event*) {}
    virtual void userReset() {}
    virtual int userCycle() { return 0; }
    // Whether the class has a userCycle of its own (also where the compiler cannot tell):
    // the list's user-cycle walk passes by the others, whose call does nothing.
    bool hasOwnUserCycle() const;
    virtual BasicDyn* getDyn() { return nullptr; }
    // Asks the memory for where the entity keeps its motion model, for a walk that reads
    // the motion of many entities a few ahead of its reads. A hint: a class that keeps
    // its model in a member says where.
    virtual void prefetchMotionLink() const {}
    virtual PtfBody* getBody() { return nullptr; }
    // The platform status that the generated entity caches on enter.
    virtual PtfStatus* getStatus() { return nullptr; }
    // Posts the event name with the entity's ids and names to the GUI (generated).
    virtual void announce(Ov_Entity*, const char*, const char*) {}
    // The GUI's manual-control record ("_UpdateEnt"): the 264 payload bytes (generated).
    virtual void manualControl(const uint8_t*) {}

    // The text of every model component for a mode, where it has one.
    virtual void printModels(FILE* file, int mode);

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
    // 1 when both have a status and their forces are opposed.
    int isOpponent(Ov_Entity* other);
    // The first opponent of the list, else null.
    Ov_Entity* findOpponent(const KArray<Ov_Entity>& list);

    // Monitor and focus.
    int isFocused() const;
    void focus();

    // Cycle.
    int runCycle(int second);
    int runCycleNow();
    // Whether the cycle of this second only stamps the entity: nothing to do every
    // cycle, nothing ended, and the once-a-second work already done for the second.
    bool cycleIsIdle(int second) const
    {
        return (work | static_cast<uint32_t>(ended)) == 0 && second == lastCycleSecond;
    }
    // Whether the word holds a bit for each kind of work the entity has now.
    bool workWordHolds() const;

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
    // Calls step on every member once, however the units nest.
    void walkMembers(int (Ov_Entity::*step)());
    void freeze() { setFrozen(1); }
    void unfreeze() { setFrozen(0); }
    int hideAfter(double seconds);
    int removeAfter(double seconds);
    void serveTimedActions();
    int remove();
    int kill();
    int rename(const char* wanted);
    static void broadcastCode(int code, Ov_Base* object, Ov_Scenario* scn);
    // The codes the entity or a receiver of its broadcasts (its models, logics,
    // knowledge bases and tree roots) may act on, and those they act on only when the
    // notice is about this entity.
    HeardCodes receiversHeard() const;
    // A receiver joined: the list indexes the entity again.
    void receiversChanged();
    // Whether an event delivered to the whole entity (receiveEvent at any target but one
    // engine's, the models', the tree's, the leader's or the members') may make the
    // entity or a receiver of it act. False only where that is proved: the class keeps
    // Ov_Entity's receiveEvent and onEntityEvent, no point has waited for an event and
    // no plan has run since the entity was made, and it has no logic, knowledge base,
    // tree root or model part that takes events.
    bool mayActOnEvents() const;
    // Whether the event makes every entity act whatever it holds, or goes to one part of
    // each: the walk over an entity list then visits every entity.
    static bool reachesEveryEntity(const Ov_Event* event, int target);
    // A point waits for events or a plan began: from now on the entity may act on events,
    // and its list indexes it again for them.
    void eventReceiverJoined();

    int isPlayer() const { return type == kPlayerType; }
    int isFrozen() const { return poolRecord && poolRecord->frozen(); }

    // On one cache line with the definition link: the motion and the export read both
    // every tick.
    alignas(64) WCoord position;
    std::unique_ptr<std::array<float, 3>> attitude;  // allocated on first store
    EntRep* definition = nullptr;                    // not owned (the list deletes run-time ones)

protected:
    // Where a class that keeps its motion model in a member keeps it (getDyn answers it):
    // the senders' thresholds read it with the position, on this line.
    BasicDyn* motionModel_ = nullptr;  // not owned
    // The motion model's speed, heading, pitch, roll and altitude, where the class that
    // keeps it knows getDyn answers motionModel_ and the model's getters read them in
    // this block (LinearDyn::valuesBlock): the entity's getters below read them here,
    // without the model's class pointer. Null otherwise, and whenever motionModel_ changes.
    const double* motionValues_ = nullptr;  // not owned

public:
    Ov_Entity* leader = nullptr;
    KArray<Ov_Entity> members;
    EntPlacement recordImage;
    int32_t privateRecord = 0;
    int16_t baseId = 0;
    DArray<Ov_Timer> timedActions;
    double reserved = 0.0;
    Ov_ClockList clocks;
    // Wait lists: the points waiting on events, facts, time, conditions and cycles.
    KArray<Ov_Base> eventWait;
    KArray<Ov_Base> factWait;
    KArray<Ov_Timer> timeWait;  // the points' own timers
    // Ids read by a snapshot load, turned into links by relink.
    std::unique_ptr<int32_t[]> loadedIds;
    int32_t loadedIdCount = 0;
    // The timers a snapshot load read (kind, wake time), until relink gives them to their points.
    std::vector<std::pair<int32_t, float>> loadedTimers;
    bool walkingMembers = false;        // hide or show is going through the members
    Ov_EntityList* listedIn = nullptr;  // the list that added the entity last, until it removes it

    // ---- Events, wait lists, engines, units and display (Ov_EntityEvents.cpp,
    // Ov_EntityEngines.cpp, Ov_EntityUnits.cpp) ----
    using Ov_Base::raiseEvent;
    using Ov_Base::removeFacts;
    using Ov_Base::setUserData;
    // Generated: the entity class's point table and point factory.
    virtual const PointEntry* getPointTable(int) { return nullptr; }
    virtual Ov_Point* newPoint(int, int, int, int) { return nullptr; }

    void raiseEvent(const char* text, int kind, const void* data, int target);
    void deliverEventRecord(const uint8_t* record, int target);
    int removeFacts(const char* name, int target);
    void clearFacts(int target);
    void setFact(const char* name, int validity, int target);
    void setFactValue(const char* name, int kind, const void* data, int validity, int target);

    int waitEvent(Ov_Point* point);
    int waitFact(Ov_Point* point);
    int waitCondition(Ov_Base* object);
    int waitCycle(Ov_Point* point);
    int waitTime(Ov_Timer* timer);
    void leaveWaitLists(Ov_Base* point);
    void serveTimeList();
    void serveFactList();
    void serveConditionList();
    void serveCycleList();
    // The cycle's list and engine steps: the once-a-second lists, then every cycle
    // the condition and cycle lists and the engines (the behaviour tree's result).
    void serveSecondLists();
    int runEngines(int second);

    // Engine attachment and the engines' share of the life cycle.
    void attachEngineParts();
    void bindPoints(Ov_Event* event);
    void activatePoint(Root* pointDef, Ov_Event* event, Ov_Base* from);
    void enginesLifeCycle(int code, int startModels);
    void enginesDeactivate(int code);
    void enginesClear();

    Ov_Base* findByKindId(int kind, int id);
    Ov_Base* getObject(int kind, const char* name);
    Ov_Base* getObjectById(int id);
    int isActive(int kind, const char* name);
    Ov_Base* endEngine(int kind, const char* name);
    Ov_Base* endBehavior(int kind, const char* name);
    Ov_Base* startEngine(int kind, const char* name, Ov_Event* event);
    Ov_Base* restartEngine(int kind, const char* name, Ov_Event* event);
    Ov_Base* freezeEngine(int kind, const char* name);
    Ov_Base* releaseEngine(int kind, const char* name);
    Ov_Base* enableEngine(int kind, const char* name);
    void endAllEngines(int kind);
    // Runs the named component once at once (result in *result); the component found,
    // not run when disabled; null when none.
    Ov_Component* runComponent(const char* name, int* result);
    KArray<Ov_Base>* collectComponents(const char* name) { return models.collectComponents(name); }
    KArray<Ov_Base>* collectDataModels(const char* name) { return models.collectDataModels(name); }
    void setUserData(int kind, UsrInterface* data);
    int applyUserUpdate();

    int makeUnit(int kind);
    int freeUnit();
    int joinUnit(Ov_Entity* unit);
    int joinUnitNamed(const char* name);
    int leaveUnit();
    int hasMember(const Ov_Entity* other, int deep) const;
    int hasMemberNamed(const char* name, int deep) const;
    Ov_Entity* randomMember();
    int isUnit() const;
    void plotChart(const char* chartName, float x, float y, float code);
    int clearChart(const char* chartName);
    void setSymbol(int kind, const char* name, float scale);
    void setHistoryTrack(int mode, int a, int b, int c);
    void setHistoryLength(int n);
    void setFutureTrack(int mode, int a, int b, int c);
    void setFutureLength(int n);
    void sendToGui(const char* text);
    void focusChanged(Ov_Event* event);
    void unfocusChanged(Ov_Event* event);
    void updateDisplay();

    DArray<Ov_Point> points;
    Ov_BehaviorTree behaviorTree;
    Ov_BehaviorList behaviors;
    Ov_Chart* chart = nullptr;  // not owned: the controller's chart list holds it
    EntityPointOwner pointOwner{this};
    int32_t enginesAttached = 0;  // the definition's engines are built once
    int32_t behaviorRetraceCycle = -1;
    // 1 while the GUI watches this entity's behaviours (focus kind 69).
    int watchesBehaviors() const;
    // ---- end of the events, engines and units block ----
    // A plan from the definition's plan when it has a point.
    void attachPlan();
    // One plan cycle; an ended plan is deleted.
    void cyclePlan();
    void deletePlan();
    // "_PlanInsert", "_RemovePlan", "_EnablePlan", "_FreezePlan", "_ReleasePlan", then
    // "_PlanUpdate" for a plan that exists; the single-part targets pass by.
    void planEvent(Ov_Event* event, int target);
    // GUI user data (code 93) for the plan point whose id the text gives: 1 handled.
    int applyPlanUserUpdate(const char* pointIdText);

private:
    void commonInit();
    // Notes Ov_Entity's own receiveEvent and onEntityEvent while the object being built
    // is still an Ov_Entity.
    void noteOwnEventReception();
    // The shared steps of the copy and catalogue constructors; 0 (null) leaves the
    // entity empty after the warning.
    int copyFrom(Ov_Entity* base, const char* wanted);
    Ov_Entity* copyFromCatalogue(const char* catalogueName, const char* wanted);
    static const char* className(const Ov_Entity* t);
    void nameFromBase(const char* wanted, Ov_Scenario* scn);
    void place(const WCoord& point, int mode, int withPitch, int away);
    void setFrozen(int on);
    // The state export publishes a hidden entity at once.
    void runExportOnce();
    void postRemoveEnt();
    EntPlacement* defRecord() const;
    std::unique_ptr<EntPlacement> ownRecord;
    int imageLoaded = 0;
    bool networksMayKnow_ = false;      // enabled since a removal last made the networks forget it
    bool eventReceiverJoined_ = false;  // a point has waited for events or a plan has run
};
