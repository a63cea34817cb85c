#pragma once
// A list of exchanged records that carries its own definitions: the DIS PDUs and the
// CIGI packets. Beside the records, the link settings (Setup), the interface definitions
// (Definitions) and the folders of sent and received records. Self is the list class,
// the owner its records point back to; what the two lists do differently (removal,
// linking, the order ids are given in, reading) stays in Self.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/ExchangeList.h"

template <class Self, class Record, class Definitions, class Setup>
class ExchangeRecordList : public Root, public BaseList, public Setup {
public:
    ExchangeRecordList(int kind, const char* name) : Root(kind, nullptr)
    {
        setNameRaw(name, 0);
        sentFolders.setOwner(this, "folders_s");
        receivedFolders.setOwner(this, "folders_r");
        records.mode = 1;
    }
    ExchangeRecordList(const ExchangeRecordList&) = delete;
    ExchangeRecordList& operator=(const ExchangeRecordList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(records, wanted); }
    ObjList* items() override { return &records; }

    // Numbers the record when it has none, makes the list its owner, lists it once and
    // sorts by name.
    Record* add(Record* record)
    {
        if (record)
            record->list = self();
        return fileExchangeRecord(records, record);
    }
    Record* addNew(int x, int y, const char* wanted) { return keepIfFiled(records, add(new Record(x, y, wanted))); }
    // The records first, for kind 61 the folders, then the interface definitions.
    Base* findByName(int wantedKind, const char* wanted)
    {
        if (Base* hit = findExchangeByName(records, sentFolders, receivedFolders, wantedKind, wanted))
            return hit;
        return definitions.findByName(wantedKind, wanted);
    }
    Base* findByKindId(int wantedKind, int wanted)
    {
        if (Base* hit = findExchangeByKindId(records, sentFolders, receivedFolders, wantedKind, wanted))
            return hit;
        return definitions.findByKindId(wantedKind, wanted);
    }
    BaseObj* findById(int wanted)
    {
        if (BaseObj* hit = objListFindById(records, wanted))
            return hit;
        return definitions.findById(wanted);
    }
    void forget(Base* record)
    {
        objListForget(records, record);
        definitions.forget(record);
    }
    // The records deleted; a code other than 0 also frees the settings' code and empties
    // the interface definitions. The other settings and the folders stay.
    void clear(int code)
    {
        records.clear(1);
        if (code) {
            this->freeCode();
            definitions.clear();
        }
    }
    void clear() override { clear(kAnyKind); }
    // After loading: the definitions and records linked, the folders reset, the records
    // in name order.
    void link()
    {
        definitions.link();
        for (int i = 0; i < records.count; ++i) {
            at(i)->list = self();
            at(i)->relink();
        }
        sentFolders.resetAll();
        receivedFolders.resetAll();
        objListSortByName(records);
    }
    void keepValues()
    {
        objListKeepValues(records);
        definitions.keepValues();
    }
    void clearVariables()
    {
        objListClearValues(records);
        definitions.clearVariables();
    }
    void copyTo(Self& other) const
    {
        copyRootTo(&other);
        other.records.clear(1);
        for (int i = 0; i < records.count; ++i) {
            auto* copy = new Record(*at(i));
            copy->list = &other;
            other.records.add(copy);
        }
        definitions.copyTo(other.definitions);
    }
    Record* findByArrowTarget(const BaseObj* record) const
    {
        for (int i = 0; i < records.count; ++i)
            if (at(i)->arrowTarget() == record)
                return at(i);
        return nullptr;
    }
    void collect(Array<BaseObj>& out) const
    {
        for (int i = 0; i < records.count; ++i)
            out.add(records.items[i], 1);
    }
    int hasSelectedFolder() const { return 0; }
    void unselectFolder() {}
    int count() const { return records.count; }
    Record* at(int i) const { return static_cast<Record*>(records.items[i]); }

    void writeBody(FILE* file)
    {
        writeHeader(file);
        Setup::write(file);
        fprintf(file, "%d\t%d\n", disabled, 1);
        fprintf(file, "%d\n", records.count);
        for (int i = 0; i < records.count; ++i)
            at(i)->write(file);
        definitions.writeBody(file);
        sentFolders.write(file);
        receivedFolders.write(file);
    }
    void read(FILE* file, int version) override { self()->readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    int32_t disabled = 0;
    FolderList sentFolders;
    FolderList receivedFolders;
    Definitions definitions;
    DArray<BaseObj> records;

protected:
    // A record of the list is deleted, the others and the definitions forgetting it while
    // it still exists; false when it is none of the list's.
    bool removeRecord(BaseObj* record)
    {
        if (!records.contains(record))
            return false;
        for (int i = 0; i < records.count; ++i)
            if (records.items[i] != record)
                records.items[i]->forget(record);
        definitions.forget(record);
        objListRemove(records, record, 1);
        return true;
    }

private:
    Self* self() { return static_cast<Self*>(this); }
};
