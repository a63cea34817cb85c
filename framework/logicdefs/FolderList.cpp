#include "logicdefs/FolderList.h"

#include "dbmodel/Root.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// A folder takes no bytes of the file, so its count cannot be held against what remains
// to read; no list of any database has come near this many folders.
constexpr int kMostFolders = 10000;

void refuse(int n)
{
    printf("Cannot read the folders: %d folders is more than %d\n", n, kMostFolders);
    if (FILE* log = simOutLog())
        fprintf(log, "Cannot read the folders: %d folders is more than %d\n", n, kMostFolders);
}
}  // namespace

void FolderList::setOwner(const Root* owner, const char*) { ownerKind = owner ? owner->kind : 0; }

void FolderList::write(FILE* file) const { dbWriteNumbers(file, {runtimeFileMode() ? 0 : folders.count}); }

int FolderList::read(FILE* file)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    if (n > kMostFolders) {
        refuse(n);
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        auto* folder = new VFolder(this, "");
        if (!folders.add(folder))
            delete folder;
    }
    return 1;
}

void FolderList::resetAll()
{
    for (int i = 0; i < folders.count; ++i)
        folders.items[i]->relink();
    selectedFolder = nullptr;
}

int FolderList::addToSelected(Base* record) { return selectedFolder ? selectedFolder->addObject(record) : 0; }

int FolderList::addAllToSelected(KArray<BaseObj>& records)
{
    for (int i = 0; i < records.count; ++i)
        addToSelected(records.items[i]);
    return 0;
}
