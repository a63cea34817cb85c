/*
 * Keeps the DDS topics of a database and streams them, with the settings' code, the type
 * definitions and two folder lists, to and from a file. Lookups, value passes, numbering and
 * linking treat the topics first and then hand on to the type definitions. readBody takes the
 * parts in the order in which writeBody puts them out, with version checks for what older files
 * lack. readBody and copyTo put topics straight into the array instead of going through add, and
 * link sorts the array by name.
 */
#include "network/DdsList.h"

#include "network/ExchangeList.h"

#include "dbmodel/RecordWord.h"

namespace {
// The list line holds the definitions flag from this version; before, the definitions
// always follow.
constexpr int kFlagFrom = 544;
// The folder lines came with this version.
constexpr int kFoldersFrom = 524;
}  // namespace

DdsList::DdsList() : Root(kKind, "DDS")
{
    sentFolders.setOwner(this, "folders_s");
    receivedFolders.setOwner(this, "folders_r");
    topics.mode = 1;
}

DdsList::~DdsList() { clear(kAnyKind); }

DdsTopic* DdsList::add(DdsTopic* topic) { return fileExchangeRecord(topics, topic); }

DdsTopic* DdsList::addNew(int x, int y, const char* wanted)
{
    return keepIfFiled(topics, add(new DdsTopic(x, y, wanted)));
}

Base* DdsList::findByName(int wantedKind, const char* wanted)
{
    if (Base* hit = findExchangeByName(topics, sentFolders, receivedFolders, wantedKind, wanted))
        return hit;
    return definitions.findByName(wantedKind, wanted);
}

Base* DdsList::findByKindId(int wantedKind, int wanted)
{
    if (Base* hit = findExchangeByKindId(topics, sentFolders, receivedFolders, wantedKind, wanted))
        return hit;
    return definitions.findByKindId(wantedKind, wanted);
}

int DdsList::rename(const char* oldName, const char* newName)
{
    // Looking for the new name first means that renaming a topic to the name it already has also
    // answers 0.
    if (find(newName))
        return 0;
    if (BaseObj* topic = find(oldName))
        topic->rename(newName, 0);
    return 1;
}

int DdsList::remove(BaseObj* record)
{
    if (!record)
        return 0;
    // This comes before the deletion, so that no topic or definition is asked to forget a record
    // that is already gone.
    forget(record);
    if (topics.contains(record)) {
        objListRemove(topics, record, 1);
        return 1;
    }
    return definitions.remove(record);
}

void DdsList::forget(Base* record)
{
    objListForget(topics, record);
    definitions.forget(record);
}

void DdsList::keepValues()
{
    objListKeepValues(topics);
    definitions.keepValues();
}

void DdsList::clearVariables()
{
    objListClearValues(topics);
    definitions.clearVariables();
}

void DdsList::assignIds()
{
    objListAssignIds(topics);
    definitions.assignIds();
}

void DdsList::link()
{
    objListRelink(topics);
    definitions.link();
    sentFolders.resetAll();
    receivedFolders.resetAll();
    objListSortByName(topics);
}

void DdsList::clear(int clearCode)
{
    if (clearCode) {
        code.releaseText();
        definitions.clear();
    }
    topics.clear(1);
}

void DdsList::copyTo(DdsList& other) const
{
    copyRootTo(&other);
    other.topics.clear(1);
    // The copies arrive with id -1, set by DdsTopic::copyTo, and so do not share the numbers of
    // their sources.
    for (int i = 0; i < topics.count; ++i)
        other.topics.add(new DdsTopic(*at(i)));
    definitions.copyTo(other.definitions);
}

void DdsList::writeBody(FILE* file)
{
    writeHeader(file);
    code.write(file);
    // The second number is the definitions flag. It is a constant 1 because the definitions are
    // written every time.
    fprintf(file, "%d\t%d\n", disabled, 1);
    fprintf(file, "%d\n", topics.count);
    for (int i = 0; i < topics.count; ++i)
        at(i)->write(file);
    definitions.writeBody(file);
    sentFolders.write(file);
    receivedFolders.write(file);
}

int DdsList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    code.read(file, version);
    int withDefinitions = 1;
    if (version >= kFlagFrom) {
        if (fscanf(file, "%d\t%d\n", &disabled, &withDefinitions) != 2)
            return 0;
    } else if (fscanf(file, "%d\n", &disabled) != 1) {
        return 0;
    }
    int n = 0;
    // A count of 0 is valid and goes straight on to the definitions; a negative one counts as
    // damage.
    if (fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        auto* topic = new DdsTopic(0, 0, "");
        const long before = ftell(file);
        topic->read(file, version);
        // Until add succeeds the topic belongs to this loop, which is why every refusal deletes it
        // here. Topics filed in earlier rounds stay in the list when the read fails.
        if (topic->readDamaged() || !streamMovedOn(file, before) || !topics.add(topic)) {
            delete topic;
            return 0;
        }
    }
    if (withDefinitions && !definitions.readBody(file, version))
        return 0;
    // The two version limits are independent: a version 530 file has no flag on its list line, yet
    // its definitions and its folder lines are both read.
    if (version >= kFoldersFrom && (!sentFolders.read(file) || !receivedFolders.read(file)))
        return 0;
    return 1;
}
