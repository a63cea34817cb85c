/*
 * Carries one component through its life: activate resets it, activates its exit point and queues
 * it on the manager's start list, start takes its rate and joins the cycle list, and deactivate
 * takes it off the lists before it runs the arrow's reaction and the successor. The steps in
 * between belong to the manager, whose cyclePass calls cycle and hands a nonzero result to
 * deactivate. bind sets the links to the points and the successor, and they last until the manager
 * is deactivated. Kinds marked kPlain leave out the hook, user data and arrow steps at compile
 * time.
 */
#include "network/Ov_NetComponent.h"

#include "dbmodel/ArrowRep.h"
#include "foundation/Random.h"
#include "network/Ov_NetManager.h"
#include "network/Ov_Network.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

// The standard rate "On Event": a component of that rate starts at phase 0.
constexpr int kOnEventRate = 473364000;

}  // namespace

int netMonitorShows(int view)
{
    // A nonzero answer also proves that rc.monitor is set, which trace relies on before it pushes.
    const RunContext& rc = runContext();
    return rc.monitor && !rc.guiMuted && rc.rateDivisor > 0.063 && rc.monitorView == view ? 1 : 0;
}

template <class K>
Ov_NetComponent<K>::Ov_NetComponent(int classId) : Ov_Base(classId, K::kObjectType)
{
    // The time list holds bare Ov_Timer records, and owner is the way back to the whole object.
    Ov_Timer::owner = this;
}

template <class K>
Ov_Network* Ov_NetComponent<K>::net() const
{
    return static_cast<Ov_Network*>(network);
}

template <class K>
const char* Ov_NetComponent<K>::getName()
{
    return definition && definition->name ? definition->name : "";
}

template <class K>
int Ov_NetComponent<K>::setDefinition(Def* def)
{
    definition = def;
    option = def ? def->option : 0;
    traceFlag = def ? def->trace : 0;
    return traceFlag;
}

template <class K>
void Ov_NetComponent<K>::resetState()
{
    if constexpr (!K::kPlain) {
        resetHook();
        if (definition)
            setUserData(definition->getInterface());
    }
    if (traceFlag)
        trace(1);
    enter(currentEvent);
}

template <class K>
void Ov_NetComponent<K>::activate(Ov_Event* event, Ov_Base*)
{
    firstRun = 0;
    // A component without definition has nothing to run; a received one is fed by the
    // concrete manager itself.
    if (!definition || definition->direction != 0)
        return;
    disabled = 0;
    setCurrentEvent(event);
    resetState();
    if (exitPoint)
        exitPoint->activate(currentEvent, this);
    if (manager)
        manager->addToStartList(this);
}

template <class K>
int Ov_NetComponent<K>::start()
{
    if (!definition)
        return 1;
    // Only trigger 0 puts a component on the cycle list; with another trigger start just traces
    // and, for plain kinds, notifies.
    if (definition->trigger == 0) {
        // The rate loses its fraction: 4.9 gives period 4, and a random phase is then 0 to 4.
        const int period = static_cast<int>(definition->cycleRate.rate);
        setRate(period, definition->cycleRate.phase, 1);
        // A random phase spreads components of one rate over different cycles.
        counter = K::kPlain || period != kOnEventRate ? randNext() % (period + 1) : 0;
        if (active && manager)
            manager->addToCycleList(this);
    }
    if (traceFlag)
        trace(2);
    if constexpr (K::kPlain)
        notify(kNotifyFirstRun, nullptr);
    return 1;
}

template <class K>
void Ov_NetComponent<K>::activateAndStart()
{
    activate(currentEvent, this);
    start();
}

template <class K>
int Ov_NetComponent<K>::deactivate(int code)
{
    if (traceFlag)
        trace(-1);
    // Leaves the lists before the reaction and the successor run, so a list entry they make for
    // this component is kept.
    if (manager)
        manager->removeFromLists(this);
    if constexpr (!K::kPlain) {
        ArrowRep* arrow = definition ? definition->arrow : nullptr;
        // Code 5, from kill, skips both the reaction and the successor. Code 2 raises the reaction
        // but starts no successor. Code 1 on an arrow without target whose endKind is
        // kArrowEndOfBranch is answered with 2.
        if (code != 5 && arrow) {
            raiseReaction(&arrow->react, 0, nullptr);
            if (code != 2 && arrow->target) {
                if (successor)
                    successor->activate(currentEvent, this);
            } else if (arrow->endKind == kArrowEndOfBranch) {
                code = 2;
            }
        }
    }
    // Released last, because the successor is still handed currentEvent.
    releaseEvent();
    return code;
}

template <class K>
void Ov_NetComponent<K>::bind()
{
    if (!definition || !manager)
        return;
    if (BaseObj* p = definition->getPoint(2))
        entryPoint = manager->findById(p->id);
    if (BaseObj* p = definition->getPoint(3))
        exitPoint = manager->findById(p->id);
    if constexpr (!K::kPlain) {
        if (BaseObj* target = definition->arrowTarget())
            successor = manager->findById(target->id);
    }
}

template <class K>
Ov_Base* Ov_NetComponent<K>::findPoint(int wanted)
{
    if (id == wanted)
        return this;
    if (entryPoint && entryPoint->id == wanted)
        return entryPoint;
    if (exitPoint && exitPoint->id == wanted)
        return exitPoint;
    return nullptr;
}

template <class K>
void Ov_NetComponent<K>::trace(int mode)
{
    if (!netMonitorShows(K::kView))
        return;
    const int second = static_cast<int>(runContext().simTime);
    // Mode 2 comes from cyclePass after a run and is thinned to one record per whole second: of
    // runs at 12.1 and 12.8 only the first is pushed.
    if (mode == 2) {
        if (lastTrace == second)
            return;
        lastTrace = second;
    }
    MonitorTrace r;
    r.time = second;
    r.objectType = definition ? definition->id : 0;
    r.kind = K::kTargetKind;
    r.object = getName();
    r.value = mode;
    runContext().monitor->push(r);
}

template <class K>
int Ov_NetComponent<K>::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_Timer::save(s);
    Ov_CycleRate::save(s);
    notify(kNotifySaved, nullptr);
    return 1;
}

template <class K>
void Ov_NetComponent<K>::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    Ov_Timer::load(s);
    Ov_CycleRate::load(s);
    notify(kNotifyLoaded, nullptr);
}

// The member bodies live here, so a new kind needs its line here and the extern one in the header.
template class Ov_NetComponent<DisKind>;
template class Ov_NetComponent<CigiKind>;
template class Ov_NetComponent<MqttKind>;
