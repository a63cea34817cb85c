#pragma once
// The folder line of a definition list: a count of folders read and written back, and
// the folders it made, which hold nothing. No folder is ever selected, so every folder
// query answers null or 0 and adding records to the selected folder changes nothing.
// The lists of every subsystem carry one ("folders", or "folders_s" and "folders_r").
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"
#include "logicdefs/VFolder.h"

class Root;

// The kind of a folder record, asked of a list's folders after its own records.
inline constexpr int kFolderKind = 61;

class FolderList {
public:
    FolderList() = default;
    FolderList(const FolderList&) = delete;
    FolderList& operator=(const FolderList&) = delete;
    ~FolderList() = default;

    // Keeps the owner's kind; the name is not kept.
    void setOwner(const Root* owner, const char* name);
    // "%d\n" with the number of folders; 0 while the runtime file is written.
    void write(FILE* file) const;
    // A count and that many empty folders, added to those already there; 0 when the
    // count is missing, negative or beyond any list's folders.
    int read(FILE* file);
    void resetAll();
    // Deletes the folders: the next read starts from none.
    void clear()
    {
        folders.clear(1);
        selectedFolder = nullptr;
    }
    int clearSelected()
    {
        selectedFolder = nullptr;
        return 0;
    }
    VFolder* selected() const { return nullptr; }
    // The records go nowhere: there is no selected folder.
    int addToSelected(Base* record);
    int addAllToSelected(KArray<BaseObj>& records);

    void refresh() {}
    void release() {}
    void clearKind(int) {}
    void removeObject(Base*) {}
    void unselect() {}
    void assignIds() {}
    void notify(int) {}
    Base* findById(int) { return asked(); }
    Base* findByName(int, const char*) { return asked(); }
    Base* findByKindId(int, int) { return asked(); }
    Base* pickAt(int, int) { return asked(); }
    Base* getSelected(int) { return asked(); }
    const char* firstError() { return nullptr; }
    int selectInRect(int, int, int, int) { return 0; }
    int count() const { return 0; }
    Base* defaultQuery() { return asked(); }

    int32_t ownerKind = 0;
    VFolder* selectedFolder = nullptr;  // never set in this system
    DArray<VFolder> folders;
    // Searches that reached the folders, which a list asks only after its own records.
    int32_t searches = 0;

private:
    Base* asked()
    {
        ++searches;
        return nullptr;
    }
};
