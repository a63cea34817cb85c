#pragma once
// The GUI's focus: one entity of the current scenario, optionally one object inside
// it, and the kind of traces the monitor ring shows for it. The update block carries
// the GUI's requests (focusRequest, focusKind, focusEntity, focusObject) and shows the
// focused name back.

#include "rtc/UpdBlock.h"

#include <cstdint>

class Ov_Base;
class Ov_Entity;
class Ov_Scenario;

class RtFocus {
public:
    static constexpr int kNone = -1;
    // Object kinds the focus can look up inside an entity.
    static constexpr int kEntityKind = 14, kLogicKind = 1, kKnowledgeKind = 28, kModelKind = 38, kNodeKind = 137;

    // Unfocuses the focused entity, then focuses e (null releases) with a trace kind and,
    // when objectName is given, the entity's object of that kind.
    void focus(Ov_Scenario* scn, Ov_Entity* e, int kind, const char* objectName);
    // Releases the focus when e is null or the focused entity; otherwise nothing.
    void release(Ov_Scenario* scn, Ov_Entity* e);
    // A nonzero id focuses that entity (kind 14, no object); 0 releases.
    void focusById(Ov_Scenario* scn, int id, int kind, const char* objectName);
    // The entity after (before) the focused one in the scenario's list, wrapping around;
    // the list's first without a focus; nothing for an empty list.
    void focusNext(Ov_Scenario* scn);
    void focusPrevious(Ov_Scenario* scn);
    // The GUI's pending request (focusRequest > 0), once a second while the monitor ring
    // exists: the entity named in the block, or a release when none has the name.
    void applyRequest(Ov_Scenario* scn, bool monitorAttached);

    // The focus of a restored snapshot, relinked by id: no focus events, no block change.
    void restoreLinks(Ov_Entity* e, Ov_Base* object, int kind) { set(e, object, kind); }

    Ov_Entity* entity() const { return entity_; }
    Ov_Base* object() const { return object_; }
    int kind() const { return kind_; }

    // The block the GUI reads and writes; none before the controller attaches it.
    UpdBlock upd;

private:
    void unfocusCurrent(Ov_Scenario* scn);
    void set(Ov_Entity* e, Ov_Base* object, int kind);
    void step(Ov_Scenario* scn, int direction);

    Ov_Entity* entity_ = nullptr;
    std::int32_t entityId_ = 0;
    Ov_Base* object_ = nullptr;
    int kind_ = kNone;
};
