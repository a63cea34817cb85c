#pragma once
// Pattern records: the formation patterns and search paths that a database defines
// under one name; and the database's list of them, stored in the database stream or
// in one ".ptn" side file per record.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/BaseObj.h"
#include "dbmodel/FormPattern.h"
#include "dbmodel/SearchPathRep.h"
#include "foundation/Array.h"

class PatternRep : public BaseObj {
public:
    static constexpr int kKind = 98;

    explicit PatternRep(const char* name);
    explicit PatternRep(PatternRep* source);
    PatternRep(const PatternRep&) = delete;
    PatternRep& operator=(const PatternRep&) = delete;
    ~PatternRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // 1 when the last read found every field of the record.
    int readWhole() const { return damaged ? 0 : 1; }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new PatternRep(this); }
    void getAnchor(int, Point2i* point) override
    {
        if (point)
            *point = {iconX, iconY};
    }
    Base* getSelected(int kind) override;
    Base* isSelected() override { return nullptr; }
    void relink() override;
    BaseObj* findByName(int kind, const char* name) override;
    BaseObj* findByKindId(int kind, int id) override;
    void deselect() override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // Shared arrays, refilled by each call: valid until the next call.
    KArray<BaseObj>* getObjList();
    KArray<BaseObj>* getObjList(int kind);
    void clearLists();
    int count() const { return formations.patterns.count + searchPaths.paths.count; }
    int countKind(int) const { return 0; }
    BaseObj* createChild(int kind, int x, int y, const char* name);
    void addChild(BaseObj* record);
    void removeChild(BaseObj* record);

    FormPtnList formations;
    SearchPathList searchPaths;
    int32_t iconX = 100;
    int32_t iconY = 100;
    int32_t patternOption = 0;

private:
    void linkChildren();
    int32_t damaged = 0;
};

class PatternList : public BaseList {
public:
    PatternList() = default;
    ~PatternList() override { deleteAll(); }

    BaseObj* find(const char* name) override { return objListFind(records, name); }
    ObjList* items() override { return &records; }

    PatternRep* add(PatternRep* record);
    PatternRep* addNew(const char* name);
    int rename(const char* oldName, const char* newName);
    BaseObj* findByName(int kind, const char* name) const { return objListFindByName(records, kind, name); }
    BaseObj* findByKindId(int kind, int id) const { return objListFindByKindId(records, kind, id); }
    BaseObj* findById(int id) const { return objListFindById(records, id); }
    // dir null: the single-file form; else one side file per record in dir. 0 when an
    // inline record does not read whole or a record reads nothing (the list stops there).
    int read(FILE* file, int version, const char* dir);
    void write(FILE* file, const char* dir);
    void link();
    void deleteAll() { records.clear(1); }
    // Null for kind 98; else a new empty array that the caller deletes.
    KArray<BaseObj>* getAll(int kind) const;

    DArray<BaseObj> records;
};
