#include "network/DdsList.h"

#include "dbmodel/EmptyListForm.h"

TopicDef::TopicDef() : Root(145, nullptr)
{
    setNameRaw("DDS-DEF", 0);
    folders.setOwner(this, "folders");
    defs.mode = 1;
}

void TopicDef::writeBody(FILE* file)
{
    writeHeader(file);
    fprintf(file, "%d\n", listWord);
    fprintf(file, "%d\n", 0);
    folders.write(file);
}

int TopicDef::readBody(FILE* file, int version)
{
    readHeader(file, version);
    if (fscanf(file, "%d\n", &listWord) != 1)
        return 0;
    if (!readEmptyList(file, "type definitions", this))
        return 0;
    return folders.read(file);
}

DdsList::DdsList() : Root(kKind, "DDS")
{
    sentFolders.setOwner(this, "folders_s");
    receivedFolders.setOwner(this, "folders_r");
    topics.mode = 1;
}

DdsList::~DdsList() { clear(kAnyKind); }

void DdsList::link()
{
    definitions.folders.resetAll();
    sentFolders.resetAll();
    receivedFolders.resetAll();
}

void DdsList::clear(int clearCode)
{
    if (clearCode) {
        code.releaseText();
        definitions.defs.clear(1);
    }
    topics.clear(1);
}

void DdsList::writeBody(FILE* file)
{
    writeHeader(file);
    code.write(file);
    fprintf(file, "%d\t%d\n", disabled, 1);
    fprintf(file, "%d\n", 0);
    definitions.writeBody(file);
    sentFolders.write(file);
    receivedFolders.write(file);
}

int DdsList::readBody(FILE* file, int version)
{
    if (version != kDbFormatVersion)
        return refuseListVersion(this, version);
    readHeader(file, version);
    code.read(file, version);
    int withDefinitions = 0;
    if (fscanf(file, "%d\t%d\n", &disabled, &withDefinitions) != 2)
        return 0;
    if (!readEmptyList(file, "DDS topics", this))
        return 0;
    if (withDefinitions && !definitions.readBody(file, version))
        return 0;
    return sentFolders.read(file) && receivedFolders.read(file) ? 1 : 0;
}
