#pragma once
// Link definition (kind 8): a transition line from one node to another that fires on
// its own trigger, ends its source and starts its target; and the link list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/ArrowEnds.h"
#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/DiagramOwner.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/TriggerRep.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class LinkRep : public BaseObj, public TransitionNode, public ReadCheck {
public:
    static constexpr int kKind = 8;

    LinkRep(BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor, const char* name);
    // Every field but the ends, which keep their geometry and lose both records; id -1.
    LinkRep(const LinkRep& source);
    LinkRep& operator=(const LinkRep&) = delete;
    ~LinkRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    void select(int) override {}
    void deselect() override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    Base* clone() override { return new LinkRep(*this); }
    // Anchor 0 is the label point; the others are the line's.
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override;
    Base* forget(Base* record) override;
    void reconnectArrow(KArray<BaseObj>* records) override;
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    int leadsTo(const BaseObj* record) const override { return (record && ends.target == record) ? 1 : 0; }
    const BaseObj* transitionSource() const override { return ends.source; }

    // A synchro left behind drops the link from its inputs first.
    void setTarget(BaseObj* record, int anchor);
    int isConnected() const { return (ends.source && ends.target) ? 1 : 0; }

    TriggerRep trigger;  // condition mode by default; its link is this link
    ArrowEnds ends;
    CycleRate rate{6.0};
    ReactRep reaction;  // raised when the link fires
    int32_t labelX = 0;
    int32_t labelY = 0;

private:
    void convertOldTrigger(int oldKind, int timeKindFlag);
    void leaveSynchro();
};

class LinkList : public NodeList {
public:
    LinkList() : NodeList(LinkRep::kKind, 0) {}

    // A link between the two records, given the logic, then added.
    LinkRep* newLink(LogkRep* logic, BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor,
                     const char* name);

protected:
    BaseObj* makeRecord(int, int, const char* name) override { return new LinkRep(nullptr, 0, nullptr, 0, name); }
};
