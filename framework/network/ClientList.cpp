/*
 * Owns the MQTT clients of a database together with the broker settings and the folders for sent
 * and received messages. Adding and finding go through helpers shared with other exchange lists.
 * readBody() instead fills the array directly and leaves owners, ids and name order to link(),
 * which belongs after a read. Clients point back to their list, and the methods here that take one
 * in set that pointer.
 */
#include "network/ClientList.h"

#include "network/ExchangeList.h"

#include "dbmodel/RecordWord.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"

ClientList::ClientList() : Root(kKind, "MQTT")
{
    sentFolders.setOwner(this, "folders_s");
    receivedFolders.setOwner(this, "folders_r");
    clients.mode = 1;
}

ClientList::~ClientList() { clear(kAnyKind); }

ClientRep* ClientList::add(ClientRep* client)
{
    if (client)
        client->list = this;
    return fileExchangeRecord(clients, client);
}

ClientRep* ClientList::addNew(int x, int y, const char* wanted)
{
    return keepIfFiled(clients, add(new ClientRep(x, y, wanted)));
}

Base* ClientList::findByName(int wantedKind, const char* wanted)
{
    return findExchangeByName(clients, sentFolders, receivedFolders, wantedKind, wanted);
}

Base* ClientList::findByKindId(int wantedKind, int wanted)
{
    return findExchangeByKindId(clients, sentFolders, receivedFolders, wantedKind, wanted);
}

int ClientList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    // The lookup above has settled that the new name is free, so the client is told with 0 not to
    // check again.
    if (BaseObj* client = find(oldName))
        client->rename(newName, 0);
    return 1;
}

int ClientList::remove(BaseObj* record)
{
    if (!record)
        return 0;
    // Comes before the deletion below, while the fields of the record can still be read.
    for (int i = 0; i < clients.count; ++i)
        if (clients.items[i] != record)
            clients.items[i]->forget(record);
    if (clients.contains(record)) {
        objListRemove(clients, record, 1);
        return 1;
    }
    // The record is no client of this list, so it may be a point; a client that does not hold it
    // ignores it. The answer is 0 even when a point was deleted.
    for (int i = 0; i < clients.count; ++i)
        at(i)->deletePointObject(record);
    return 0;
}

void ClientList::link()
{
    for (int i = 0; i < clients.count; ++i) {
        at(i)->list = this;
        at(i)->relink();
    }
    sentFolders.resetAll();
    receivedFolders.resetAll();
    // Sorting waits for the end of the loop, which walks the clients by index.
    objListSortByName(clients);
}

void ClientList::clear(int clearCode)
{
    clients.clear(1);
    if (clearCode)
        code.releaseText();
}

void ClientList::copyTo(ClientList& other) const
{
    copyRootTo(&other);
    // The other list must not be this one, since its clients are deleted before the copying
    // begins.
    other.clients.clear(1);
    for (int i = 0; i < clients.count; ++i) {
        auto* copy = new ClientRep(*at(i));
        // The copy constructor takes over the source's list pointer, so the copy is turned to its
        // new owner.
        copy->list = &other;
        other.clients.add(copy);
    }
}

void ClientList::collect(Array<BaseObj>& out) const
{
    for (int i = 0; i < clients.count; ++i)
        out.add(clients.items[i], 1);
}

void ClientList::writeBody(FILE* file)
{
    writeHeader(file);
    code.write(file);
    dbWriteToken(file, clientId);
    dbWriteToken(file, host);
    fprintf(file, "%d\t%d\t%d\t%d\n", port, keepAlive, connectWords[0], connectWords[1]);
    fprintf(file, "%d\n", disabled);
    fprintf(file, "%d\n", clients.count);
    for (int i = 0; i < clients.count; ++i)
        at(i)->write(file);
    sentFolders.write(file);
    receivedFolders.write(file);
}

int ClientList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    code.read(file, version);
    usrCopyField(clientId, sizeof clientId, dbReadToken(file));
    usrCopyField(host, sizeof host, dbReadToken(file));
    if (fscanf(file, "%d\t%d\t%hd\t%hd\n", &port, &keepAlive, &connectWords[0], &connectWords[1]) != 4)
        return 0;
    if (fscanf(file, "%d\n", &disabled) != 1)
        return 0;
    int n = 0;
    // A count of 0 is a valid empty list; a negative one is damage.
    if (fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        auto* client = new ClientRep(0, 0, "");
        const long before = ftell(file);
        client->read(file, version);
        client->list = this;
        // Refuses a client that was damaged, that consumed nothing or that the array did not take.
        // It has no owner at that moment, so it is deleted here, while clients read earlier stay
        // in the list.
        if (client->readDamaged() || !streamMovedOn(file, before) || !clients.add(client)) {
            delete client;
            return 0;
        }
    }
    // The received folders follow the sent ones in the file, so they are tried only after those
    // were read well.
    return sentFolders.read(file) && receivedFolders.read(file) ? 1 : 0;
}
