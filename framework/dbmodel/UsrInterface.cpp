/*
 * Keeps an owned list of groups and passes most requests down it: groups work on their variables,
 * and a variable with a nested interface carries the request one level further in. The pointers
 * owner, ownerVariable and lastUsed are borrowed and not deleted here, so lastUsed has to be
 * dropped whenever the variable it names may be gone. Groups are looked up in list order, so the
 * first match wins.
 */
#include "dbmodel/UsrInterface.h"

#include <cstring>

#include "dbmodel/Root.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringHelpers.h"

UsrInterface::UsrInterface(Root* owner_, const char* text) : owner(owner_) { setName(text); }

UsrInterface::~UsrInterface()
{
    clear(kAnyKind);
    groups.reset(1);
}

void UsrInterface::setName(const char* text) { usrCopyField(name, sizeof name, text); }

CInterface* UsrInterface::getGroup(const char* wanted)
{
    if (!groups.count)
        return nullptr;
    if (!wanted || !*wanted)
        return groups.items[0];
    for (int i = 0; i < groups.count; ++i)
        if (groups.items[i]->isNamed(wanted))
            return groups.items[i];
    return nullptr;
}

// Takes ownership of group in either outcome: the list holds it, or it is deleted when the list
// cannot take it. The caller must not delete it afterwards.
void UsrInterface::addGroup(CInterface* group)
{
    if (!group)
        return;
    group->owner = this;
    if (!groups.add(group))
        delete group;
}

int UsrInterface::renameGroup(const char* oldName, const char* newName)
{
    if (!oldName)
        return 0;
    for (int i = 0; i < groups.count; ++i) {
        if (groups.items[i]->isNamed(oldName)) {
            groups.items[i]->setName(newName);
            return 1;
        }
    }
    return 0;
}

int UsrInterface::removeOtherGroups(const char* keep)
{
    int removed = 0;
    // Slots are emptied first and closed up by one pack() at the end, so the index stays right
    // during the loop. A null keep removes every group.
    for (int i = 0; i < groups.count; ++i) {
        if (keep && groups.items[i]->isNamed(keep))
            continue;
        delete groups.items[i];
        groups.items[i] = nullptr;
        ++removed;
    }
    groups.pack();
    // lastUsed may point into a group that was just deleted.
    if (removed)
        lastUsed = nullptr;
    return removed;
}

void UsrInterface::removeDuplicates()
{
    for (int i = 0; i < groups.count; ++i) {
        // Slots emptied in an earlier round stay null until pack(), so both loops step over them.
        // For groups A, B, A the third is deleted: the earliest one with a name survives.
        if (!groups.items[i])
            continue;
        for (int j = i + 1; j < groups.count; ++j) {
            if (groups.items[j] && std::strcmp(groups.items[j]->name, groups.items[i]->name) == 0) {
                delete groups.items[j];
                groups.items[j] = nullptr;
            }
        }
    }
    groups.pack();
    lastUsed = nullptr;
}

void UsrInterface::clear(int code)
{
    groups.clear(1);
    if (code == kAnyKind)
        winWord = 0;
    lastUsed = nullptr;
}

UsrInterface* UsrInterface::clone() const
{
    // The caller owns the result. Its ownerVariable still names the source's holder, so
    // UsrVariable::copyTo sets it anew after cloning.
    auto* copy = new UsrInterface(owner, name);
    copyInto(copy);
    return copy;
}

void UsrInterface::copyInto(UsrInterface* dest) const
{
    if (!dest || dest == this)
        return;
    dest->version = version;
    dest->owner = owner;
    dest->ownerVariable = ownerVariable;
    std::memcpy(dest->name, name, sizeof name);
    dest->groups.clear(1);
    for (int i = 0; i < groups.count; ++i)
        dest->addGroup(new CInterface(groups.items[i]));
    // The source's lastUsed names a variable in the source's groups, not in the new ones.
    dest->useCount = 0;
    dest->lastUsed = nullptr;
}

void UsrInterface::merge(const UsrInterface* other)
{
    if (!other)
        return;
    for (int g = 0; g < other->groups.count; ++g) {
        const CInterface* theirs = other->groups.items[g];
        CInterface* mine = getGroup(theirs->name);
        // getGroup answers an empty name with the first group, so without the second test an
        // unnamed group would be merged into an unrelated one. Groups and variables without a
        // counterpart here are skipped, not added.
        if (!mine || !theirs->name[0])
            continue;
        for (int v = 0; v < theirs->variables.count; ++v)
            if (UsrVariable* namesake = mine->findVariable(theirs->variables.items[v]->name))
                namesake->mergeVariable(theirs->variables.items[v]);
    }
}

