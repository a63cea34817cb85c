#include "logicdefs/FolderList.h"

#include "dbmodel/Root.h"
#include "logicdefs/EmptyListRead.h"

void FolderList::setOwner(const Root* record, const char*)
{
    owner = record;
    ownerKind = record ? record->kind : 0;
}

int FolderList::read(FILE* file) { return readEmptyList(file, "folders", owner); }
