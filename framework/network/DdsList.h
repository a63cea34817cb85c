#pragma once
// The database's DDS topics ("DDS", kind 145) with the DDS settings' code block, the type
// definitions and the folders of published and subscribed topics; read and written inline
// or in the side file "dds.db". No run-time component is built from them.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/DdsTopic.h"
#include "network/TopicDef.h"

// The DDS settings: one block of user code.
struct DdsDef {
    CodeBlock code;
};

class DdsList : public Root, public DdsDef, public BaseList {
public:
    static constexpr int kKind = 145;

    DdsList();
    ~DdsList() override;
    DdsList(const DdsList&) = delete;
    DdsList& operator=(const DdsList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(topics, wanted); }
    ObjList* items() override { return &topics; }

    // Numbers the topic when it has none, makes the list its owner, lists it once and
    // sorts by name.
    DdsTopic* add(DdsTopic* topic);
    DdsTopic* addNew(int x, int y, const char* name);
    // The topics, for kind 61 their folders, then the type definitions.
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    // 0 when a topic is called newName; else renames oldName's, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // Every topic and type definition forgets the record, which is deleted when it is a
    // topic or a listed type definition; 1 when it was deleted.
    int remove(BaseObj* record);
    void forget(Base* record);
    void keepValues();
    void clearVariables();
    void assignIds();
    void link();
    // The topics deleted; a code other than 0 also frees the settings' code and empties
    // the type definitions. The folders stay.
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    void copyTo(DdsList& other) const;
    int count() const { return topics.count; }
    DdsTopic* at(int i) const { return static_cast<DdsTopic*>(topics.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    int32_t disabled = 0;
    FolderList sentFolders;
    FolderList receivedFolders;
    TopicDef definitions;
    DArray<BaseObj> topics;
};
