#pragma once
// The database's STANAG 4586 messages ("STANAG-4586-MSG", kind 124) with the link
// settings, the message definitions and two folder lines; read and written inline or in
// the side file "stanag4586.db". No run-time component is built from them.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/Stn4586.h"
#include "network/StnDefList.h"
#include "network/StnMsg.h"

class StnMsgList : public Root, public Stn4586, public BaseList {
public:
    static constexpr int kKind = 124;

    // Draws the list's random id from the shared generator.
    StnMsgList();
    ~StnMsgList() override;
    StnMsgList(const StnMsgList&) = delete;
    StnMsgList& operator=(const StnMsgList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(messages, wanted); }
    ObjList* items() override { return &messages; }
    // The message of that name, else the definition of that name without description.
    BaseObj* findAny(const char* wanted);

    // Numbers the message when it has none, makes the list its owner, lists it once and
    // sorts by name.
    StnMsg* add(StnMsg* message);
    StnMsg* addNew(int x, int y, const char* name);
    // The messages, for kind 61 the folders, then the definitions.
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    // A definition of that id first, then a message.
    BaseObj* findById(int id);
    int countUsers(const StnDef* def) const;
    // 0 when a message is called newName; else renames oldName's, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // A message of the list is forgotten by the others and deleted; 1 when it was one.
    int remove(BaseObj* record);
    // '~' looks the name up; '}' removes the message of that name.
    void command(char what, const char* name);
    void forget(Base* record);
    void collect(Array<BaseObj>& out) const;
    // The messages of that number by name, in a shared array refilled by every call.
    KArray<BaseObj>* getObjList(int number);
    void link();
    // The messages deleted; a code other than 0 also empties the definitions.
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    // The definition list forgets its side file; no folder is ever selected.
    void resetSettings();
    void keepValues() { objListKeepValues(messages); }
    void clearVariables() { objListClearValues(messages); }
    void assignIds();
    // The other list gets copies of the messages beside its own, and copies of the
    // definitions in place of its own.
    void copyTo(StnMsgList& other) const;
    const char* firstError() { return definitions.firstError(); }
    int hasSelectedFolder() const { return 0; }
    void unselectFolder() {}
    void clearSelectedFolders() {}
    int count() const { return messages.count; }
    StnMsg* at(int i) const { return static_cast<StnMsg*>(messages.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    int32_t disabled = 0;
    FolderList folders1;
    FolderList folders2;
    StnDefList definitions;
    DArray<BaseObj> messages;
    int32_t randomId = 0;
};
