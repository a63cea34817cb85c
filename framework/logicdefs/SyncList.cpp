/*
 * Hands the whole read to readEmptyList and ignores the version.
 */
#include "logicdefs/SyncList.h"

#include "logicdefs/EmptyListRead.h"

int SyncList::read(FILE* file, int) { return readEmptyList(file, "synchros", owner); }
