#pragma once
// Seams through which the records of the diagram containers (logics, groups,
// knowledge bases, graphs and their transition nodes) answer the queries that
// the record bases make. The containers implement them (the logic definitions, their
// groups, and their delay, link, choice, splitter and synchro records do); a record
// whose owner does not gets the bases' fall-backs (every name free, no inputs, no
// outputs).
#include "foundation/Array.h"

class BaseObj;

class DiagramOwner {
public:
    virtual ~DiagramOwner() = default;
    // Records of the owner's current view (kind 1112: all), in a list the owner keeps.
    virtual KArray<BaseObj>* viewRecords(int kind) = 0;
    // Records of one kind in the owner's current view, in a list the owner keeps.
    virtual KArray<BaseObj>* recordsOfKind(int kind) = 0;
    // The group a logic currently shows, or null.
    virtual DiagramOwner* shownGroup() { return nullptr; }
};

// Choice, synchro, splitter, delay and link nodes: whether they lead to a record.
class TransitionNode {
public:
    virtual ~TransitionNode() = default;
    virtual int leadsTo(const BaseObj* record) const = 0;
    // The record a link leaves; null for other nodes.
    virtual const BaseObj* transitionSource() const { return nullptr; }
};
