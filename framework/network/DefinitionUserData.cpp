/*
 * Manages the one optional interface that a network record may hold. An interface can have several
 * holders, and shareCount counts those beyond the first. Replacing or giving up the data goes
 * through drop, which alone decides about deletion, and the methods that install an interface then
 * enter the record as its owner.
 */
#include "network/DefinitionUserData.h"

#include <cstring>

#include "dbmodel/Root.h"
#include "dbmodel/UsrInterface.h"

DefinitionUserData::~DefinitionUserData()
{
    if (data)
        drop(data->owner);
}

void DefinitionUserData::set(Root* owner, const UsrInterface* other)
{
    if (!other) {
        drop(owner);
        return;
    }
    // Equal names keep the present data, even if the contents differ. This also covers other being
    // the held interface itself, which drop could delete before it is cloned.
    if (data && std::strcmp(data->name, other->name) == 0)
        return;
    drop(owner);
    data = other->clone();
    data->owner = owner;
}

void DefinitionUserData::drop(Root* owner)
{
    if (!data)
        return;
    --data->shareCount;
    data->owner = owner;
    // With a shareCount of 0 this is the last holder: the count falls to -1 and the interface is
    // deleted. From 1 it falls to 0 and the interface lives on.
    if (data->shareCount < 0) {
        data->clear(kAnyKind);
        delete data;
    }
    data = nullptr;
}

void DefinitionUserData::make(Root* owner)
{
    if (!data)
        data = new UsrInterface(owner, owner ? owner->name : "");
    data->addGroupsOf(owner);
    data->owner = owner;
}

void DefinitionUserData::adopt(Root* owner, UsrInterface* fresh)
{
    // Without this test, drop could delete the very interface that is to be stored.
    if (fresh == data)
        return;
    drop(owner);
    data = fresh;
    if (data)
        data->owner = owner;
}

void DefinitionUserData::ensure(Root* owner)
{
    make(owner);
    if (data->groupCount() == 0 || data->firstGroupVariables() == 0)
        drop(owner);
}

void DefinitionUserData::write(FILE* file, Root* owner)
{
    fprintf(file, "%d\n", data ? 1 : 0);
    if (!data)
        return;
    data->addGroupsOf(owner);
    data->save(file);
}

int DefinitionUserData::read(FILE* file, int version, Root* owner, bool keepOwnGroup)
{
    // The old data goes first, so it is lost even when the flag line cannot be read. A set flag
    // needs an owner that is not null, since its name is used below.
    drop(owner);
    int flag = 0;
    if (fscanf(file, "%d\n", &flag) != 1)
        return 0;
    if (!flag)
        return 1;
    data = new UsrInterface(owner, owner->name);
    data->load(file, version);
    if (keepOwnGroup) {
        data->removeOtherGroups(owner->name);
        data->setName(owner->name);
    }
    return 1;
}

void DefinitionUserData::relink(Root* owner)
{
    if (!data)
        return;
    if (data->groupCount() > 1)
        data->clear(0);
    data->addGroupsOf(owner);
    data->owner = owner;
}

void DefinitionUserData::renameGroup(const char* oldName, const char* newName)
{
    if (data)
        data->renameGroup(oldName, newName);
}

void DefinitionUserData::copyTo(DefinitionUserData& other, Root* newOwner) const
{
    // The target is emptied even when there is nothing to copy.
    other.drop(newOwner);
    if (!data)
        return;
    other.data = data->clone();
    other.data->owner = newOwner;
}

void DefinitionUserData::keepValues()
{
    if (data)
        data->keepValues();
}

void DefinitionUserData::clearVariables()
{
    if (data)
        data->clearVariables();
}
