#pragma once
// Seam through which a record asks the lists that hold its kind whether a name
// is taken. The database root (network definition lists) and the navigation
// container (flight plans and orbits) implement it; a record without such a
// link finds every name free.
class Root;

class RecordDirectory {
public:
    virtual ~RecordDirectory() = default;
    // 1 when a record of the kind other than `self` already has the name.
    virtual int nameTaken(int kind, const char* name, const Root* self) const = 0;
};
