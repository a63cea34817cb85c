#pragma once
// The database's DIS PDU definitions ("DIS-MSG", kind 87) with the DIS settings, the DIS
// interface definitions and the folders of sent and received PDUs; read and written
// inline or in the side file "PduReps.db".
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/DisSetup.h"
#include "network/InterfaceDefList.h"
#include "network/PduRep.h"

class PduList : public Root, public BaseList, public DisSetup {
public:
    static constexpr int kKind = 87;

    PduList();
    ~PduList() override;
    PduList(const PduList&) = delete;
    PduList& operator=(const PduList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(records, wanted); }
    ObjList* items() override { return &records; }

    // Numbers the record when it has none, makes the list its owner, lists it once and
    // sorts by name.
    PduRep* add(PduRep* record);
    PduRep* addNew(int x, int y, const char* name);
    // The records first, for kind 61 the folders, then the interface definitions.
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    BaseObj* findById(int id);
    // A record of the list is deleted and forgotten by the others; any other record, a
    // point among them, is dropped by the records and definitions. 1 when it was a record.
    int remove(BaseObj* record);
    void forget(Base* record);
    void link();
    // The records deleted; a code other than 0 also frees the settings' code and empties
    // the interface definitions. The other settings and the folders stay.
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    void keepValues();
    void clearVariables();
    void assignIds();
    void copyTo(PduList& other) const;
    PduRep* findByArrowTarget(const BaseObj* record) const;
    void collect(Array<BaseObj>& out) const;
    int hasSelectedFolder() const { return 0; }
    void unselectFolder() {}
    int count() const { return records.count; }
    PduRep* at(int i) const { return static_cast<PduRep*>(records.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    int32_t disabled = 0;
    FolderList sentFolders;
    FolderList receivedFolders;
    PduDefList definitions;
    DArray<BaseObj> records;
};
