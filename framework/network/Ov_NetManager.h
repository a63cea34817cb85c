#pragma once
// The manager of one kind of network component: it builds the components from the
// generated class table and the database's definitions, builds their waiting points
// from the generated point table, and schedules both with its own wait lists (start,
// cycle, event, fact, condition, time), as the logic engine does. The concrete manager
// of each database supplies the points, the class table and what is sent and received
// once per cycle; each kind's manager (Ov_DisMgr, Ov_CigiMgr, Ov_ClientMgr) orders the
// passes of its cycle.
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "foundation/Array.h"
#include "network/NetKinds.h"
#include "network/Ov_NetComponent.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Point.h"

class Networks;
class Ov_Network;
class PointRep;
class SnapshotStream;

template <class K>
class Ov_NetManager : public PointOwner {
public:
    using Component = Ov_NetComponent<K>;
    using Def = typename K::Def;

    Ov_NetManager();
    virtual ~Ov_NetManager();
    Ov_NetManager(const Ov_NetManager&) = delete;
    Ov_NetManager& operator=(const Ov_NetManager&) = delete;

    // What the concrete manager supplies. Its notify must pass the code on with
    // notifyComponents.
    virtual void notify(int code, Ov_Value* value) = 0;
    virtual const PointEntry* getPoints() = 0;
    // The generated class table and factory; without them the manager builds nothing.
    virtual const ClassEntry* getClasses() { return nullptr; }
    virtual Component* newComponent(Ov_Network*, int) { return nullptr; }
    virtual int prepare() { return 0; }
    // One manager cycle at the simulation time, in the kind's order of passes.
    virtual int cycle(double t) = 0;
    // The network's close at a stop.
    virtual void close() {}

    void build(Ov_Network* network, Networks* networks);
    void reset();
    void activate(Ov_Event* event, Ov_Base* from);
    int deactivate(int code);
    // Raises the names on the components (unless the target is the kind's own) and
    // releases the points of the Event Wait List that wait for one of them; the event's
    // remaining reference count.
    int raiseEvent(const char* names, int kind, const void* value, int targetKind);
    void notifyComponents(int code, Ov_Value* value);
    void entityRemoved(Ov_Entity* entity);
    void focusEntity();
    void unfocusEntity();
    void removeFromLists(Ov_Base* object);
    int addToCycleList(Ov_Base* object);
    int addToEventList(Ov_Base* object);
    int addToFactList(Ov_Base* object);
    int addToConditionList(Ov_Base* object);
    int addToStartList(Ov_Base* object);
    int addToTimeList(Ov_Timer* record);
    Component* findByName(const char* name) const;
    Component* findByDef(const Def* def) const;
    Ov_Base* findById(int id) const;
    PointRep* findPointDef(int kind, int id) const;
    int componentCount() const { return components.count; }
    void dump(FILE* file);
    int save(SnapshotStream& s);
    void load(SnapshotStream& s);
    void relink();

    // PointOwner.
    int pointOwnerKind() const override { return K::kTargetKind; }
    const PointEntry* pointTable() override { return getPoints(); }
    PointRep* findPointDef(const PointEntry& entry) override { return findPointDef(entry.type, entry.id); }
    void bindPoint(Ov_Point* point, const PointEntry& entry) override;
    Ov_Base* findTarget(int, int id) override { return findById(id); }
    void removeTarget(Ov_Base* target) override { removeFromLists(target); }
    int waitCycle(Ov_Point* point) override { return addToCycleList(point); }
    int waitTime(Ov_Timer* timer) override { return addToTimeList(timer); }
    int waitEvent(Ov_Point* point) override { return addToEventList(point); }
    int waitFact(Ov_Point* point) override { return addToFactList(point); }
    int waitCondition(Ov_Base* object) override { return addToConditionList(object); }

    Ov_Network* network = nullptr;               // not owned
    typename K::DefList* definitions = nullptr;  // not owned
    DArray<Ov_Point> points;
    uint16_t sendCount = 0;
    uint16_t auxCount = 0;
    // Wide counts: a second of traffic passes 65535 bytes; the record saturates them.
    uint32_t sendTotal = 0;
    uint16_t paused = 0;
    KArray<Ov_Base> startList;
    KArray<Ov_Base> cycleList;
    KArray<Ov_Base> eventList;
    KArray<Ov_Base> factList;
    KArray<Ov_Base> conditionList;
    KArray<Ov_Timer> timeList;
    DArray<Component> components;
    double lastCycleTime = 0.0;
    // Whole seconds, wide: a 16-bit mark would make the once-a-second passes run every
    // tick after 32767 s.
    int64_t lastStatSecond = 0;
    int64_t lastWholeSecond = 0;
    uint32_t bytesSinceStat = 0;
    uint16_t activated = 0;

protected:
    // The passes of a cycle.
    void startPass();
    // The time and fact passes once the whole second changed (DIS, CIGI), or whenever the
    // time differs from the last mark (MQTT).
    void oncePerSecondPasses(double t, bool everySecondOnly);
    void timePass();
    void factPass();
    void conditionPass();
    void cyclePass();
    // The kind-1010 or kind-1009 record, once per whole second: every field a u16
    // saturated at 65535.
    void postStatistics(double t, int kind, const uint16_t* fields, int count);
    // 1 when the stamp, the disabled flag and the type let the point run now.
    static int pointMayRun(const Ov_Base* object);
    void fired(int result);

private:
    // A snapshot's lists hold ids until relink turns them into points.
    std::vector<int32_t> loadedIds_[4];
    std::vector<std::pair<int32_t, float>> loadedTimes_;
    bool loaded_ = false;
};

extern template class Ov_NetManager<DisKind>;
extern template class Ov_NetManager<CigiKind>;
extern template class Ov_NetManager<MqttKind>;
