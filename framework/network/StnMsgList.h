#pragma once
// The database's STANAG 4586 list ("STANAG-4586-MSG", kind 124) in its empty form: the
// link settings are kept; a list that holds messages or message definitions, or a body of
// another version than 687, is refused with a message naming the list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"

// The STANAG 4586 link settings.
struct Stn4586 {
    Stn4586();
    void write(FILE* file) const;
    int read(FILE* file, int version);

    CycleRate cycleRate;
    int32_t number1 = 0;
    char address[20] = {};
    int32_t port = 45125;
    char mainText[256] = {};
    char textsA[4][80] = {};
    char textsB[4][80] = {};
    int32_t flag = 0;
};

// The message definitions ("STANAG-4586-DEF") in their empty form.
class StnDefList : public Root, public BaseList {
public:
    StnDefList();
    BaseObj* find(const char* wanted) override { return objListFind(defs, wanted); }
    ObjList* items() override { return &defs; }
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    int32_t listWord = 0;
    FolderList folders;
    DArray<BaseObj> defs;
};

class StnMsgList : public Root, public Stn4586, public BaseList {
public:
    static constexpr int kKind = 124;

    StnMsgList();
    ~StnMsgList() override;

    BaseObj* find(const char* wanted) override { return objListFind(messages, wanted); }
    ObjList* items() override { return &messages; }

    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    void link();
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    // The definition list forgets its side file; no folder is ever selected.
    void resetSettings();
    int count() const { return messages.count; }
    // This form keeps no messages: none is taken.
    BaseObj* add(BaseObj*) { return nullptr; }

    int32_t disabled = 0;
    FolderList folders1;
    FolderList folders2;
    StnDefList definitions;
    DArray<BaseObj> messages;
    int32_t randomId = 0;
};
