#pragma once
// The database's behaviour-tree definitions ("BTreeMgr", kind 157): read and written
// inside the database file, or each in a side file "<name>.bvt" of a split database;
// kept sorted by name. The list's folders are not stored.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/BhvTreeRep.h"
#include "logicdefs/FolderList.h"

class BhvTreeList : public Root, public BaseList {
public:
    static constexpr int kKind = 157;

    BhvTreeList();
    ~BhvTreeList() override;
    BhvTreeList(const BhvTreeList&) = delete;
    BhvTreeList& operator=(const BhvTreeList&) = delete;

    BaseObj* find(const char* wanted) override;
    ObjList* items() override { return &trees; }

    BhvTreeRep* findTree(const char* wanted) { return static_cast<BhvTreeRep*>(find(wanted)); }
    BaseObj* findByKindId(int wantedKind, int wanted);
    // 1 when the tree was one of the list's and is gone.
    int remove(BhvTreeRep* tree);
    // Every tree cleared and deleted.
    void clear() override;
    void assignIds();
    // Numbers the tree when it has none, gives it a name no other tree has, appends it
    // and sorts the list.
    BhvTreeRep* add(BhvTreeRep* tree);
    // A new tree below the lowest one of the editor's list.
    BhvTreeRep* addNew(const char* wanted);
    const char* uniqueName(const BhvTreeRep* tree);
    // 0 when the new name is taken; else renames the tree of the old name (when there is
    // one) and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // 1 read; 0 when the section is damaged or a side file cannot be read.
    int read(FILE* file, int version, const char* folder);
    // Answers the number of side files that could not be written.
    int write(FILE* file, const char* folder);
    // The root's record forms: the section without side files.
    void read(FILE* file, int version) override { read(file, version, nullptr); }
    void write(FILE* file) override { write(file, nullptr); }
    void relinkAll();
    int count() const { return trees.count; }
    BhvTreeRep* at(int i) const { return static_cast<BhvTreeRep*>(trees.items[i]); }

    FolderList folders;
    DArray<BaseObj> trees;

private:
    int taken(const char* candidate, const BhvTreeRep* except) const;
    BhvTreeRep* newTreeAt(int index);
    BhvTreeRep* readInline(FILE* file, int version, int index);
    BhvTreeRep* readSideFile(FILE* file, const char* folder, int index);
};
