// The logic definition as a record: construction, copy, reading, writing and linking.
#include "logicdefs/LogkRep.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "dbmodel/RecordWord.h"
#include "dbmodel/RuntimeFileMode.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringCopy.h"
#include "foundation/DbScan.h"

LogkRep::LogkRep(const char* text) : BaseObj(kKind, text)
{
    attachLists();
    userInterface = std::make_unique<UsrInterface>(this, name);
}

// Copies in a fixed order: the plain fields, the node lists, the groups with their members, the
// loose text boxes, and last the link ends, which can be found only when all nodes are there. The
// copy has the same owner pointer but stands in no list until it is added.
LogkRep::LogkRep(const LogkRep& from) : BaseObj(kKind, from.name)
{
    attachLists();
    const_cast<LogkRep&>(from).copyTo(this);
    setDescription(from.description);
    // A negative id makes LogkList::add number the copy.
    id = -1;
    from.endReaction.copyTo(&endReaction);
    disabled = from.disabled;
    // Shifted so the copy does not cover its source: (100, 150) becomes (110, 160).
    x = from.x + 10;
    y = from.y + 10;
    optionWord = from.optionWord;
    setCurrentGroup(from.currentGroup);
    owner = from.owner;

    for (NodeList* list : searchOrder)
        if (list != &groups)
            const_cast<LogkRep&>(from).listOfKind(list->kind)->copyTo(*list);
    // An attached delay is copied with its action and listed once, beside the others.
    for (int i = 0; i < actions.count(); ++i)
        if (auto* action = dynamic_cast<ActnRep*>(actions.at(i)); action && action->attachedDelay)
            if (!delays.records.add(action->attachedDelay, 1))
                action->dropDelay();
    // The groups come with copies of their members, which then join the lists of
    // their kinds once, as the text boxes of the groups do.
    const_cast<LogkRep&>(from).groups.copyTo(groups);
    // Only groups without a description are handled here. setLogicAll runs first, so the members
    // already know this logic when they are put into its lists.
    for (int i = 0; i < groups.count(); ++i)
        if (GroupRep* top = groups.group(i); !top->hasDescription()) {
            top->setLogicAll(this, kAnyKind);
            top->registerMembers();
        }
    for (int i = 0; i < from.texts.count; ++i) {
        const TextRep* source = from.texts.items[i];
        // A text box that has a group or a description is not copied here, as it would then be
        // there twice.
        if (source->group || !source->sameDescription(nullptr))
            continue;
        auto* text = new TextRep(*source);
        if (!texts.add(text))
            delete text;
    }
    setOwnerLinks(kAnyKind);
    // Copied links have lost both records, so each top-level record is offered the whole set and
    // finds its ends by position.
    KArray<BaseObj> topLevel;
    collectTopLevel(&topLevel);
    for (int i = 0; i < topLevel.count; ++i)
        topLevel.items[i]->reconnectArrow(&topLevel);
    userInterface.reset(from.userInterface ? from.userInterface->clone() : new UsrInterface(this, name));
    // A cloned interface must answer to this logic, not to the one it was cloned from.
    userInterface->owner = this;
}

LogkRep::~LogkRep()
{
    // Makes forget return at once, so nodes that go away below do not send it through lists that
    // are being emptied.
    busy = 1;
    userInterface.reset();
    clearWorkLists();
    // A logic whose side file was missing holds no node: a list read of such a folder
    // makes and drops one per name, and nothing needs taking apart.
    if (holdsRecords())
        deleteNodes();
    free(currentGroup);
}

// Text boxes are no part of searchOrder, so they are asked for separately.
bool LogkRep::holdsRecords() const
{
    if (texts.count)
        return true;
    for (const NodeList* list : searchOrder)
        if (list->records.count)
            return true;
    return false;
}

void LogkRep::attachLists()
{
    for (NodeList* list : searchOrder)
        list->owner = this;
}

// Both callers set busy before this.
void LogkRep::deleteNodes()
{
    // The delays go with their list, so no action may still reach one.
    actions.dropDelays();
    texts.clear(1);
    for (NodeList* list :
         {static_cast<NodeList*>(&groups), static_cast<NodeList*>(&watchers), static_cast<NodeList*>(&delays),
          static_cast<NodeList*>(&splitters), static_cast<NodeList*>(&choices), static_cast<NodeList*>(&synchros),
          static_cast<NodeList*>(&links), static_cast<NodeList*>(&actions), static_cast<NodeList*>(&states),
          static_cast<NodeList*>(&tasks)})
        list->deleteAll();
}

