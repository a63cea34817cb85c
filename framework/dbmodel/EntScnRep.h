#pragma once
// The part of an entity record that places it in a scenario: start state,
// display flags, unit membership, and the optional history trail, future
// track and plan.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/Base.h"
#include "dbmodel/EntPlacement.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class EntHTrack;
class EntRep;
class EntScnRep;
class PlanDef;
class PlanPoint;
class GlView;

// Future-track settings.
struct EntFTrack {
    int16_t lead = 0;
    int16_t span = 0;
    int32_t colour = 0;
};

inline constexpr int32_t kFutureTrackColour = 0x4897E0;

// A reader's copy of a record's trail link, for a reader that looks at the link every
// tick from a line of its own: the record writes the copy wherever it changes the link,
// and lets go of it (of null) when another reader takes its place or the record goes.
struct EntTrailCopy {
    EntScnRep* of = nullptr;     // not owned
    EntHTrack* trail = nullptr;  // not owned
};

// The run-time object that stands for a record; it links back to the record.
class EntRuntimeObject {
public:
    virtual ~EntRuntimeObject() = default;
    EntScnRep* record = nullptr;  // not owned
};

class EntScnRep : public Base {
public:
    explicit EntScnRep(int kind);
    // Named as the record base names a record it makes (an empty name gives the type code).
    EntScnRep(int kind, const char* name);
    ~EntScnRep() override;
    // Definitions lie beside each other, where a tick over many entities finds them
    // (RecordArena.h).
    static void* operator new(std::size_t n);
    static void operator delete(void* p);

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    void getAnchor(int, Point2i*) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void addPoint(Base*) override {}
    void detach() override {}
    void refresh() override {}
    void spareActionA() override {}
    void spareActionB() override {}
    void setScenario(ScnRep* scn) override;
    void select(int delta) override;
    void relink() override;
    int check() override { return 1; }
    Base* forget(Base* record) override;
    Base* getProblem() override { return nullptr; }
    const char* getError() override { return nullptr; }
    virtual void instanceHook() = 0;
    virtual void entityHookB() = 0;

    // A run-time copy of a placed entity (an entity definition); the caller owns it.
    static EntRep* makeEntRep(const EntScnRep* placed);
    void copyTo(EntScnRep* target) const;
    void copyFresh(EntScnRep* target) const;
    void copyFieldsRaw(EntScnRep* target) const;
    void setKind(int newKind);
    void markActive();
    void markInactive();
    int makeUnit(int newUnitKind);
    int dissolveUnit();
    int addMember(EntScnRep* member);
    int removeMember(EntScnRep* member);
    void resetMembers();
    int hasMemberNamed(const char* text) const;
    // Whether this record is other or lies among other's members, at any depth: a unit
    // cannot take such a member, whose walks down the members would never end.
    bool isWithin(const EntScnRep* other) const;
    void setHistoryTrack(int on, int duration, int setting1, int liveFlag);
    void updateTrack(GlView* view);
    void enableFutureTrack(int on);
    void setFutureTrack(int on, int span, int lead, int colourMode);
    void setText(const char* text);
    PlanPoint* addPlanPoint(PlanPoint* point);
    PlanPoint* insertPlanPoint(PlanPoint* point);
    void removePlanPoint(PlanPoint* point);
    void forgetInPlan(Base* record);
    void activatePlan();
    void clearPlan();
    void setRuntimeObject(EntRuntimeObject* object);
    void syncToScenario();
    double groundAltitude() const;
    void placeOnGround();
    // 1 when (px, py) lies strictly inside the entity's box.
    int hitTest(float px, float py) const;
    void allocPlacement();
    void releaseNames();

    // The placement record; a record left without one gets a fresh one.
    EntPlacement& place();
    // The copy of the trail link that `copy` keeps from now on (the one kept before, and
    // the copy's record before, let go), and the same undone; a copy this record does not
    // keep is left alone.
    void keepTrailCopy(EntTrailCopy* copy);
    void dropTrailCopy(EntTrailCopy* copy);

    // The unit-member names read from a file, until relink resolves them.
    const FArray<char>& pendingMembers() const { return memberNames; }

    EntPlacement* placement = nullptr;          // owned while ownsPlacement is 1
    EntScnRep* unit = nullptr;                  // not owned
    EntHTrack* trail = nullptr;                 // owned
    EntFTrack* futureTrack = nullptr;           // owned
    PlanDef* plan = nullptr;                    // owned
    EntRuntimeObject* runtimeObject = nullptr;  // not owned
    int16_t spareWord = 0;
    WCoord workPosition;
    int16_t spareWord2 = 0;
    int16_t viewWord = 20;
    int16_t boxWidth = 100;
    int16_t boxHeight = 50;
    float viewAngle = 1.0471975511965976f;
    float boxX = 0;
    float boxY = 0;
    uint64_t spareLong = 0;
    void* extraBlock = nullptr;  // malloc'd; released by clear
    KArray<EntScnRep> members;   // member records of a unit
    int16_t ownsPlacement = 1;
    int16_t displayFlag = 1;
    int16_t selectMark = 0;
    char* textBuffer = nullptr;  // 256 bytes once set
    uint64_t workWord1 = 0;
    uint64_t workWord2 = 0;
    int16_t instanceMode = 1;      // 2 on a run-time copy
    EntRep* definition = nullptr;  // not owned
    char* firstName = nullptr;     // owned

protected:
    // Whatever changes the trail link tells the copy kept of it.
    void trailChanged()
    {
        if (trailCopy_)
            trailCopy_->trail = trail;
    }
    EntTrailCopy* trailCopy_ = nullptr;  // not owned

    void copyPlacedParts(EntScnRep* target, bool fresh) const;

    FArray<char> memberNames;  // heap names between a read and relink
};
