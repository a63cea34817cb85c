#pragma once
// What an entity list answers without walking all its entities: for a notify code, the
// positions of the entities that may act on it (a broadcast visits only them, in list
// order), the same for events delivered to whole entities (kEvents) and for the user
// cycle (kUserCycle), and whether an entity is listed. The list's own operations keep it
// in step as they append and remove; any other change of the table (a direct write, a
// clear) or of a listed entity's receivers makes it build itself again on the next
// question. The answers for kEvents and kUserCycle are built again at their next
// question after an append (an entity may be listed by its own constructor, before its
// whole class exists), that for kEvents also after a listed entity began to wait for
// events.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/Array.h"
#include "simobjects/ListStep.h"

class Ov_Entity;

class EntityListIndex {
public:
    struct Hearer {
        int32_t position;
        Ov_Entity* entity;
    };

    // The list has just appended e at its end / taken e out from `position`.
    void added(const KArray<Ov_Entity>& list, Ov_Entity* e);
    void removed(const KArray<Ov_Entity>& list, Ov_Entity* e, int position);
    // A listed entity's receivers or id changed.
    void invalidate() { step_.invalidate(); }
    // A listed entity may act on events now (Ov_Entity::mayActOnEvents).
    void eventReceiversChanged();

    // The code that stands for events delivered to whole entities.
    static constexpr int kEvents = -1;
    // The code that stands for the user cycle: the entities whose class has its own.
    static constexpr int kUserCycle = -2;
    // The entities that may act on the code, ascending by position; valid until the
    // next change of the list or the next call.
    const std::vector<Hearer>& hearersOf(const KArray<Ov_Entity>& list, int code);
    // Moves on with every change of the answers above.
    int version() const { return version_; }

    // Whether the table holds e.
    bool holds(const KArray<Ov_Entity>& list, const Ov_Entity* e);

private:
    struct Codes {
        int code;
        std::vector<Hearer> hearers;
        bool stale = false;  // built again at the next question (codes below 0 only)
    };

    void inStep(const KArray<Ov_Entity>& list);
    void rebuild(const KArray<Ov_Entity>& list);
    void fill(const KArray<Ov_Entity>& list, Codes& c);

    std::vector<Codes> codes_;
    std::unordered_map<const Ov_Entity*, int32_t> listed_;  // how often each is listed
    ListStep step_{false};
    int version_ = 0;
};
