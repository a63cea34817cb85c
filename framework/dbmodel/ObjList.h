#pragma once
// Record-aware operations on the pointer array of records that every list class
// of the database holds.
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"

using ObjList = Array<BaseObj>;

BaseObj* objListFind(const ObjList& list, const char* name);
BaseObj* objListFindById(const ObjList& list, int id);
BaseObj* objListFindByKindId(const ObjList& list, int kind, int id);
BaseObj* objListFindByName(const ObjList& list, int kind, const char* name);
BaseObj* objListFindByNameDescr(const ObjList& list, const char* name, const char* description);
int objListCountName(const ObjList& list, const char* name);
int objListRemove(ObjList& list, BaseObj* record, int mode);
int objListRemoveAt(ObjList& list, int index, int mode);
void objListForget(ObjList& list, Base* record);
void objListSortByName(ObjList& list);
// Adds a record once (a fresh id when it has none) and sorts the list by name again;
// answers whether the record was added.
int objListAddSorted(ObjList& list, BaseObj* record);
void objListCopyInto(const ObjList& list, ObjList& dest);
void objListAssignIds(ObjList& list);
void objListRelink(ObjList& list);
void objListRefresh(ObjList& list);
void objListKeepValues(ObjList& list);
void objListClearValues(ObjList& list);
void objListSetLogic(ObjList& list, BaseObj* owner);
void objListSetKnowledge(ObjList& list, BaseObj* owner);
void objListSetBhvTree(ObjList& list, BaseObj* owner);
int objListCheck(ObjList& list);
void objListUpgradeOld(ObjList& list);
void objListClearAuxWord(ObjList& list);
Base* objListFirstProblem(ObjList& list);
const char* objListFirstError(ObjList& list);
void objListWrite(FILE* file, ObjList& list);
// The multi-file form: the count and one name token per record in the main
// file, each record in dir/name.ext headed with the kind code and 687.
void objListWriteFiles(FILE* file, ObjList& list, const char* dir, const char* ext, int kindCode);
