#pragma once
// The behaviour that owns components and data models, as they reach it: its
// reference on the entity (user data and placement), activity mark, end and the exit
// code of its last run. The decision engines build the full behaviour on it.
#include <cstdint>

class BhvRep;
class UsrInterface;

class Ov_Behavior {
public:
    virtual ~Ov_Behavior() = default;

    virtual void markActive() { active = 1; }
    virtual int deactivate(int code)
    {
        active = 0;
        return code;
    }
    // The reference's user data, or null when the reference has none.
    virtual UsrInterface* referenceUserData() { return nullptr; }
    // The entity state record whose position fills the reference's position variables.
    virtual const uint8_t* referencePosition() { return nullptr; }

    BhvRep* definition = nullptr;  // not owned; the entity's behaviour reference
    int32_t objectType = 69;
    int32_t active = 0;
    int32_t lastExit = 0;
};
