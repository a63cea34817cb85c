#include "network/Ov_SocketMgr.h"

#include "dbmodel/SimOutLog.h"

void Ov_SocketMgr::removeFromLists(Ov_Base* object)
{
    connectList.remove(object, 0);
    cycleList.remove(object, 0);
    eventList.remove(object, 0);
    listenList.remove(object, 0);
}

void Ov_SocketMgr::dump(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (file)
        std::fprintf(file, "*** Socket Manager (Sockets=%d)\n", sockets.count);
}
