/*
 * Holds the STANAG 4586 messages together with the definitions they use, and moves both to and
 * from a text stream. Most lookups ask the messages first and the definitions last, with the
 * folders between them for the folder kind; the search by bare id goes the other way round. An
 * editor's message enters through add, which numbers it and sorts the list, while readBody appends
 * records in file order. The link pass must therefore follow a read: it sets each message's owner,
 * relinks it and sorts. Messages only point at definitions, so copying has to find each definition
 * again in the target list.
 */
#include "network/StnMsgList.h"

#include <cstdlib>

#include "dbmodel/RecordWord.h"
#include "foundation/Random.h"

namespace {
// The folder lines came with this version.
constexpr int kFoldersFrom = 527;
// The random id lies in 0 to 50.
constexpr int kRandomIds = 51;
}  // namespace

// The remainder keeps the draw in range: a draw of 103 gives 103 % 51 = 1.
StnMsgList::StnMsgList() : Root(kKind, nullptr), randomId(randNext() % kRandomIds)
{
    // The name keeps its hyphens: it names the list, no generated code.
    setNameRaw("STANAG-4586-MSG", 0);
    messages.mode = 1;
}

StnMsgList::~StnMsgList()
{
    definitions.clear();
    messages.clear(1);
}

BaseObj* StnMsgList::findAny(const char* wanted)
{
    if (BaseObj* message = find(wanted))
        return message;
    // Reached only when no message has the name, so a message hides a definition with the same
    // name.
    return definitions.find(wanted, StnDefList::kNoDescription);
}

StnMsg* StnMsgList::add(StnMsg* message)
{
    if (!message)
        return nullptr;
    // An id of -1 marks a record without a number; a message that already has an id keeps it.
    if (message->id == -1)
        message->assignId();
    message->list = this;
    message->check();
    messages.add(message, 1);
    objListSortByName(messages);
    return message;
}

StnMsg* StnMsgList::addNew(int x, int y, const char* wanted)
{
    StnMsg* message = add(new StnMsg(x, y, wanted));
    // add hands the message back whether or not the array took it, so membership is tested here. A
    // message left out has no other owner and is deleted.
    if (!messages.contains(message)) {
        delete message;
        return nullptr;
    }
    return message;
}

Base* StnMsgList::findByName(int wantedKind, const char* wanted)
{
    if (BaseObj* hit = objListFindByName(messages, wantedKind, wanted))
        return hit;
    if (wantedKind == kFolderKind) {
        if (Base* folder = folders1.findByName(wantedKind, wanted))
            return folder;
        if (Base* folder = folders2.findByName(wantedKind, wanted))
            return folder;
    }
    return definitions.findByName(wantedKind, wanted);
}

Base* StnMsgList::findByKindId(int wantedKind, int wanted)
{
    if (BaseObj* hit = objListFindByKindId(messages, wantedKind, wanted))
        return hit;
    if (wantedKind == kFolderKind) {
        if (Base* folder = folders1.findByKindId(wantedKind, wanted))
            return folder;
        if (Base* folder = folders2.findByKindId(wantedKind, wanted))
            return folder;
    }
    return definitions.findByKindId(wantedKind, wanted);
}

BaseObj* StnMsgList::findById(int wanted)
{
    // When a definition and a message share an id, the definition is the answer.
    if (BaseObj* def = objListFindByKindId(definitions.defs, StnDef::kKind, wanted))
        return def;
    return objListFindByKindId(messages, StnMsg::kKind, wanted);
}

int StnMsgList::countUsers(const StnDef* def) const
{
    int users = 0;
    // Pointers are compared, not names, so a message whose definition is still only a pending name
    // is not counted. The test on def keeps messages without a definition from counting as users
    // of null: the answer for null is 0.
    for (int i = 0; i < messages.count; ++i)
        if (def && at(i)->definition == def)
            ++users;
    return users;
}

int StnMsgList::rename(const char* oldName, const char* newName)
{
    // Only message names block the change, a definition's name does not. Renaming an existing
    // message to its own name also answers 0.
    if (find(newName))
        return 0;
    if (BaseObj* message = find(oldName))
        message->rename(newName, 0);
    return 1;
}

int StnMsgList::remove(BaseObj* record)
{
    if (!record || !messages.contains(record))
        return 0;
    // The other messages and the definitions drop their references while the record still exists;
    // deleting it first would leave them with dangling pointers.
    for (int i = 0; i < messages.count; ++i)
        if (messages.items[i] != record)
            messages.items[i]->forget(record);
    definitions.forget(record);
    objListRemove(messages, record, 1);
    return 1;
}

