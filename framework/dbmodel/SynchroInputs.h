#pragma once
// Seam of a synchro node: the records that lead into it. Points owned by a
// synchro and lines that reach one register and drop themselves through it.
class BaseObj;

class SynchroInputs {
public:
    virtual ~SynchroInputs() = default;
    virtual void addInput(BaseObj* record) = 0;
    virtual void removeInput(BaseObj* record) = 0;
};
