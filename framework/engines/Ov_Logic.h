#pragma once
// One logic flowchart of one entity at run time: the nodes built from its definition in
// typed lists, six wait lists and the active list that schedule them, the passes of one
// engine step, the dispatch of events and facts to the waiting nodes, the logic's life
// cycle, the control of single nodes by name, and what it reports: its dump, its monitor
// traces, its user data and its snapshot record. The generated class of each logic
// derives from it and supplies the tables, the factories and the user hooks.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engines/LogicNodes.h"
#include "engines/NodeTableEntry.h"
#include "foundation/Array.h"
#include "simobjects/EngineScope.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/Ov_Point.h"

class LogkRep;
class Ov_Behavior;
class Ov_Entity;
class Ov_Scenario;

inline constexpr int kTypeLogic = 1;

// Exit codes of node runs and of deactivate.
inline constexpr int kExitWait = 0;
inline constexpr int kExitDone = 1;
inline constexpr int kExitAbort = 2;
inline constexpr int kExitLink = 3;
inline constexpr int kExitRestart = 4;
inline constexpr int kExitKill = 5;

// Trace modes.
inline constexpr int kTraceActive = 1;
inline constexpr int kTraceEnded = -1;
inline constexpr int kTraceRetrace = 2;

class Ov_Logic : public EngineScope, public PointOwner {
public:
    explicit Ov_Logic(int id);
    ~Ov_Logic() override;

    // ---- The object base's table ----
    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    // Empties every list, destroys every node, the facts and the clocks.
    void clear() override;
    void print(FILE* file) override;
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return userCycle(); }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;
    Ov_FactBase* getFactBase() override { return &facts; }

    // ---- Generated hooks: the class of each logic supplies them ----
    // 2 ends the logic at the end of its cycle.
    virtual int userCycle() { return 0; }
    virtual void userReset() {}
    virtual void preReset() {}
    const PointEntry* pointTable() override;
    virtual const NodeTableEntry* taskTable();
    virtual const NodeTableEntry* stateTable();
    virtual const NodeTableEntry* actionTable();
    virtual const NodeTableEntry* linkTable();
    virtual const NodeTableEntry* choiceTable();
    virtual const NodeTableEntry* splitterTable();
    virtual const NodeTableEntry* delayTable();
    virtual const NodeTableEntry* watcherTable();
    virtual const NodeTableEntry* synchroTable();
    virtual const NodeTableEntry* groupTable();
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    virtual Ov_Task* newTask(int) { return nullptr; }
    virtual Ov_State* newState(int) { return nullptr; }
    virtual Ov_Action* newAction(int) { return nullptr; }
    virtual Ov_Link* newLink(int) { return nullptr; }
    virtual Ov_Choice* newChoice(int) { return nullptr; }
    virtual Ov_Splitter* newSplitter(int) { return nullptr; }
    virtual Ov_Delay* newDelay(int) { return nullptr; }
    virtual Ov_Watcher* newWatcher(int) { return nullptr; }
    virtual Ov_Synchro* newSynchro(int) { return nullptr; }
    virtual Ov_Group* newGroup(int) { return nullptr; }
    virtual void setScenario(Ov_Scenario* s) { scenario = s; }
    virtual void setEntity(Ov_Entity* e) { entity = e; }
    virtual Ov_Scenario* getScenario() { return scenario; }
    virtual Ov_Entity* getEntity() { return entity; }

    // ---- The engine step and the dispatches ----
    // 2 when a node aborted the logic or the user cycle answered 2.
    int runCycle(int cycleNumber);
    void dispatchEvent(Ov_Event* event, int mode, Ov_Base* group) override;
    void dispatchFact(Ov_Fact* fact, int mode, Ov_Base* group) override;
    // An event of the text and a borrowed pointer that only this logic sees.
    void postEvent(const char* text, void* data);

    // ---- Life cycle ----
    void reset();
    // reset, then the enabled tasks and groups.
    void resetAll();
    void start();
    void stop();
    void pause();
    void resume();
    // The code to the logic, then to every enabled task and group.
    void notifyAll(int code, Ov_Value* value);

    // ---- Nodes ----
    // Builds the node lists from the generated tables; answers 1.
    int buildNodes();
    // Appends a node to the list of its type once (1); other types are ignored (0).
    int addNode(Ov_Base* node);
    // Takes a node out of its list and out of every wait list, and destroys it.
    void removeNode(Ov_Base* node);
    // The same without destroying it: the caller takes it over.
    void releaseNode(Ov_Base* node);
    int addGroupExitPoint(Ov_Base* group, Ov_Event* event, Ov_Base* from);
    // The node of the reference's type and id, activated; nothing while the logic is disabled.
    void activateTarget(const Root* reference, Ov_Event* event, Ov_Base* from);
    Ov_Base* findNode(int type, const char* name, const char* label);
    Ov_Base* findNodeByName(const char* name, const char* label);
    Ov_Base* findNodeByRef(int type, int id);
    Ov_Base* findNodeById(int id);
    // Control of one node by name; 1 when the node was found.
    int activateNode(int type, const char* name, const char* label);
    int disableNode(int type, const char* name, const char* label);
    int enableNode(int type, const char* name, const char* label);
    int endNode(int type, const char* name, const char* label);
    int killNode(int type, const char* name, const char* label);

    // ---- Wait lists ----
    // Stamp the node for the next cycle and append it once; 1 when appended.
    int waitCycle(Ov_Base* node);
    int waitEvent(Ov_Base* node);
    int waitFact(Ov_Base* node);
    int waitCondition(Ov_Base* object) override;
    // A node already queued is refused with a warning (0).
    int waitImmediate(Ov_Base* node);
    // Joins the timer in wake-time order, or restores the order when it is listed (0).
    int waitTime(Ov_Timer* timer) override;
    void removeFromWaitLists(Ov_Base* node);
    // Joins or leaves the active list that the logic retraces.
    void joinActive(Ov_Base* node);
    void leaveActive(Ov_Base* node);
    // A task is killed first.
    void withdrawNode(Ov_Base* node);

    // ---- The waiting points' owner ----
    int pointOwnerKind() const override { return kPointOwnerLogic; }
    // The point definition of the owner node the entry names by type, name and group.
    PointRep* findPointDef(const PointEntry& entry) override;
    int keepsUndefinedPoints() const override { return 0; }
    void bindPoint(Ov_Point* point, const PointEntry& entry) override;
    Ov_Base* findTarget(int kind, int id) override { return findNodeByRef(kind, id); }
    void removeTarget(Ov_Base* target) override { removeFromWaitLists(target); }
    int finishTarget(Ov_Base* target) override;
    int waitCycle(Ov_Point* point) override { return waitCycle(static_cast<Ov_Base*>(point)); }
    int waitEvent(Ov_Point* point) override { return waitEvent(static_cast<Ov_Base*>(point)); }
    int waitFact(Ov_Point* point) override { return waitFact(static_cast<Ov_Base*>(point)); }
    const char* traceBehaviourName() override;
    const char* traceEngineName() override { return defName(); }

    // ---- Reporting ----
    // The user-data block to the GUI: the header records, name-value pairs, the end.
    void beginUserData(const char* block);
    void putUserValue(const char* value, const char* name);
    void endUserData();
    void sendUserValue(const char* block, const char* value, const char* name);
    void putUserData(int code, const char* text);
    int takeGuiUserData() override;
    // 1 while the GUI watches this very logic (its entity, focus kind 1, this object).
    int watchedByGui() const;
    // The same for an object of the logic that belongs to the entity.
    int watches(const Ov_Entity* of) const;

    // ---- Members, in the order of the logic ----
    DArray<Ov_Task> tasks;
    DArray<Ov_State> states;
    DArray<Ov_Action> actions;
    DArray<Ov_Point> points;
    DArray<Ov_Link> links;
    DArray<Ov_Group> groups;
    KArray<Ov_Group> runningGroups;  // every started group until it ends or is suspended
    DArray<Ov_Choice> choices;
    DArray<Ov_Splitter> splitters;
    DArray<Ov_Delay> delays;
    DArray<Ov_Watcher> watchers;
    DArray<Ov_Synchro> synchros;
    Ov_FactBase facts;
    Ov_ClockList clocks;
    LogkRep* definition = nullptr;  // not owned
    KArray<Ov_Base> cycleWait;
    KArray<Ov_Base> eventWait;
    KArray<Ov_Base> factWait;
    KArray<Ov_Base> condWait;
    KArray<Ov_Base> immediate;
    KArray<Ov_Timer> timeWait;  // the nodes' own timers, by wake time
    KArray<Ov_Base> echoList;   // delays, splitters and synchros waiting on a timer
    int32_t lastCycle = 0;
    int32_t abortFlag = 0;
    int32_t retraceCounter = 0;
    int32_t userDataBlock = 0;

