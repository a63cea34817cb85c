#include "network/PacketList.h"

#include <initializer_list>
#include <cstdlib>

#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "dbmodel/EmptyListForm.h"

CigiSetup::CigiSetup() { usrCopyField(address, sizeof address, "224.0.0.1"); }

CigiSetup::~CigiSetup() { free(reference); }

void CigiSetup::freeCode()
{
    for (CodeBlock& block : code)
        block.releaseText();
}

void CigiSetup::write(FILE* file)
{
    for (int n : {1, 2, 3})
        code[n].write(file);
    fprintf(file, "%d\n", multicast);
    fprintf(file, "%d\t%d\t%d\t%d\n", firstPort, secondPort, words[0], words[2]);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", words[3], words[5], words[7], words[1], words[6], words[4],
            words[8], words[9]);
    dbWriteToken(file, address);
    code[4].write(file);
    code[0].write(file);
    variable.write(file);
    dbWriteToken(file, reference);
}

int CigiSetup::read(FILE* file, int version)
{
    for (int n : {1, 2, 3})
        code[n].read(file, version);
    if (fscanf(file, "%d\n", &multicast) != 1)
        return 0;
    if (fscanf(file, "%d\t%d\t%hd\t%hd\n", &firstPort, &secondPort, &words[0], &words[2]) != 4)
        return 0;
    if (fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &words[3], &words[5], &words[7], &words[1], &words[6],
               &words[4], &words[8], &words[9]) != 8)
        return 0;
    usrCopyField(address, sizeof address, dbReadToken(file));
    code[4].read(file, version);
    code[0].read(file, version);
    variable.read(file, version);
    const char* text = dbReadToken(file);
    free(reference);
    reference = *text ? strDup(text) : nullptr;
    return ferror(file) ? 0 : 1;
}

PacketList::PacketList() : Root(kKind, nullptr)
{
    setNameRaw("CIGI-MSG", 0);
    sentFolders.setOwner(this, "folders_s");
    receivedFolders.setOwner(this, "folders_r");
    packets.mode = 1;
}

PacketList::~PacketList() { clear(kAnyKind); }

void PacketList::link()
{
    definitions.link();
    sentFolders.resetAll();
    receivedFolders.resetAll();
}

void PacketList::clear(int code)
{
    packets.clear(1);
    if (code) {
        freeCode();
        definitions.clear();
    }
}

void PacketList::writeBody(FILE* file)
{
    writeHeader(file);
    CigiSetup::write(file);
    fprintf(file, "%d\t%d\n", disabled, 1);
    fprintf(file, "%d\n", 0);
    definitions.writeBody(file);
    sentFolders.write(file);
    receivedFolders.write(file);
}

int PacketList::readBody(FILE* file, int version)
{
    if (version != kDbFormatVersion)
        return refuseListVersion(this, version);
    readHeader(file, version);
    if (!CigiSetup::read(file, version))
        return 0;
    int withDefinitions = 0;
    if (fscanf(file, "%d\t%d\n", &disabled, &withDefinitions) != 2)
        return 0;
    if (!readEmptyList(file, "CIGI packets", this))
        return 0;
    if (withDefinitions && !definitions.readBody(file, version))
        return 0;
    return sentFolders.read(file) && receivedFolders.read(file) ? 1 : 0;
}
