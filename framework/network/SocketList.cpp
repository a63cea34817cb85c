/*
 * Owns the socket definitions and the settings common to them, and moves both to and from the
 * database text. Definitions are kept sorted by name after adding and relinking. writeBody
 * produces the newest layout, while readBody also follows the older ones, where the same settings
 * stood elsewhere or were absent.
 */
#include "network/SocketList.h"

#include "dbmodel/RecordWord.h"

namespace {
// An own sender id that early editors wrote for "none".
constexpr int kOldNoSender = 1125;
}  // namespace

SocketList::SocketList() : Root(kKind, "LAN") { sockets.mode = 1; }

SocketList::~SocketList() { clear(); }

SocketRep* SocketList::add(SocketRep* socket)
{
    if (!socket)
        return nullptr;
    if (socket->id == -1)
        socket->assignId();
    sockets.add(socket, 1);
    objListSortByName(sockets);
    return socket;
}

SocketRep* SocketList::addNew(int x, int y, const char* wanted)
{
    auto* socket = new SocketRep(x, y, wanted);
    socket->assignId();
    // A definition the list does not take has no other owner, so it is deleted.
    if (!sockets.add(socket, 1)) {
        delete socket;
        return nullptr;
    }
    objListSortByName(sockets);
    return socket;
}

int SocketList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* socket = find(oldName))
        socket->rename(newName, 0);
    return 1;
}

void SocketList::removeRole(int wantedRole)
{
    // Runs from the end so that a removal does not shift entries still to be visited.
    for (int i = sockets.count - 1; i >= 0; --i)
        if (at(i)->role == wantedRole)
            sockets.removeAt(i, 1);
}

void SocketList::collectInto(Array<BaseObj>& out)
{
    for (int i = 0; i < sockets.count; ++i)
        out.add(sockets.items[i], 1);
}

int SocketList::remove(BaseObj* record) { return objListRemove(sockets, record, 1) > 0 ? 1 : 0; }

void SocketList::relink()
{
    objListRelink(sockets);
    objListSortByName(sockets);
}

// The other list must be a different one, as its definitions are cleared before the loop. It gets
// new records, whose ids are -1 until they are numbered.
void SocketList::copyTo(SocketList& other) const
{
    copyRootTo(&other);
    other.sockets.clear(1);
    for (int i = 0; i < sockets.count; ++i)
        other.sockets.add(new SocketRep(*at(i)));
}

void SocketList::clear()
{
    code.releaseText();
    sockets.clear(1);
}

void SocketList::writeBody(FILE* file)
{
    writeHeader(file);
    code.write(file);
    fprintf(file, "%d\t%d\n", closeAtStop, SocketDef::spare);
    fprintf(file, "%d\t%d\t%d\n", socketsOff, ownSenderId, filterOwn);
    fprintf(file, "%d\n", sockets.count);
    for (int i = 0; i < sockets.count; ++i)
        at(i)->write(file);
}

int SocketList::readBody(FILE* file, int version)
{
    // Files before version 386 lack these two words, so values from an earlier read must not
    // remain.
    filterOwn = 0;
    ownSenderId = 0;
    readHeader(file, version);
    // Before version 558 these words stand ahead of the code; from 558 on they follow it on one
    // line. Version 500 thus reads them here, and version 600 reads them after closeAtStop.
    if (version < 558) {
        if (version >= 26 && fscanf(file, "%hd\n", &socketsOff) != 1)
            return 0;
        if (version >= 386 && fscanf(file, "%hd\t%hd\n", &ownSenderId, &filterOwn) != 2)
            return 0;
        // Must follow the scan above, since it judges the sender id just read; the filter goes off
        // along with the sender.
        if (ownSenderId == kOldNoSender && version < 432) {
            ownSenderId = 0;
            filterOwn = 0;
        }
    }
    code.read(file, version);
    // Files up to version 256 have no such line, and closeAtStop keeps its present value.
    if (version > 256) {
        if (version < 431) {
            if (fscanf(file, "%hd\n", &closeAtStop) != 1)
                return 0;
        } else if (fscanf(file, "%hd\t%hd\n", &closeAtStop, &this->SocketDef::spare) != 2) {
            return 0;
        }
        if (version >= 558 && fscanf(file, "%hd\t%hd\t%hd\n", &socketsOff, &ownSenderId, &filterOwn) != 3)
            return 0;
    }
    int n = 0;
    if (fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        // This constructor skips the lookup of the local address, which the file's address would
        // replace anyway.
        auto* socket = new SocketRep(SocketRep::ForRead{});
        const long before = ftell(file);
        socket->read(file, version);
        if (socket->readDamaged() || !streamMovedOn(file, before) || !sockets.add(socket)) {
            delete socket;
            return 0;
        }
    }
    return 1;
}