private:
    struct LoadedTimer {
        int32_t id;
        int32_t kind;
        float deadline;
    };
    // Node ids of a loaded snapshot, list by list, until relink turns them into nodes.
    struct LoadedLists {
        std::vector<int32_t> event, fact, condition, cycle, immediate, echo;
        std::vector<LoadedTimer> time;
    };

    int due(const Ov_Base* node) const;
    // One node table: each record's node from the factory, bound to the definition of
    // its kind, name and group, joins its list.
    template <class Node, class Rep>
    void buildList(const NodeTableEntry* table, Node* (Ov_Logic::*factory)(int), int kind);
    void attachDelays();
    void linkEnds();
    int holdsNode(Ov_Base* node);
    // Calls f with the typed node list of the type and answers what it answers; a type
    // without a list answers the empty value.
    template <class F>
    auto withList(int type, F&& f) -> decltype(f(tasks))
    {
        switch (type) {
        case kTypeEntryPoint:
        case kTypeExitPoint: return f(points);
        case kTypeTask: return f(tasks);
        case kTypeState: return f(states);
        case kTypeAction: return f(actions);
        case kTypeLink: return f(links);
        case kTypeGroup: return f(groups);
        case kTypeChoice: return f(choices);
        case kTypeSplitter: return f(splitters);
        case kTypeDelay: return f(delays);
        case kTypeWatcher: return f(watchers);
        case kTypeSynchro: return f(synchros);
        default: return {};
        }
    }
    int join(KArray<Ov_Base>& list, Ov_Base* node);
    int isPersistentEntryPoint(const Ov_Point* point) const;
    void timePass();
    void factPass();
    void conditionPass();
    void cyclePass();
    void immediatePass();
    void offer(KArray<Ov_Base>& list, Ov_Event* item, const char* name, Ov_Base* group, bool isFact);
    void retraceActive();
    void restoreTimeOrder();
    // The nodes of a loaded Time Wait List and active list are marked as listed.
    void markListed();
    int insertTimer(Ov_Timer* timer);
    void removeTimerOf(Ov_Base* node);
    void emptyWaitLists();
    void notifyTree(int code, Ov_Value* value, int enabledOnly);
    void reportProblem(const char* nodeName);
    void pushUserRecord(int code, const char* text, const char* key, const char* extra);

    std::unique_ptr<LoadedLists> loaded_;  // between load and relink
};

// The logic a node belongs to, or null.
Ov_Logic* logicOf(const Ov_Base* node);
