#pragma once
// One knowledge base of one entity at run time: the waiting points and contexts built
// from its definition, five wait lists that schedule them, the passes of one engine
// step, the dispatch of events and facts to the waiting points, its life cycle, the
// control of contexts by name, and what it reports: its dump, its monitor traces, its
// user data and its snapshot record. The generated class of each knowledge definition
// derives from it and supplies the tables, the factories and the user hooks.
#include <cstdint>
#include <cstdio>

#include "engines/NodeTableEntry.h"
#include "engines/Ov_Context.h"
#include "foundation/Array.h"
#include "simobjects/EngineScope.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/Ov_Point.h"

class KnowRep;
class Ov_Entity;
class Ov_Scenario;

inline constexpr int kTypeKnowledge = 28;
// The kind of knowledge objects in monitor records.
inline constexpr int kMonitorKindKnowledge = 4;

class Ov_Knowledge : public EngineScope, public PointOwner {
public:
    explicit Ov_Knowledge(int id);
    ~Ov_Knowledge() override;

    // ---- The object base's table ----
    void notify(int, Ov_Value*) override {}
    // Empties the wait lists and destroys the points, contexts, facts and clocks.
    void clear() override;
    void print(FILE* file) override;
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    // Binds every context to its entry and exit points.
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return userCycle(); }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;
    Ov_FactBase* getFactBase() override { return &facts; }

    // ---- Generated hooks ----
    virtual int userCycle() { return 0; }
    virtual void userReset() {}
    virtual void preReset() {}
    const PointEntry* pointTable() override;
    virtual const NodeTableEntry* contextTable();
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    virtual Ov_Context* newContext(int) { return nullptr; }
    virtual void setScenario(Ov_Scenario* s) { scenario = s; }
    virtual void setEntity(Ov_Entity* e) { entity = e; }
    virtual Ov_Scenario* getScenario() { return scenario; }
    virtual Ov_Entity* getEntity() { return entity; }

    // ---- The engine step and the dispatches ----
    // 2 when a point aborted the knowledge base, else what userCycle answered.
    int runCycle(int cycleNumber);
    void dispatchEvent(Ov_Event* event, int mode, Ov_Base* group) override;
    // Scope 4 stores the fact in the knowledge base's own facts first.
    void dispatchFact(Ov_Fact* fact, int scope, Ov_Base* group) override;

    // ---- Life cycle ----
    void reset();
    void start();
    void stop();
    void pause();
    void resume();
    // The code to every context, then to the knowledge base.
    void notifyAll(int code, Ov_Value* value);

    // ---- Nodes ----
    // The points and contexts from the generated tables; answers 1.
    int buildNodes();
    void buildContexts();
    // A point (2, 3) or context (29) of the reference's kind and id, activated; nothing
    // while the knowledge base is disabled.
    void activateTarget(const Root* reference, Ov_Event* event, Ov_Base* from);
    Ov_Base* findNodeByRef(int kind, int id);
    Ov_Base* findNodeById(int id);
    // A top-level point of that kind and name, or the context (29) of that name.
    Ov_Base* findNode(int kind, const char* name);
    Ov_Context* findContext(const char* name);
    // Contexts only (kind 29); 1 when the context exists.
    int disableNode(int kind, const char* name);
    int enableNode(int kind, const char* name);
    int endNode(int kind, const char* name);

    // ---- Wait lists ----
    // Stamp the object for the next cycle and append it once; 1 when appended.
    int waitCycle(Ov_Base* node);
    int waitEvent(Ov_Base* node);
    int waitFact(Ov_Base* node);
    int waitCondition(Ov_Base* node) override;
    // Joins the timer in wake-time order, or restores the order when it is listed (0).
    int waitTime(Ov_Timer* timer) override;
    void removeFromWaitLists(Ov_Base* node);

    // ---- The waiting points' owner ----
    int pointOwnerKind() const override { return kPointOwnerKnowledge; }
    PointRep* findPointDef(const PointEntry& entry) override;
    void bindPoint(Ov_Point* point, const PointEntry& entry) override;
    Ov_Base* findTarget(int kind, int id) override { return findNodeByRef(kind, id); }
    void removeTarget(Ov_Base* target) override { removeFromWaitLists(target); }
    int waitCycle(Ov_Point* point) override { return waitCycle(static_cast<Ov_Base*>(point)); }
    int waitEvent(Ov_Point* point) override { return waitEvent(static_cast<Ov_Base*>(point)); }
    int waitFact(Ov_Point* point) override { return waitFact(static_cast<Ov_Base*>(point)); }
    const char* traceBehaviourName() override;
    const char* traceEngineName() override { return defName(); }

    // ---- Reporting ----
    void beginUserData(const char* block);
    void putUserValue(const char* value, const char* name);
    void endUserData();
    void sendUserValue(const char* block, const char* value, const char* name);
    void putUserData(int code, const char* text);
    int takeGuiUserData() override;
    // 1 while the GUI watches this very knowledge base of the entity (focus kind 28).
    int watches(const Ov_Entity* of) const;

    // ---- Members. What every cycle reads comes first, next to the base's words: the
    // step of an idle knowledge base is bound by fetching them. ----
    int32_t lastCycle = 0;
    int32_t abortFlag = 0;
    int32_t retraceCounter = 0;
    int32_t userDataBlock = 0;
    KArray<Ov_Base> cycleWait;
    KArray<Ov_Base> condWait;
    KArray<Ov_Timer> timeWait;  // the points' own timers, by wake time
    KArray<Ov_Base> factWait;
    KArray<Ov_Base> eventWait;
    Ov_FactBase facts;
    DArray<Ov_Point> points;
    DArray<Ov_Context> contexts;
    Ov_ClockList clocks;
    KnowRep* definition = nullptr;  // not owned

private:
    int join(KArray<Ov_Base>& list, Ov_Base* node);
    void timePass();
    void factPass();
    void conditionPass();
    void cyclePass();
    void emptyWaitLists();
    void fired(int result);
};

// The knowledge base an object belongs to, or null.
Ov_Knowledge* knowledgeOf(const Ov_Base* object);
