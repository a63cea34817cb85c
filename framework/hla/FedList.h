#pragma once
// The database's federation list ("HLA", kind 85): the HLA settings, the federate-wide
// code blocks, the federation items (kept sorted by name), the object model and two
// folder lists, inline in the database file or in its side file "feditems.db".
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "hla/FedRep.h"
#include "hla/OmtDef.h"
#include "logicdefs/FolderList.h"

// The HLA settings of a database.
struct HlaDef {
    HlaDef() { setDefaults(); }
    void setDefaults();
    void write(FILE* file);
    // 1 read; 0 when a line is missing.
    int read(FILE* file, int version);

    CycleRate cycleRate;
    int32_t rtiKind = 0;
    char sourceFiles[5][512] = {};
    char label[80] = {};
    int32_t flagA = 0;
    int32_t flagB = 0;
    int32_t flagC = 1;
    float interval = 0.1f;
    int32_t codeOptions[3] = {1, 1, 0};
    int32_t option = 0;
    char ambassadorPath[256] = {};
    char secondPath[256] = {};
    char host[20] = {};
    int32_t port = 8989;
    float lookahead = 0.001f;
    float timeStep = 0.01f;
    char federationName[80] = {};

    void pushParent(const char* name);
    // The last pushed name (removed), or "" with a warning in the log when none is left.
    std::string popParent();
    std::vector<std::string> nest;
    static int isStringType(const char* type);
    // A new empty list for kinds 0 and 2; null for every other kind.
    static std::vector<std::string>* getListOf(int kind);
};

class FedList : public Root, public BaseList {
public:
    static constexpr int kKind = 85;

    FedList();
    ~FedList() override;
    FedList(const FedList&) = delete;
    FedList& operator=(const FedList&) = delete;

    // The item of exactly that name, else the object-model record of that name (and no
    // description).
    BaseObj* find(const char* name) override;
    ObjList* items() override { return &records; }

    // 1 read; 0 with a message when the body is damaged or of a version above 687.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    void relink();
    // The code blocks' texts are freed; the settings keep their values.
    void clearAll(int code);
    void resetSettings();
    int count() const { return records.count; }
    // Numbers, links and adds a federation item; null for any other record.
    BaseObj* insert(BaseObj* record);
    FedRep* addNew(int x, int y, const char* name);
    void remove(BaseObj* record);
    // 0 when a record is called newName already; else the record called oldName (if
    // any) takes the new name; 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // Kind 90: the object-model record of that name; kind 53: the item of that name.
    void removeByName(int kind, const char* name);
    void forgetAll(Base* record);
    // The object leaves the references of every item.
    void forgetRef(BaseObj* object);
    // Appends every item the list does not hold yet.
    void collectItems(Array<BaseObj>& list) const;
    // The other list gets this one's root words, a copy of every item and of the object
    // model.
    void copyTo(FedList& other) const;
    void assignIds();
    // The one process-wide list of the items of that role, sorted by name; the next
    // call refills it.
    static std::vector<FedRep*>& getObjList(const FedList& list, int role);
    int hasUserCode(int block) const;

    HlaDef settings;
    int32_t fileFlag = 0;
    int32_t option = 0;
    int32_t listOption = 0;
    CodeBlock userCode[7];
    int32_t codeFlags[5] = {3, 3, 3, 3, 3};
    int32_t codeMode = 3;
    int32_t codeMode2 = 0;
    char fedText[80] = {};
    int32_t listFlags[3] = {0, 1, 1};
    int32_t entryCounter;
    // Set by the editor's reader: the object-model records are kept, not dropped.
    int keepObjectModel = 0;
    OmtDef omt;
    FolderList folders;
    FolderList folders2;
    DArray<BaseObj> records;  // the items, deleted by the list
};
