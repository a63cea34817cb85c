/*
 * Binds the shared socket classes to this database's two codes and its quiet network.
 */
#include "Net.h"

#include "common/QuietManagers.h"

const ClassEntry* getSocketClasses() { return Sockets::kClasses; }
Ov_Socket* newSocket(Ov_Network* network, int classId) { return Sockets::make(network, classId); }
Ov_Network* newNetwork() { return newQuietNetwork(Sockets::kClasses, newSocket); }
