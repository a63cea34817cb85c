/*
 * Gives the three managers one shared point table of a single blank row, and builds a network
 * whose socket table and factory are set before the managers are handed over to it by unique
 * pointer.
 */
#include "common/QuietManagers.h"

#include <memory>

#include "network/Ov_Network.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

}  // namespace

const PointEntry* CigiMgr::getPoints() { return kNoPoints; }
const PointEntry* ClientMgr::getPoints() { return kNoPoints; }
const PointEntry* QuietDisMgr::getPoints() { return kNoPoints; }

Ov_Network* newQuietNetwork(const ClassEntry* sockets, Ov_Socket* (*factory)(Ov_Network* network, int classId))
{
    auto* n = new Ov_Network;
    n->sockets.classes = sockets;
    n->sockets.factory = factory;
    n->attach(std::make_unique<QuietDisMgr>(), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
