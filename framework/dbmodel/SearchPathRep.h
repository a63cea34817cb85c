#pragma once
// Search path records: the name of one search-pattern file placed as an icon inside
// a pattern record; and the list of them that a pattern record keeps.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"

class SearchPathRep : public BaseObj {
public:
    static constexpr int kKind = 123;

    SearchPathRep(int x, int y, const char* name);
    explicit SearchPathRep(SearchPathRep* source);
    SearchPathRep(const SearchPathRep&) = delete;
    SearchPathRep& operator=(const SearchPathRep&) = delete;
    ~SearchPathRep() override = default;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // 1 when the last read found every field of the record.
    int readWhole() const { return damaged ? 0 : 1; }
    int rename(const char* text, int checkUnique) override { return Base::rename(text, checkUnique); }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new SearchPathRep(this); }
    void getAnchor(int, Point2i* point) override
    {
        if (point)
            *point = {iconX, iconY};
    }
    void relink() override
    {
        BaseObj::relink();
        refresh();
    }
    int check() override
    {
        setStatus(-1);
        return 1;
    }
    const char* getCode() override { return spnFile; }
    void deselect() override {}
    void refresh() override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // A non-empty path gets the extension ".spn"; an empty or null one empties the name.
    void setSpnFile(const char* path);
    const char* getSpnFile() const { return spnFile; }

    int16_t iconX = 0;
    int16_t iconY = 0;
    int16_t spareA = 0;
    int16_t spareB = 0;
    char spnFile[256] = {};

private:
    int32_t damaged = 0;
};

class SearchPathList : public BaseList {
public:
    SearchPathList() = default;
    ~SearchPathList() override { deleteAll(); }

    BaseObj* find(const char* name) override { return objListFind(paths, name); }
    ObjList* items() override { return &paths; }

    SearchPathRep* add(SearchPathRep* record);
    SearchPathRep* addNew(BaseObj* owner, int x, int y, const char* name);
    int rename(const char* oldName, const char* newName);
    void setPattern(BaseObj* owner);
    // 1 when every record was read whole; 0 at the first one that was not (the records
    // read before it stay), or for a count the rest of the file cannot hold.
    int read(FILE* file, int version);
    void write(FILE* file) { objListWrite(file, paths); }
    void deleteAll() { paths.clear(1); }
    void copyTo(SearchPathList& list) const;
    // Kind 123: a new array (not owning) of every record, which the caller deletes; else null.
    KArray<BaseObj>* getAll(int kind) const;

    DArray<BaseObj> paths;
};
