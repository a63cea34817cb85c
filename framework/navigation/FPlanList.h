#pragma once
// The flight plans of the navigation section: the flight-plan section of the database
// file, the relinking after loading, the projection onto a terrain view, and the GUI's
// "__FlightPlan" command while a scenario runs.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"
#include "dbmodel/BaseList.h"
#include "navigation/FlightPlan.h"
#include "navigation/RNavDb.h"

class Navigation;
class TerrainRep;

// The "__FlightPlan" command in the GUI event record (offsets from the record's start).
namespace fplancmd {
inline constexpr std::size_t kId = 120;       // i32: the new plan's id, or the point's
inline constexpr std::size_t kCommand = 128;  // i32
inline constexpr std::size_t kName = 132;     // text of 80: the plan
inline constexpr std::size_t kNameSize = 80;
inline constexpr std::size_t kLine = 212;  // text of 128: the point's text line
inline constexpr std::size_t kLineSize = 128;
inline constexpr std::size_t kX = 340;  // three f32, flat metres
inline constexpr std::size_t kY = 344;
inline constexpr std::size_t kZ = 348;
inline constexpr int kCreatePlan = 22;
inline constexpr int kUpdatePoint = 20;
static_assert(kLine == kName + kNameSize && kX == kLine + kLineSize && kZ + 4 <= 384);
}  // namespace fplancmd

class FPlanList : public BaseList, public BWin, public RNavRecordWatcher {
public:
    static constexpr int kKind = FlightPlan::kKind;

    FPlanList() = default;
    ~FPlanList() override { plans.removeAll(); }

    FlightPlan* find(const char* name) override { return static_cast<FlightPlan*>(objListFind(plans, name)); }
    ObjList* items() override { return &plans; }
    int count() const { return plans.count; }
    FlightPlan* at(int i) const { return static_cast<FlightPlan*>(plans.items[i]); }

    // A fresh id when it has none, appended once, sorted by name; the owner stays.
    FlightPlan* add(BaseObj* plan);
    FlightPlan* create(int x, int y, const char* name);
    // The plan with the id, or a point of a plan with it.
    BaseObj* findById(int id) const { return objListFindById(plans, id); }
    BaseObj* findByKindId(int kind, int id) const { return objListFindByKindId(plans, kind, id); }
    Base* getSelected(int kind) const;
    int selectByName(const char* name);
    void deselectAll();
    void deselectKind(int kind);
    int deselectHook(int kind);
    // Empties the list without deleting the plans.
    void removeAll() { plans.removeAll(); }
    // Deletes every plan: the list owns none, its holder decides.
    void deleteAll() { plans.clear(1); }
    void relinkAll();
    void computeLegsAll();
    void recomputeAll();
    void project(TerrainRep* view);
    const char* firstError() const;
    Base* firstErrorObject() const;
    void markAll();
    // Deletes every plan marked for removal.
    void purge();
    // A visit of the marked plans that the container makes with its other lists; it
    // changes nothing.
    void visitMarked(int) const {}
    void entityDeleted(Base*) {}
    const char* uniqueName(FlightPlan* plan);
    // A new array (the caller deletes it) of every plan for kind 119, else null.
    KArray<BaseObj>* getAll(int kind) const;
    FlightPlan* findPlanWithName(const BaseObj* object) const;
    int routeTime(const char* planName, float speed, const char* fromName) const;
    // The GUI's "__FlightPlan" event record, whole.
    void onGuiCommand(const unsigned char* record);

    // The flight-plan section: 1 read; 0 when it is cut short or damaged.
    int read(FILE* file, int version);
    void write(FILE* file);

    // RNavRecordWatcher: a record goes, its points forget it; every record goes, the
    // points keep their keys for the next lookup.
    void forgetRecord(const void* record) override;
    void forgetAllRecords() override;

    std::int32_t linkState = 0;
    Navigation* navigation = nullptr;  // not owned
    KArray<BaseObj> plans;             // the records are deleted by their holder
};
