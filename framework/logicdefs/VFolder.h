#pragma once
// A folder of a definition list (kind 61). Folders only keep their place in the file
// form here: a folder holds nothing, reads and writes nothing, and answers every query
// with null or 0.
#include "dbmodel/Base.h"
#include "foundation/Array.h"

class FolderList;

class VFolder : public Base {
public:
    static constexpr int kKind = 61;

    // Named "folder", without owner.
    VFolder();
    VFolder(FolderList* owner, const char* name);
    VFolder(const VFolder&) = delete;
    VFolder& operator=(const VFolder&) = delete;
    ~VFolder() override;

    void clear() override { members.removeAll(); }
    void write(FILE*) override {}
    void read(FILE*, int) override {}
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return selectCount; }
    Base* pickAt(int, int) override { return nullptr; }
    // An empty folder of its own: nothing of this one is copied.
    Base* clone() override { return new VFolder; }
    void getAnchor(int, Point2i*) override {}
    void relink() override {}
    int spareQueryC() override { return 0; }

    // Adds nothing.
    int addObject(Base*) { return 0; }

    FolderList* owner = nullptr;  // not owned
    KArray<Base> members;
    DArray<Base> children;
};
