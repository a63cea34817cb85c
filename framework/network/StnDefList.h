#pragma once
// The STANAG 4586 message definitions ("STANAG-4586-DEF") inside the message list, in
// file order, with their folder line and the lists of numbered names that a text file
// can fill.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/StnDef.h"

// A number and the name it stands for.
struct NumberedName {
    int32_t number = 0;
    char name[128] = {};
};

class StnDefList : public Root, public BaseList {
public:
    static constexpr int kKind = 124;
    // How many lists of numbered names the list keeps.
    static constexpr int kNameLists = 4;

    StnDefList();
    ~StnDefList() override;
    StnDefList(const StnDefList&) = delete;
    StnDefList& operator=(const StnDefList&) = delete;

    // No description, typed: a bare null would fit the base's find of a name and a record
    // as well.
    static constexpr const char* kNoDescription = nullptr;

    using BaseList::find;
    BaseObj* find(const char* wanted) override { return find(wanted, kNoDescription); }
    // The first definition of exactly that name and the same description (none and empty
    // counting as equal).
    StnDef* find(const char* wanted, const char* description);
    ObjList* items() override { return &defs; }

    // Numbers the definition when it has none, makes the list its owner and lists it once
    // at the end.
    StnDef* add(StnDef* def);
    StnDef* addNew(int x, int y, const char* name);
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    BaseObj* findById(int id) { return objListFindById(defs, id); }
    StnDef* findByNumber(int number) const;
    static const NumberedName* findNumberedName(int number, const Array<NumberedName>& names);
    // 0 when newName is taken; else renames oldName's definition, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    int count(int) const { return defs.count; }
    // A new array, not owning, of every definition; by name when sorted is set.
    KArray<BaseObj>* collectAll(int sorted) const;
    int addToSelectedFolder(Base*) { return 0; }
    int addAllToSelectedFolder(KArray<BaseObj>&) { return 0; }
    // The name of the first flagged definition, then the folders' answer.
    const char* firstError();
    // Deletes the definition when it is listed; 1 when it was. Every definition forgets it.
    int remove(BaseObj* record);
    void forget(Base* record) { objListForget(defs, record); }
    // Every definition and the numbered names deleted.
    void clear() override;
    void assignIds() { objListAssignIds(defs); }
    // The other list's definitions become copies of these.
    void copyTo(StnDefList& other) const;
    int size() const { return defs.count; }
    StnDef* at(int i) const { return static_cast<StnDef*>(defs.items[i]); }

    // Entries of "number name" lines appended to names; 0 when the file does not open.
    int loadNumberedNames(const char* path, Array<NumberedName>& names);
    // The same from an open stream, which stays open.
    static void readNumberedNames(FILE* file, Array<NumberedName>& names);

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    DArray<NumberedName> numberedNames[kNameLists];
    FolderList folders;
    DArray<BaseObj> defs;
    int32_t listWord = 0;
};
