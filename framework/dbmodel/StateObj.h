#pragma once
// Diagram node with one outgoing transition arrow.
#include "dbmodel/SimpleObj.h"

class ArrowRep;

class StateObj : public SimpleObj {
public:
    StateObj(int kind, int x, int y, const char* name);
    ~StateObj() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    Base* getSelected(int wantedKind) override;
    Base* isSelected() override;
    void setScenario(ScnRep* scn) override;
    void relink() override;
    int check() override;
    Base* forget(Base* record) override;
    void setDescription(const char* text) override;
    void reconnectArrow(KArray<BaseObj>* records) override;
    void setLogic(BaseObj* owner) override;
    void setKnowledge(BaseObj* owner) override;
    void setBhvTree(BaseObj* owner) override;
    void setModel(BaseObj* owner) override;
    void copyTo(BaseObj* dest) override;
    void assignFrom(SimpleObj* source) override;

    int hasInput();
    void deleteArrow();
    BaseObj* arrowTarget() const;
    int hasArrowTarget() const { return arrowTarget() ? 1 : 0; }
    int arrowTargets(const BaseObj* record) const { return arrowTarget() == record ? 1 : 0; }
    void setArrowTargetRep(BaseObj* record);

    ArrowRep* arrow = nullptr;  // owned

protected:
    // A node that a copy or a read is about to fill: either replaces the transition arrow
    // (a read drops the arrow first), so none is made.
    struct ForCopy {};
    StateObj(int kind, int x, int y, const char* name, ForCopy);
};
