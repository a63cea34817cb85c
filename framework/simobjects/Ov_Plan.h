#pragma once
// An entity's plan at run time: its own copy of the plan definition and the routine
// of the point it is on. Each due cycle the routine's done-test runs; done moves on
// to the next point (back to the first when the plan repeats), and the GUI hears of
// each finished point.
#include <cstdint>

class Ov_Entity;
class Ov_Event;
class Ov_PlanPoint;
class PlanDef;
class PlanPoint;
class UsrInterface;

// The "_PlanInsert" record: point id at 0, has-position at 4, routine class code at
// 8, f32 x, y, z at 24, 28, 32 (the "_PlanUpdate" layout with the code added).
inline constexpr int kPlanRecId = 0;
inline constexpr int kPlanRecHasPosition = 4;
inline constexpr int kPlanRecCode = 8;
inline constexpr int kPlanRecX = 24;
inline constexpr int kPlanRecY = 28;
inline constexpr int kPlanRecZ = 32;
inline constexpr int kPlanRecSize = 36;

// The record an event's value points to (a borrowed or plain pointer), else null: a
// text or a copied number is no record to read 36 bytes from.
const uint8_t* planRecordOf(const Ov_Event* event);

class Ov_Plan {
public:
    Ov_Plan() = default;
    Ov_Plan(const Ov_Plan&) = delete;
    Ov_Plan& operator=(const Ov_Plan&) = delete;
    ~Ov_Plan();

    // Copies the definition (an empty plan for null) and starts its first point; 0
    // when the plan has no point.
    int start(const PlanDef* definition, Ov_Entity* owner);
    // Runs the routine when due; 1 once the plan has no routine any more.
    int cycle();
    void insert(int pointId, int classCode, double x, double y, double z, int withTarget);
    // The "_PlanInsert" record of an event.
    void insert(const uint8_t* record);
    void remove(int pointId);
    void freeze(int pointId);
    void release(int pointId);
    void enable();
    void skip() { moveOn(); }
    void finish();
    void restart();
    // "_PlanUpdate": a point's target; the running routine follows at once.
    void update(Ov_Event* event);
    void reloadTarget();
    // Reads one GUI user-data message into the interface.
    void applyGuiUserData(UsrInterface* into);

    // The id of the running point, -1 without routine.
    int runningId() const;

    Ov_PlanPoint* routine = nullptr;  // owned
    PlanDef* plan = nullptr;          // owned copy
    PlanPoint* point = nullptr;       // an element of plan
    Ov_Entity* entity = nullptr;      // not owned

private:
    void dropRoutine();
    // Creates and activates the routine of `from` or, when its class makes none, of the
    // points after it; each point is tried at most once. No routine when none can be made.
    void startAt(PlanPoint* from);
    PlanPoint* after(PlanPoint* p) const;
    void moveOn();
    void tellGui(const char* name, int pointId);
};
