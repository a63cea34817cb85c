#pragma once
// Choice definition (kind 9): a decision diamond left through its yes arrow when its
// condition holds and through its no arrow otherwise; and the choice list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/DiagramOwner.h"
#include "dbmodel/OperObj.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class ArrowRep;

class ChoiceRep : public OperObj, public TransitionNode, public ReadCheck {
public:
    static constexpr int kKind = 9;

    // The three corners start at the box position until the drawing places them.
    ChoiceRep(int x, int y, const char* name);
    // The node, corners and display word; both arrows leave the copy; id -1.
    ChoiceRep(const ChoiceRep& source);
    ChoiceRep& operator=(const ChoiceRep&) = delete;
    ~ChoiceRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    void select(int) override {}
    Base* clone() override { return new ChoiceRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    Base* isSelected() override;
    void relink() override;
    int check() override;
    Base* forget(Base* record) override;
    bool conditionFlag() override { return true; }
    int hitAnchor(int px, int py) override;
    void setDescription(const char* text) override;
    void setLogic(BaseObj* owner) override;
    void reconnectArrow(KArray<BaseObj>* records) override;
    void spareActionC() override {}
    void spareActionD() override {}
    void spareOperA() override {}
    void spareOperB() override {}
    int leadsTo(const BaseObj* record) const override;

    void setYesTarget(BaseObj* record);
    void setNoTarget(BaseObj* record);
    BaseObj* yesTarget() const;
    BaseObj* noTarget() const;

    ArrowRep* yes = nullptr;  // owned
    ArrowRep* no = nullptr;   // owned
    Point2i p1;               // the input corner
    Point2i p2;               // the two output corners
    Point2i p3;
    int32_t display = 0;

    // A choice at 0, 0 without a name or exit arrows, for a read to fill: the read drops
    // the arrows a new choice is made with before it reads those of the file.
    static ChoiceRep* madeToRead() { return new ChoiceRep(0, 0, "", WithoutArrows{}); }

private:
    struct WithoutArrows {};
    ChoiceRep(int x, int y, const char* name, WithoutArrows);
    void deleteArrows();
};

class ChoiceList : public NodeList {
public:
    ChoiceList() : NodeList(ChoiceRep::kKind, 1) {}

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new ChoiceRep(x, y, name); }
    BaseObj* makeRecordToRead() override { return ChoiceRep::madeToRead(); }
};
