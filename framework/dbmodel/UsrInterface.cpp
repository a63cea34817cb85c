#include "dbmodel/UsrInterface.h"

#include <cstring>

#include "dbmodel/Root.h"
#include "foundation/DbTextCodec.h"

UsrInterface::UsrInterface(Root* owner_, const char* text) : owner(owner_) { setName(text); }

UsrInterface::~UsrInterface() = default;

void UsrInterface::setName(const char* text)
{
    strncpy(name, text ? text : "", sizeof name - 1);
    name[sizeof name - 1] = '\0';
}

void UsrInterface::addGroup(const char* groupName, int variables)
{
    groups.push_back({groupName ? groupName : "", variables});
}

void UsrInterface::addGroupsOf(Root* definition)
{
    if (!definition || definition->kind != 92)
        return;
    for (const Group& group : groups)
        if (group.name == definition->name)
            return;
    addGroup(definition->name);
}

void UsrInterface::clear(int code)
{
    groups.clear();
    if (code == kAnyKind)
        winWord = 0;
}

UsrInterface* UsrInterface::clone() const
{
    auto* copy = new UsrInterface(owner, name);
    copy->groups = groups;
    return copy;
}

int UsrInterface::load(FILE* file, int)
{
    setName(dbReadToken(file));
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return 0;
    if (count != 0) {
        printf("User interface <%s>: %d groups cannot be read here\n", name, count);
        return 0;
    }
    groups.clear();
    return 1;
}

int UsrInterface::renameGroup(const char* oldName, const char* newName)
{
    for (Group& group : groups) {
        if (oldName && group.name == oldName) {
            group.name = newName ? newName : "";
            return 1;
        }
    }
    return 0;
}

void UsrInterface::save(FILE* file) const
{
    if (!groups.empty())
        printf("User interface <%s>: %d groups cannot be written here\n", name, groupCount());
    dbWriteToken(file, name);
    fprintf(file, "%d\n", 0);
}