void StnMsgList::command(char what, const char* wanted)
{
    BaseObj* found = findAny(wanted);
    // findAny may answer with a definition, so the kind is tested before remove. With any other
    // character the lookup has no further effect.
    if (what == '}' && found && found->kind == StnMsg::kKind)
        remove(found);
}

void StnMsgList::forget(Base* record)
{
    objListForget(messages, record);
    definitions.forget(record);
}

void StnMsgList::collect(Array<BaseObj>& out) const
{
    for (int i = 0; i < messages.count; ++i)
        out.add(messages.items[i], 1);
}

KArray<BaseObj>* StnMsgList::getObjList(int number)
{
    // One array serves the whole program, not one per list: a call on another list replaces the
    // result too. Copy the pointers out before the next call if they are still needed.
    static KArray<BaseObj> list("StnMsgList::getObjList");
    list.removeAll();
    for (int i = 0; i < messages.count; ++i)
        if (at(i)->number == number)
            list.add(messages.items[i]);
    objListSortByName(list);
    return &list;
}

void StnMsgList::link()
{
    // Each message has its owner before it relinks. The sort comes last, since messages that were
    // just read stand in file order.
    for (int i = 0; i < messages.count; ++i) {
        at(i)->list = this;
        at(i)->relink();
    }
    folders1.resetAll();
    folders2.resetAll();
    objListSortByName(messages);
}

void StnMsgList::clear(int code)
{
    // With code 0 the messages go and the definitions stay.
    messages.clear(1);
    if (code)
        definitions.clear();
}

void StnMsgList::resetSettings()
{
    // The path is released with free, so it must come from malloc or a relative of it, not from
    // new. Setting it to null keeps a second call harmless, as free accepts null.
    free(definitions.filePath);
    definitions.filePath = nullptr;
    folders1.clearSelected();
    folders2.clearSelected();
}

void StnMsgList::assignIds()
{
    objListAssignIds(messages);
    definitions.assignIds();
}

void StnMsgList::copyTo(StnMsgList& other) const
{
    copyRootTo(&other);
    // The definitions must be in place before the loop, which looks them up by name in the other
    // list. Done afterwards, the copies would get null or pointers to definitions about to be
    // replaced.
    definitions.copyTo(other.definitions);
    for (int i = 0; i < messages.count; ++i) {
        auto* copy = new StnMsg(*at(i));
        // The copy uses the other list's definition of the same name, never this list's.
        copy->list = &other;
        copy->definition =
            at(i)->definition ? other.definitions.find(at(i)->definition->name, StnDefList::kNoDescription) : nullptr;
        // A copy the other list refuses belongs to nobody, so it is deleted here.
        if (!other.messages.add(copy))
            delete copy;
    }
}

void StnMsgList::writeBody(FILE* file)
{
    // The order of these writes is the file format; readBody takes the parts in the same order, so
    // a change here needs its match there, with a version test for older files.
    writeHeader(file);
    Stn4586::write(file);
    fprintf(file, "%d\t%d\t%d\n", randomId, flag, disabled);
    fprintf(file, "%d\n", messages.count);
    for (int i = 0; i < messages.count; ++i)
        at(i)->write(file);
    definitions.writeBody(file);
    folders1.write(file);
    folders2.write(file);
}

int StnMsgList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    if (!Stn4586::read(file, version))
        return 0;
    int flagRead = 0;
    if (fscanf(file, "%d\t%d\t%d\n", &randomId, &flagRead, &disabled) != 3)
        return 0;
    // Any non-zero number in the file becomes 1, so a stored 7 is written back as 1.
    flag = flagRead ? 1 : 0;
    int n = 0;
    if (fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        auto* message = new StnMsg(0, 0, "");
        // The position is noted so that a record which consumed nothing counts as damage;
        // otherwise a large false count could go on making empty records.
        const long before = ftell(file);
        message->read(file, version);
        message->list = this;
        // The failed message is not in the list yet and is deleted here. Those read before it stay
        // listed: if the third of five is damaged, two remain and the answer is 0.
        if (message->readDamaged() || !streamMovedOn(file, before) || !messages.add(message)) {
            delete message;
            return 0;
        }
    }
    if (!definitions.readBody(file, version))
        return 0;
    // The version is tested first, so a file of version 526 is not asked for folder lines, while
    // one of 527 must have both.
    if (version >= kFoldersFrom && (!folders1.read(file) || !folders2.read(file)))
        return 0;
    return 1;
}
