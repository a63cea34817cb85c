#include "logicdefs/GroupList.h"

#include "logicdefs/EmptyListRead.h"

int GroupList::read(FILE* file, int) { return readEmptyList(file, "groups", owner); }