void LogkRep::assignId()
{
    BaseObj::assignId();
    endReaction.assignId();
    for (NodeList* list : searchOrder)
        objListAssignIds(list->records);
    for (int i = 0; i < texts.count; ++i)
        texts.items[i]->assignId();
}

void LogkRep::clear()
{
    // A held logic keeps everything: the call does nothing.
    if (hold)
        return;
    busy = 1;
    deleteNodes();
    clearWorkLists();
    BaseObj::clear();
    busy = 0;
}

// The order here is the file format, and read takes the parts in the same order. A part added or
// moved must change in both, under a new version.
void LogkRep::write(FILE* file)
{
    dbWriteNumbers(file, {optionWord, disabled});
    endReaction.write(file);
    dbWriteNumbers(file, {x, y});
    BaseObj::write(file);
    for (NodeList* list :
         {static_cast<NodeList*>(&tasks), static_cast<NodeList*>(&actions), static_cast<NodeList*>(&links),
          static_cast<NodeList*>(&choices), static_cast<NodeList*>(&synchros), static_cast<NodeList*>(&splitters),
          static_cast<NodeList*>(&delays), static_cast<NodeList*>(&groups)})
        list->write(file);
    userInterface->addGroupsOf(this);
    userInterface->save(file);
    states.write(file);
    // The runtime file keeps no text boxes; the editor's files keep them all.
    if (runtimeFileMode()) {
        // The zero count is still written, because read expects a count before the watchers.
        dbWriteNumbers(file, {0});
    } else {
        dbWriteNumbers(file, {texts.count});
        for (int i = 0; i < texts.count; ++i)
            texts.items[i]->write(file);
    }
    watchers.write(file);
}

// Later versions add parts: the place from 38, the user interface from 58, states from 64, text
// boxes from 66 and watchers from 76. A failed scan is noted through scanned, and LogkList asks
// readDamaged afterwards and drops the logic; that is why a failing list can simply return, with
// the owner links not yet set.
void LogkRep::read(FILE* file, int version)
{
    startRead();
    // Before 15 the reaction was just a kind and a name; a disabled word exists only from 26 on,
    // so older logics are set enabled.
    if (version < 15) {
        int reactionKind = 0;
        scanned(dbScan(file, "%d\t%d\n", &optionWord, &reactionKind) == 2);
        endReaction.kind = reactionKind;
        endReaction.setName(dbReadToken(file));
        disabled = 0;
    } else if (version <= 25) {
        scanned(dbScan(file, "%d\n", &optionWord) == 1);
        endReaction.read(file, version);
        disabled = 0;
    } else {
        scanned(dbScan(file, "%d\t%d\n", &optionWord, &disabled) == 2);
        endReaction.read(file, version);
    }
    if (version > 37)
        scanned(dbScan(file, "%d\t%d\n", &x, &y) == 2);
    BaseObj::read(file, version);
    for (NodeList* list :
         {static_cast<NodeList*>(&tasks), static_cast<NodeList*>(&actions), static_cast<NodeList*>(&links),
          static_cast<NodeList*>(&choices), static_cast<NodeList*>(&synchros), static_cast<NodeList*>(&splitters),
          static_cast<NodeList*>(&delays), static_cast<NodeList*>(&groups)})
        if (!scanned(list->read(file, version) != 0))
            return;
    if (version >= 58)
        userInterface->load(file, version);
    if (version > 63 && !scanned(states.read(file, version) != 0))
        return;
    if (version >= 66)
        readTexts(file, version);
    if (version >= 76 && !scanned(watchers.read(file, version) != 0))
        return;
    // The name is known only after BaseObj::read, and loading may have brought another one.
    userInterface->setName(name);
    setOwnerLinks(kAnyKind);
}

