#pragma once
// Curve sets: families of (x, y) curves, each tagged with a parameter value, drawn
// inside a graph with an x, a y and a parameter axis; and the list of them that a
// graph definition keeps.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/SimpleObj.h"
#include "foundation/Array.h"

class CurvesRep;

struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
    int32_t px = 0;  // place on the editor's drawing; points are kept sorted by px
    int32_t py = 0;
    int32_t shown = 1;  // not stored in files
};

class Curve {
public:
    explicit Curve(float value = 0.0f) : value(value) {}
    Curve(const Curve& source);
    Curve& operator=(const Curve&) = delete;
    ~Curve() = default;

    void assignTo(Curve* dest) const;
    void write(FILE* file) const;
    // Appends every point read, in file order. 0 when the text stops early.
    int read(FILE* file, int version);
    void clearPoints() { points.clear(1); }
    void addPoint(int px, int py);
    void sortPoints();
    float minimumY() const;
    float maximumY() const;
    float averageY() const;
    void setModified(int flag) { modified = flag; }

    int32_t option = 0;
    float value = 0.0f;
    DArray<CurvePoint> points;
    float minY = 0.0f;
    float maxY = 0.0f;
    float meanY = 0.0f;
    int32_t modified = 0;
    int32_t spare = 0;
    int32_t marker = 47;
    CurvesRep* owner = nullptr;  // not owned
};

struct CurveAxis {
    float min = 0.0f;
    float max = 100.0f;
    float step = 10.0f;
    char label[80] = {};
};

class CurvesRep : public SimpleObj {
public:
    static constexpr int kKind = 42;

    CurvesRep(int x, int y, const char* name);
    explicit CurvesRep(const CurvesRep* source);
    CurvesRep(const CurvesRep&) = delete;
    CurvesRep& operator=(const CurvesRep&) = delete;
    ~CurvesRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // 1 when the last read found every field of the set.
    int readWhole() const { return damaged ? 0 : 1; }
    int rename(const char* text, int checkUnique) override { return Base::rename(text, checkUnique); }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new CurvesRep(this); }
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return getSelected(kKind); }
    void detach() override {}
    void deselect() override {}
    int check() override;
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }

    void resetAxes();
    Curve* findCurve(float value) const;
    int addCurve(Curve* curve);
    int addCurve(float value);
    int removeCurve(float value);
    using SimpleObj::addPoint;
    void addPoint(int px, int py);
    // The same without the first selection test.
    void addPointToSelected(int px, int py);
    int removeSelectedCurve();
    int inGraph() const { return graph ? 1 : 0; }

    DArray<Curve> curves;
    CurveAxis axisX;
    CurveAxis axisY;
    CurveAxis axisZ{0.0f, 0.0f, 10.0f, {}};
    int32_t mode = 0;
    int32_t outOfRange = 0;
    float outOfRangeValue = 0.0f;

private:
    void copyCurvesFrom(const CurvesRep* source);
    int32_t damaged = 0;
    // The curve the editor has selected: a curve set never has one.
    Curve* selectedCurve() const { return nullptr; }
};

class CurvesList : public BaseList {
public:
    CurvesList() = default;
    ~CurvesList() override { deleteAll(); }

    BaseObj* find(const char* name) override { return objListFind(sets, name); }
    ObjList* items() override { return &sets; }

    void deleteAll() { sets.clear(1); }
    CurvesRep* add(CurvesRep* set);
    CurvesRep* addNew(BaseObj* graph, int x, int y, const char* name);
    int rename(const char* oldName, const char* newName);
    void setGraph(BaseObj* graph);
    // 1 when every set was read whole; 0 at the first set that was not (the sets read
    // before it stay), or for a count the rest of the file cannot hold.
    int read(FILE* file, int version);
    void write(FILE* file) { objListWrite(file, sets); }
    void copyTo(CurvesList& dest) const;
    int countName(const char* name) const { return objListCountName(sets, name); }
    // Kind 42: a new array (not owning) of every set, which the caller deletes; else null.
    KArray<BaseObj>* getAll(int kind) const;

    DArray<BaseObj> sets;
};
