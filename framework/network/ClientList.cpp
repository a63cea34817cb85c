#include "network/ClientList.h"

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "dbmodel/EmptyListForm.h"

MqttDef::MqttDef()
{
    usrCopyField(clientId, sizeof clientId, "ovsMQTT");
    usrCopyField(host, sizeof host, "localhost");
}

ClientList::ClientList() : Root(kKind, "MQTT")
{
    sentFolders.setOwner(this, "folders_s");
    receivedFolders.setOwner(this, "folders_r");
    clients.mode = 1;
}

ClientList::~ClientList() { clear(kAnyKind); }

void ClientList::link()
{
    sentFolders.resetAll();
    receivedFolders.resetAll();
}

void ClientList::clear(int clearCode)
{
    clients.clear(1);
    if (clearCode)
        code.releaseText();
}

void ClientList::writeBody(FILE* file)
{
    writeHeader(file);
    code.write(file);
    dbWriteToken(file, clientId);
    dbWriteToken(file, host);
    fprintf(file, "%d\t%d\t%d\t%d\n", port, keepAlive, connectWords[0], connectWords[1]);
    fprintf(file, "%d\n", disabled);
    fprintf(file, "%d\n", 0);
    sentFolders.write(file);
    receivedFolders.write(file);
}

int ClientList::readBody(FILE* file, int version)
{
    if (version != kDbFormatVersion)
        return refuseListVersion(this, version);
    readHeader(file, version);
    code.read(file, version);
    usrCopyField(clientId, sizeof clientId, dbReadToken(file));
    usrCopyField(host, sizeof host, dbReadToken(file));
    if (fscanf(file, "%d\t%d\t%hd\t%hd\n", &port, &keepAlive, &connectWords[0], &connectWords[1]) != 4)
        return 0;
    if (fscanf(file, "%d\n", &disabled) != 1)
        return 0;
    if (!readEmptyList(file, "MQTT clients", this))
        return 0;
    return sentFolders.read(file) && receivedFolders.read(file) ? 1 : 0;
}
