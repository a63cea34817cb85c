#pragma once
// What entities and scenarios tell the run's recorder: the life cycle of every entity
// while a run is recorded, and the activating events while one is replayed. The
// controller's recorder installs itself in the run context and keeps `mode` equal to
// the control block's recorder mode; without one nothing is recorded.
#include <cstdint>

class EntRep;
class Ov_Entity;
class Ov_Event;
struct WCoord;

class RunRecorder {
public:
    static constexpr int32_t kRecord = 125, kReplay = 126;

    virtual void recordNewEntity(Ov_Entity* base, uint32_t id, const WCoord& at, const char* name) = 0;
    virtual void recordNewEntity(const char* catalogueName, const char* className, uint32_t id, const WCoord& at,
                                 const char* name) = 0;
    virtual void recordActivation(EntRep* definition, Ov_Event* event, uint32_t id) = 0;
    virtual void recordRemoval(Ov_Entity* entity) = 0;
    virtual void recordRename(uint32_t id, const char* oldName, const char* newName) = 0;
    virtual void recordScenarioEvent(Ov_Event* event) = 0;
    // Replay: the activation of an entity gives its first 129 record the current event.
    virtual void updateEvent(Ov_Entity* entity, Ov_Event* event) = 0;

    int32_t mode = 0;

protected:
    ~RunRecorder() = default;
};

// The recorder when one is installed and recording, else null.
RunRecorder* activeRecorder();
// The recorder when one is installed and replaying, else null.
RunRecorder* activeReplayer();
