#pragma once
// The root of every object of a running scenario: identity, owner links, its own
// tagged value, the event that last activated it, the per-cycle stamp and the
// disabled flag; the routing of events and facts to scopes, the raise operations and
// the fact queries along the object's chain of owners.
#include <cstddef>
#include <cstdint>
#include <new>
#include <cstdio>

#include "simobjects/NoticeCodes.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Target.h"
#include "simobjects/Ov_Value.h"

class Root;
class ReactRep;
class SnapshotStream;
class Ov_Scenario;
class Ov_Entity;
class Ov_Model;
class Ov_Graph;
class EngineScope;
class NetworkLink;
class Ov_FactBase;
class Ov_Curves;
class Ov_Formation;
class UsrInterface;
class UsrRecordSource;

// Notify codes.
inline constexpr int kNotifyFirstRun = 111;
inline constexpr int kNotifyFirstTick = 112;  // a new model's first tick, to its data models
inline constexpr int kNotifyPreStop = 113;
inline constexpr int kNotifyEnter = 114;
inline constexpr int kNotifyEnd = 115;
inline constexpr int kNotifyShown = 116;
inline constexpr int kNotifyHidden = 117;
inline constexpr int kNotifySaved = 118;
inline constexpr int kNotifyLoaded = 119;
inline constexpr int kNotifyRelinked = 120;
inline constexpr int kNotifyStart = 122;
inline constexpr int kNotifyPause = 123;
inline constexpr int kNotifyStop = 124;
// The value carries the recording's file.
inline constexpr int kNotifyStateToRecording = 125;
inline constexpr int kNotifyStateFromRecording = 126;
inline constexpr int kNotifyCreated = 127;  // an entity was made
inline constexpr int kNotifyRemoved = 128;  // an entity was removed
inline constexpr int kNotifyUserData = 133;
inline constexpr int kNotifyResume = 135;

class Ov_Base {
public:
    // Made in the arena of the running scenario when there is one (RunContext.h), so
    // that its objects lie in the order they were made.
    static void* operator new(std::size_t n);
    static void* operator new(std::size_t n, std::align_val_t align);
    static void operator delete(void* p);
    static void operator delete(void* p, std::align_val_t);
    Ov_Base(int id, int type);
    Ov_Base(const Ov_Base&) = delete;
    Ov_Base& operator=(const Ov_Base&) = delete;
    virtual ~Ov_Base();

    // The table every run-time class overrides.
    virtual void notify(int code, Ov_Value* value) = 0;
    virtual void enter(Ov_Event* event) { notify(kNotifyEnter, event ? &event->value : nullptr); }
    virtual void clear() { releaseEvent(); }
    virtual void print(FILE* file);
    virtual void activate(Ov_Event* event, Ov_Base* from);
    virtual int deactivate(int code) { return code; }
    virtual void addOutLink(int) {}
    virtual void trace(int) {}
    virtual void end() {}
    virtual void bind() {}
    virtual int step() = 0;
    virtual int cycle() = 0;
    virtual Root* getDef() = 0;
    virtual int save(SnapshotStream& s);
    virtual void load(SnapshotStream& s);
    virtual void relink() = 0;
    // The notify codes the class acts on (NoticeCodes.h): every code unless the class
    // that defines notify says otherwise.
    virtual NoticeCodes noticeCodes() const { return NoticeCodes::every(); }

    // Receptions of the classes that have them; the base drops what it gets.
    // Components and data models take events raised on themselves here (code 140).
    virtual void onEvent(int code, Ov_Event* event);
    // The fact base this object keeps itself (contexts, groups, logics, knowledge
    // bases, entities, scenarios), or null.
    virtual Ov_FactBase* getFactBase() { return nullptr; }
    // Reads the user-data group of the class from the interface (classes with user data).
    virtual void setUserData(UsrInterface*) {}
    // The definition's second name, "" when it has none.
    virtual const char* defSecondName() { return ""; }

    // User data sent by the GUI: read, applied through setUserData, notify 133, dropped.
    void applyGuiUserData(UsrRecordSource& source);

    // The codes this object may act on: its class's saying where it holds for it.
    HeardCodes heardCodes() const { return noticeCodes().heardFor(typeid(*this)); }

    void releaseEvent();
    void setCurrentEvent(Ov_Event* event);
    void stampNextCycle();
    void disable() { disabled = 1; }
    int scopeOf() const;
    int isAncestor(const Ov_Base* node) const;
    int isWholeSecond() const;
    Ov_Curves* getCurves(const char* graphName, const char* curveName) const;
    Ov_Formation* getFormation(const char* patternName, const char* formationName) const;
    void postToGui(const char* text, int value);
    // The definition's name, "" without definition.
    const char* defName();

    // Routing.
    void raiseEvent(Ov_Event* event);
    void deliverEvent(Ov_Event* event, const Ov_Target* target);
    // Hands the fact over; a fact that reaches no receiver is deleted.
    void deliverFact(Ov_Fact* fact, int scope);

    // Raising.
    void raiseEventList(const char* text, int kind, const void* data, const Ov_Target* target, Root* source);
    void raiseEventValue(const char* text, int value, int scope, Root* source);
    void raiseEventValue(const char* text, double value, int scope, Root* source);
    void raiseFact(const char* text, int validity, int scope, Root* source);
    void postFact(const char* text, int kind, const void* data, int validity, int scope, Root* source);
    void raiseFactValue(const char* text, int value, int validity, int scope, Root* source);
    void raiseFactValue(const char* text, double value, int validity, int scope, Root* source);
    int raiseReaction(ReactRep* reaction, int kind, const void* data);
    int raiseReactionWith(ReactRep* reaction, Ov_Base* object);

    // Facts along the chain of owners.
    int isFact(const char* names);
    int isFactIn(const char* name, int scope);
    Ov_Fact* findFact(const char* name);
    Ov_Fact* findFactIn(const char* name, int scope);
    void assertFact(Ov_Fact* fact);
    void assertFactCopy(const Ov_Fact* fact);
    void assertNewFact(const char* text, int validity, Root* source);
    void newFactIn(const char* text, int validity, int scope, Root* source);
    void newFactValueIn(const char* text, int kind, const void* data, int validity, int scope, Root* source);
    int removeFacts(const char* name);
    int removeFactsIn(const char* name, int scope);
    void clearFactsIn(int scope);

    // The fact bases of the chain, in order, without repeats; answers how many.
    int factChain(Ov_FactBase* out[6]);
    // The one fact base of a scope for the stores and queries that name one (not the
    // entity scopes 6, 13 and 14), or null.
    Ov_FactBase* factBaseOfScope(int scope);

    int32_t deleted = 0;
    Ov_Scenario* scenario = nullptr;
    Ov_Entity* entity = nullptr;
    EngineScope* knowledge = nullptr;  // a knowledge base
    Ov_Model* model = nullptr;
    Ov_Graph* graph = nullptr;
    EngineScope* logic = nullptr;  // a logic
    Ov_Base* parent = nullptr;
    NetworkLink* network = nullptr;
    int32_t firstRun = 1;
    int32_t lastTrace = 0;
    int32_t type = 0;
    Ov_Value value;
    Ov_Event* currentEvent = nullptr;
    int32_t stamp = 0;
    int32_t disabled = 0;
    int32_t id = 0;

private:
    Ov_FactBase* storeBaseOf();
};

// 1 when a definition belongs to the family (the database's family test).
int defIsKindOf(Root* def, int family);
