#pragma once
// The database's logic definitions ("LogicMgr", kind 155): read and written inside the
// database file, or each in a side file "<name>.lgk" of a split database, with the
// folder line of the list; the logics are kept sorted by name.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "logicdefs/LogkRep.h"

class LogkList : public Root, public BaseList {
public:
    static constexpr int kKind = 155;

    LogkList();
    ~LogkList() override;
    LogkList(const LogkList&) = delete;
    LogkList& operator=(const LogkList&) = delete;

    BaseObj* find(const char* wanted) override;
    ObjList* items() override { return &logics; }

    // Numbers the logic when it has none, gives it a name no other logic has, appends
    // it and sorts the list.
    LogkRep* add(LogkRep* logic);
    // A new logic below the lowest one of the editor's view.
    LogkRep* createLogic(const char* wanted);
    LogkRep* findLogic(const char* wanted);
    // In the logics (a logic or one of its records), and for kind 61 in the folders.
    Base* findByKindName(int wantedKind, const char* wanted);
    Base* findByKindId(int wantedKind, int wanted);
    LogkRep* findById(int wanted);
    // 1 when the logic was one of the list's and is gone.
    int remove(LogkRep* logic);
    // 1 after renaming the logic of the old name; 0 when the new name is taken.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // Every logic and folder deleted.
    void clear() override;
    void assignIds();
    // 1 read; 0 when the section is damaged or a side file cannot be read.
    int read(FILE* file, int version, const char* folder);
    void write(FILE* file, const char* folder);
    // The root's record forms: the section without side files.
    void read(FILE* file, int version) override { read(file, version, nullptr); }
    void write(FILE* file) override { write(file, nullptr); }
    void relink();
    void postLink();
    void relinkGroups();
    // Into the selected folder, which there never is: 0, nothing moves.
    int moveToFolder(LogkRep* logic) { return folders.addToSelected(logic); }
    // The name that add would give the logic, which keeps its own.
    const char* uniqueName(const LogkRep* logic);
    int count() const { return logics.count; }
    LogkRep* at(int i) const { return static_cast<LogkRep*>(logics.items[i]); }

    FolderList folders;
    DArray<BaseObj> logics;

private:
    int taken(const char* candidate, const LogkRep* except);
    // Logic i of a section, placed before it reads (a record from 38 on sets its own place).
    LogkRep* newLogicAt(int index, const char* name = nullptr);
    // The next logic record in place; null when it is damaged.
    LogkRep* readInline(FILE* file, int version, int index);
    // The logic named by the next token, from its side file in the folder; null when
    // the side file is damaged.
    LogkRep* readSideFile(FILE* file, const char* folder, int index);
};
