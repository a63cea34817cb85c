#pragma once
// A graph definition (kind 41): the curve sets and charts of one plot view, each with
// the graph as its owner, so their qualified names are "<graph>::<item>". The run-time
// graph of the same name draws its charts from it.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/ChartRep.h"
#include "dbmodel/CurvesRep.h"
#include "dbmodel/DiagramOwner.h"
#include "foundation/Array.h"

class GraphRep : public BaseObj, public DiagramOwner {
public:
    static constexpr int kKind = 41;

    // Without a name the graph is called "Gph".
    explicit GraphRep(const char* name = nullptr);
    // A copy with id -1, placed 10 to the right of and below the source.
    GraphRep(const GraphRep& source);
    GraphRep& operator=(const GraphRep&) = delete;
    ~GraphRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void relink() override;
    Base* clone() override { return new GraphRep(*this); }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void getAnchor(int, Point2i* point) override;
    Base* getSelected(int wantedKind) override;
    Base* isSelected() override { return nullptr; }
    void deselect() override {}
    Base* forget(Base* record) override;
    void clearValues() override { charts.clearValues(); }
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    // Curve sets (42) and charts (80) by name; 1112 asks both.
    BaseObj* findByName(int wantedKind, const char* wantedName) override;
    BaseObj* findByKindId(int wantedKind, int wanted) override;

    // The names a new curve set or chart may not take.
    KArray<BaseObj>* viewRecords(int wantedKind) override { return getObjList1(wantedKind); }
    KArray<BaseObj>* recordsOfKind(int wantedKind) override { return getObjList1(wantedKind); }

    BaseObj* newItem(int itemKind, int atX, int atY, const char* itemName);
    BaseObj* add(BaseObj* item);
    void remove(BaseObj* item);
    int countName(int wantedKind, const char* wantedName) const;
    // One list for every graph, emptied and refilled by each call, sorted by name.
    KArray<BaseObj>* getObjList1(int wantedKind);
    void setGraphAll();
    // Lets go of every curve set and chart without deleting them.
    void emptyLists();
    // 1 when the last read did not find every line it scans.
    int readDamaged() const { return damaged; }

    CurvesList curves;
    ChartList charts;
    int32_t x = 100;
    int32_t y = 100;
    int32_t headerWord = 0;

private:
    int32_t damaged = 0;
};
