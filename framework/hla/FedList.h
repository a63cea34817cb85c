#pragma once
// The database's federation list ("HLA", kind 85) in its empty form: the HLA settings,
// the federate-wide code blocks and the object-model identification are read and
// written back as they stand; a list that holds federation items or object-model
// records, or a body of another version than 687, is refused with a message naming
// the list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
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
};

// The object-model identification; its item records are not kept here.
struct OmtDef {
    OmtDef();
    void write(FILE* file) const;
    // 1 read; 0 when it is damaged or holds records.
    int read(FILE* file, int version, const Root* owner);
    // Numbers the record when it has none; the record is not listed.
    Root* insert(Root* record);

    char name[256] = {};
    int32_t option = 0;
    // Model name, type, version, date, purpose, domain, sponsor, the four point-of-contact
    // words, references, and the two words written last.
    char texts[14][512] = {};
};

class FedList : public Root, public BaseList {
public:
    static constexpr int kKind = 85;

    FedList();
    ~FedList() override;
    FedList(const FedList&) = delete;
    FedList& operator=(const FedList&) = delete;

    BaseObj* find(const char*) override { return nullptr; }
    ObjList* items() override { return &records; }

    // 1 read; 0 with a message when the body is damaged or is not the empty form of 687.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    void relink()
    {
        folders.resetAll();
        folders2.resetAll();
    }
    // The code blocks' texts are freed; the settings keep their values.
    void clearAll(int code);
    void resetSettings();
    int count() const { return records.count; }
    // This form keeps no federation items: none is taken.
    BaseObj* insert(BaseObj*) { return nullptr; }

    HlaDef settings;
    int32_t fileFlag = 0;
    int32_t option = 0;
    // Non-zero: the run time builds no federate item.
    int32_t disabled = 0;
    int32_t listOption = 0;
    CodeBlock userCode[7];
    int32_t codeFlags[5] = {3, 3, 3, 3, 3};
    int32_t codeMode = 3;
    int32_t codeMode2 = 0;
    char fedText[80] = {};
    int32_t listFlags[3] = {0, 1, 1};
    int32_t entryCounter = 0;
    OmtDef omt;
    FolderList folders;
    FolderList folders2;
    DArray<BaseObj> records;
};
