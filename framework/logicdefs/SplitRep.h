#pragma once
// Splitter definition (kind 11): splits the flow into two arrows after a delay; and
// the splitter list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/DiagramOwner.h"
#include "dbmodel/OperObj.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class ArrowRep;

class SplitRep : public OperObj, public TransitionNode, public ReadCheck {
public:
    static constexpr int kKind = 11;

    SplitRep(int x, int y, const char* name);
    // The node, delay and second word; both arrows leave the copy; id -1.
    SplitRep(const SplitRep& source);
    SplitRep& operator=(const SplitRep&) = delete;
    ~SplitRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    void select(int) override {}
    Base* clone() override { return new SplitRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    Base* isSelected() override { return nullptr; }
    void relink() override;
    int check() override;
    Base* forget(Base* record) override;
    int hitAnchor(int px, int py) override;
    void setDescription(const char* text) override;
    void setLogic(BaseObj* owner) override;
    void reconnectArrow(KArray<BaseObj>* records) override;
    void spareActionC() override {}
    void spareActionD() override {}
    void spareOperA() override {}
    void spareOperB() override {}
    int leadsTo(const BaseObj* record) const override;

    // The seconds of a time text of hours, minutes and optional seconds.
    void setDelay(const char* text);
    void setFirstTarget(BaseObj* record);
    void setSecondTarget(BaseObj* record);
    BaseObj* firstTarget() const;
    BaseObj* secondTarget() const;

    ArrowRep* first = nullptr;   // owned
    ArrowRep* second = nullptr;  // owned
    int32_t delay = 0;           // seconds before both arrows are taken
    int32_t secondWord = 0;

    // A splitter at 0, 0 without a name or exit arrows, for a read to fill: the read drops
    // the arrows a new splitter is made with before it reads those of the file.
    static SplitRep* madeToRead() { return new SplitRep(0, 0, "", WithoutArrows{}); }

private:
    struct WithoutArrows {};
    SplitRep(int x, int y, const char* name, WithoutArrows);
    void deleteArrows();
};

class SplitList : public NodeList {
public:
    SplitList() : NodeList(SplitRep::kKind, 0) {}

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new SplitRep(x, y, name); }
    BaseObj* makeRecordToRead() override { return SplitRep::madeToRead(); }
};
