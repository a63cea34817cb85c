#pragma once
// A behaviour of an entity: its reference on the entity (user data and placement), its
// kind (15 logic, 16 knowledge, 39 model) and engine, its enable, freeze and activity
// marks and the exit code of its last run. The decision engines build the full
// behaviour on it.
#include <cstdint>

#include "simobjects/Ov_Base.h"

class BhvRep;
class UsrInterface;

inline constexpr int kTypeLogicBehavior = 15;
inline constexpr int kTypeKnowledgeBehavior = 16;
inline constexpr int kTypeModelBehavior = 39;

class Ov_Behavior : public Ov_Base {
public:
    explicit Ov_Behavior(int kind = kTypeModelBehavior, int id = 0) : Ov_Base(id, kind) {}

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}

    virtual void markActive();
    void enable() { disabled = 0; }
    void freeze() { frozen = 1; }
    void release() { frozen = 0; }
    // A behaviour waiting on its entity's condition list is activated when this holds.
    virtual int testCondition() { return 0; }
    // The reference's user data, or null when the reference has none.
    virtual UsrInterface* referenceUserData() { return nullptr; }
    // The entity state record whose position fills the reference's position variables.
    virtual const uint8_t* referencePosition() { return nullptr; }

    BhvRep* definition = nullptr;  // not owned; the entity's behaviour reference
    Ov_Base* engine = nullptr;     // not owned: the logic, knowledge base or model part it runs
    int32_t objectType = 69;
    int32_t active = 0;
    int32_t frozen = 0;
    int32_t lastExit = 0;
};
