#pragma once
// Formation patterns: the places of a formation's members in a local frame, leader
// first, each with its heading, elevation and distance seen from the leader's place;
// and the list of them that a pattern record keeps.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/SimpleObj.h"
#include "foundation/Array.h"

struct FormPoint {
    int32_t index = 0;   // 1-based place in the list
    int32_t leader = 0;  // 1 for the first point
    int32_t marked = 0;
    float heading = 0.0f;    // radians from the first point, (-pi, pi]
    float elevation = 0.0f;  // radians
    float distance = 0.0f;   // 3D distance from the first point
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class FormPattern : public SimpleObj {
public:
    static constexpr int kKind = 99;

    FormPattern(int x, int y, const char* name);
    explicit FormPattern(FormPattern* source);
    FormPattern(const FormPattern&) = delete;
    FormPattern& operator=(const FormPattern&) = delete;
    ~FormPattern() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // 1 when the last read found every field of the record.
    int readWhole() const { return damaged ? 0 : 1; }
    int rename(const char* text, int checkUnique) override { return Base::rename(text, checkUnique); }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    void detach() override {}
    Base* clone() override { return new FormPattern(this); }
    void relink() override;
    int check() override;
    void refresh() override { recompute(); }
    int isEnabled() override { return off == 0 ? 1 : 0; }
    int isDisabled() override { return off; }
    void copyTo(BaseObj* target) override;
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }

    int isActive() const { return off == 0 ? 1 : 0; }
    int isOff() const { return off; }
    void recompute();
    float resetAxes();
    // Takes the point over; 0 when it could not be stored (the caller still owns it).
    using SimpleObj::addPoint;
    int addPoint(FormPoint* point);
    FormPoint* addNewPoint();
    void removePoint(FormPoint* point);
    int removeMarkedPoints();

    float extent = 100.0f;
    float axis1Min = -100.0f;
    float axis1Max = 100.0f;
    float axis1Step = 10.0f;
    char axis1Unit[80] = "m";
    float axis2Min = -100.0f;
    float axis2Max = 100.0f;
    float axis2Step = 10.0f;
    char axis2Unit[80] = "m";
    int32_t off = 0;
    DArray<FormPoint> points;

private:
    void copyOwnFields(FormPattern* target) const;
    int32_t damaged = 0;
};

class FormPtnList : public BaseList {
public:
    FormPtnList() = default;
    ~FormPtnList() override { deleteAll(); }

    BaseObj* find(const char* name) override { return objListFind(patterns, name); }
    ObjList* items() override { return &patterns; }

    FormPattern* add(FormPattern* record);
    FormPattern* addNew(BaseObj* owner, int x, int y, const char* name);
    int rename(const char* oldName, const char* newName);
    void setPattern(BaseObj* owner);
    // 1 when every record was read whole; 0 at the first one that was not (the records
    // read before it stay), or for a count the rest of the file cannot hold.
    int read(FILE* file, int version);
    void write(FILE* file) { objListWrite(file, patterns); }
    void deleteAll() { patterns.clear(1); }
    void copyTo(FormPtnList& list) const;
    // Kind 99: a new array (not owning) of every record, which the caller deletes; else null.
    KArray<BaseObj>* getAll(int kind) const;

    DArray<BaseObj> patterns;
};
