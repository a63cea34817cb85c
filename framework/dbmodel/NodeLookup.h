#pragma once
// Seam through which points and arrows find, while they are linked after a
// file is read, the node they name. The logic definition implements it over its
// node lists; an owner that does not leaves the names unresolved.
class BaseObj;

class NodeLookup {
public:
    virtual ~NodeLookup() = default;
    // The first member of the node list for the kind (5 tasks, 70 states,
    // 6 actions, 9 choices, 10 synchros, 11 splitters, 13 delays, 7 groups)
    // with the name and a description equal to the given one (absent and empty
    // counting as equal); null when there is none or the kind has no list.
    virtual BaseObj* findNode(int kind, const char* name, const char* description) = 0;
};