void UsrInterface::fillPositionValues(const uint8_t* state)
{
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->fillPosition(state);
}

void UsrInterface::keepValues()
{
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->keepValues();
}

void UsrInterface::restoreValues()
{
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->restoreValues();
}

void UsrInterface::clearValues(int)
{
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->clearValues();
    lastUsed = nullptr;
}

void UsrInterface::clearUse()
{
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->clearUse();
    useCount = 0;
    lastUsed = nullptr;
}

void UsrInterface::fillLabels(const void* any)
{
    if (!any)
        return;
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->fillLabels();
}

void UsrInterface::setDefaultByName(const char* wanted, const char* text)
{
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->setDefault(wanted, text);
}

void UsrInterface::addGroupsOf(Root* definition)
{
    if (!definition)
        return;
    switch (definition->kind) {
    case 1:
    case 18:
    case 28:
    case 40:
    case 92:
    case 106:
    case 127:
    case 137:
    case 162:
        if (definition->name && *definition->name && !getGroup(definition->name))
            addGroup(new CInterface(definition->name));
        break;
    default: break;
    }
    clearUse();
}

int UsrInterface::isOwnedBy(int kind) const
{
    // A nested interface read from a file has a null owner. The climb goes by variable, group and
    // interface to the outermost one, whose owner decides.
    const UsrInterface* outer = this;
    while (outer->ownerVariable && outer->ownerVariable->group && outer->ownerVariable->group->owner)
        outer = outer->ownerVariable->group->owner;
    return outer->owner && outer->owner->kind == kind ? 1 : 0;
}

// A path is the interface name, then a group name, then a variable name, each further
// pair of parts going one nested level down ("Iface:Group:var:Group2:var2"); without a
// colon the path names a variable of any group.
UsrVariable* UsrInterface::findByPath(const char* path)
{
    if (!path)
        return nullptr;
    if (!std::strchr(path, ':')) {
        for (int i = 0; i < groups.count; ++i)
            if (UsrVariable* v = groups.items[i]->findVariable(path))
                return v;
        return nullptr;
    }
    char parts[16][128];
    int n = 0;
    const char* p = path;
    while (*p && n < 16) {
        const char* end = std::strchr(p, ':');
        const size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        const size_t kept = len < sizeof parts[n] ? len : sizeof parts[n] - 1;
        std::memcpy(parts[n], p, kept);
        parts[n][kept] = '\0';
        ++n;
        if (!end)
            break;
        p = end + 1;
    }
    if (n < 3 || std::strcmp(parts[0], name) != 0)
        return nullptr;
    UsrInterface* at = this;
    UsrVariable* found = nullptr;
    // "Iface:Group:var:Group2:var2" gives n = 5: i = 1 looks up Group and var, then i = 3 looks up
    // Group2 and var2 in var's nested interface. An empty group part selects the first group, and
    // a last part without a partner is ignored.
    for (int i = 1; i + 1 < n; i += 2) {
        if (!at)
            return nullptr;
        CInterface* group = at->getGroup(parts[i]);
        found = group ? group->findVariable(parts[i + 1]) : nullptr;
        if (!found)
            return nullptr;
        at = found->nested;
    }
    return found;
}

const char* UsrInterface::qualifiedPrefix() const
{
    if (!ownerVariable)
        return strGetCopy("");
    return strCat(ownerVariable->qualifiedName(), "::");
}

int UsrInterface::load(FILE* file, int fileVersion, int depth)
{
    // Groups are appended and none is cleared first; UsrVariable::read calls this on a new, empty
    // interface.
    version = fileVersion;
    const char* text = dbReadToken(file);
    if (fileVersion <= 550 && strSameNoCase(text, "FlightManage"))
        text = "FlightManager";
    setName(text);
    int count = 0;
    // An unreadable count means no groups; one too large for the file is stopped by feof below.
    if (dbScan(file, "%d\n", &count) != 1)
        count = 0;
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* group = new CInterface("");
        group->owner = this;
        group->read(file, fileVersion, depth);
        addGroup(group);
    }
    useCount = 0;
    lastUsed = nullptr;
    return 1;
}

void UsrInterface::save(FILE* file) const
{
    // Same order as load: name, count, groups. The version is not written, so load's caller has to
    // supply it.
    dbWriteToken(file, name);
    fprintf(file, "%d\n", groups.count);
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->write(file);
}