void LogkRep::readTexts(FILE* file, int version)
{
    texts.clear(1);
    int n = 0;
    if (!scanned(dbScan(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // Stops a count larger than the file: with 1000 announced and two present, the loop ends
        // soon after the second instead of making empty boxes.
        if (!scanned(!feof(file) && !ferror(file)))
            return;
        auto* text = new TextRep(0, 0);
        const long before = ftell(file);
        text->read(file, version);
        // A text that took nothing from the stream counts as damage, even when the stream reports
        // no error.
        if (!scanned(streamMovedOn(file, before) && !ferror(file))) {
            delete text;
            return;
        }
        text->setLogic(this);
        if (!texts.add(text))
            delete text;
    }
}

// The interface is renamed first, because renameGroup needs the old name and Base::rename replaces
// it. The group takes the name in identifier form, while the logic gets the text as given.
int LogkRep::rename(const char* text, int checkUnique)
{
    const char* filtered = makeIdentifier(text ? text : "", nullptr);
    const std::string fresh = filtered ? filtered : "";
    // With no usable identifier, or one equal to the present name, there is no group to rename and
    // only the interface's name is set.
    if (!fresh.empty() && fresh != name)
        userInterface->renameGroup(name, fresh.c_str());
    else
        userInterface->setName(text);
    return Base::rename(text, checkUnique);
}

void LogkRep::relink()
{
    BaseObj::relink();
    for (NodeList* list : searchOrder)
        objListRelink(list->records);
    for (int i = 0; i < texts.count; ++i)
        texts.items[i]->relink();
    // Choices are left in the order they have; the other lists are sorted by name.
    for (NodeList* list : searchOrder)
        if (list != &choices)
            objListSortByName(list->records);
    setOwnerLinks(kAnyKind);
    // Comes last: a link with a loose end searches the nodes by position, so they must be linked
    // to this logic by then.
    check();
}

int LogkRep::check()
{
    objListCheck(links.records);
    return 1;
}

void LogkRep::refresh()
{
    userInterface->owner = this;
    userInterface->clearUse();
}

Base* LogkRep::forget(Base* record)
{
    // While the logic clears or destroys itself, its lists are half gone and must not be walked.
    if (busy || !record)
        return nullptr;
    BaseObj::forget(record);
    for (NodeList* list :
         {static_cast<NodeList*>(&groups), static_cast<NodeList*>(&links), static_cast<NodeList*>(&actions),
          static_cast<NodeList*>(&tasks), static_cast<NodeList*>(&choices), static_cast<NodeList*>(&synchros),
          static_cast<NodeList*>(&splitters), static_cast<NodeList*>(&delays), static_cast<NodeList*>(&watchers)})
        objListForget(list->records, record);
    // The query lists hold no record that is going away.
    for (KArray<BaseObj>* kept : {&objList, &workList1, &workList2})
        if (auto* object = dynamic_cast<BaseObj*>(record))
            kept->remove(object, 0);
    return nullptr;
}

// Asks each record rather than comparing ids here, so a record can also answer for what it holds.
// The first hit in searchOrder wins, and text boxes come last.
BaseObj* LogkRep::findByKindId(int wantedKind, int wanted)
{
    for (NodeList* list : searchOrder)
        for (int i = 0; i < list->count(); ++i)
            if (BaseObj* hit = list->at(i) ? list->at(i)->findByKindId(wantedKind, wanted) : nullptr)
                return hit;
    for (int i = 0; i < texts.count; ++i)
        if (BaseObj* hit = texts.items[i]->findByKindId(wantedKind, wanted))
            return hit;
    return nullptr;
}

// Takes the same kinds as a link's target list. Another kind gives null, so LinkRep::relink looks
// up an entry point through findByKindId.
BaseObj* LogkRep::findNode(int wantedKind, const char* wantedName, const char* wantedDescription)
{
    switch (wantedKind) {
    case 5:
    case 70:
    case 6:
    case 9:
    case 10:
    case 11:
    case 13:
    case 7: return listOfKind(wantedKind)->find(wantedName, wantedDescription);
    default: return nullptr;
    }
}

// Top level means having no description. The records are appended, so what the array already holds
// stays, and it gets pointers to records this logic still keeps.
void LogkRep::collectTopLevel(KArray<BaseObj>* into)
{
    for (NodeList* list : searchOrder)
        for (int i = 0; i < list->count(); ++i)
            if (BaseObj* record = list->at(i); record && record->sameDescription(nullptr))
                into->add(record);
    for (int i = 0; i < texts.count; ++i)
        if (texts.items[i]->sameDescription(nullptr))
            into->add(texts.items[i]);
}
