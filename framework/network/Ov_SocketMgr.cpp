#include "network/Ov_SocketMgr.h"

#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "foundation/Random.h"
#include "foundation/StringSearch.h"
#include "network/Networks.h"
#include "network/Ov_Network.h"
#include "network/SocketList.h"
#include "network/SocketRep.h"
#include "simobjects/Ov_BaseList.h"
#include "simobjects/RunContext.h"

namespace {

// The standard rate "On Event": such a socket starts at phase 0.
constexpr int kOnEventRate = 473364000;

void runOnce(Ov_Socket* s)
{
    ++s->runs;
    s->lastRun = runContext().simTime;
}

int due(Ov_Socket* s) { return s->active && s->check(); }

void printList(FILE* file, const KArray<Ov_Base>& list, const char* title, const char* none)
{
    if (list.count == 0) {
        std::fputs(none, file);
        return;
    }
    std::fprintf(file, title, list.count);
    for (int i = 0; i < list.count; ++i)
        list.items[i]->print(file);
}

}  // namespace

Ov_SocketMgr::Ov_SocketMgr() = default;

Ov_SocketMgr::~Ov_SocketMgr()
{
    cycleList.clear(0);
    eventList.clear(0);
    connectList.clear(0);
    listenList.clear(0);
    sockets.clear(1);
}

void Ov_SocketMgr::build(Ov_Network* network, Networks* networks)
{
    network_ = network;
    if (!classes || !factory || !networks || networks->socketList.socketsOff)
        return;
    for (const ClassEntry* e = classes; e->valid; ++e) {
        Ov_Socket* socket = factory(network, e->code);
        if (!socket)
            continue;
        socket->id = e->code;
        socket->settings = &networks->socketList;
        char name[sizeof e->name + 1] = {};
        std::memcpy(name, e->name, sizeof e->name);
        if (auto* def = dynamic_cast<SocketRep*>(networks->findByName(SocketRep::kKind, name))) {
            socket->configure(def);
            socket->setNetwork(network);
            if (def->disabled)
                socket->disabled = 1;
        }
        if (!sockets.add(socket, 1) && !sockets.contains(socket))
            delete socket;
    }
}

int Ov_SocketMgr::countActive() const
{
    int n = 0;
    forEachElement(sockets, [&](Ov_Socket* s) { n += s->disabled ? 0 : 1; });
    return n;
}

void Ov_SocketMgr::notify(int code, Ov_Value* value)
{
    forEachElement(sockets, [&](Ov_Socket* s) {
        if (!s->disabled)
            s->notify(code, value);
    });
}

void Ov_SocketMgr::reset()
{
    forEachElement(sockets, [](Ov_Socket* s) {
        if (!s->disabled && s->definition())
            s->resetState();
    });
}

void Ov_SocketMgr::activate(Ov_Event* event, Ov_Base* from)
{
    forEachElement(sockets, [&](Ov_Socket* s) {
        if (!s->disabled)
            s->activate(event, from);
    });
}

void Ov_SocketMgr::takeRate(Ov_Socket* s)
{
    const SocketRep* def = s->definition();
    const int period = static_cast<int>(def->cycleRate.rate);
    s->setRate(period, def->cycleRate.phase, 1);
    // A random phase spreads sockets of one rate over different cycles.
    s->counter = period > 0 && period != kOnEventRate ? randNext() % (period + 1) : 0;
}

void Ov_SocketMgr::connectPass()
{
    for (int i = 0; i < connectList.count;) {
        auto* s = static_cast<Ov_Socket*>(connectList.items[i]);
        if (s->disabled || !s->definition()) {
            connectList.removeAt(i, 0);
            continue;
        }
        if (!s->open()) {
            ++i;
            continue;
        }
        const SocketRep* def = s->definition();
        if (s->role == 0) {
            if (def->sendEvents[0]) {
                network_->addToEventList(s);
            } else {
                takeRate(s);
                if (s->active)
                    network_->addToCycleList(s);
            }
        } else {
            takeRate(s);
            network_->addToServerList(s);
        }
        s->enter(s->currentEvent);
        if (s->monitor)
            s->trace(1);
        if (i < connectList.count && connectList.items[i] == s)
            connectList.removeAt(i, 0);
    }
}

void Ov_SocketMgr::listenPass()
{
    for (int i = 0; i < listenList.count; ++i) {
        auto* s = static_cast<Ov_Socket*>(listenList.items[i]);
        if (s->disabled || !due(s))
            continue;
        if (s->definition() && !s->definition()->framed) {
            s->receive();
            runOnce(s);
            continue;
        }
        for (int n = 0; n < kMaxSocketReadsPerCycle; ++n) {
            int result = 0;
            if (s->readMessage(&result) != Ov_BaseSocket::Read::Handled)
                break;
            runOnce(s);
            if (result != 0)
                break;
        }
        runOnce(s);
    }
}

void Ov_SocketMgr::cyclePass()
{
    for (int i = 0; i < cycleList.count;) {
        auto* s = static_cast<Ov_Socket*>(cycleList.items[i]);
        if (s->disabled || !due(s)) {
            ++i;
            continue;
        }
        const int result = s->cycle();
        runOnce(s);
        if (result == 0) {
            ++i;
            continue;
        }
        s->deactivate(result);
        if (result == 2 && network_)
            network_->endRequested = 1;
        if (i < cycleList.count && cycleList.items[i] == s)
            cycleList.removeAt(i, 0);
    }
}

void Ov_SocketMgr::cycle(double)
{
    if (connectList.count)
        connectPass();
    if (listenList.count)
        listenPass();
    cyclePass();
}

int Ov_SocketMgr::deactivate(int code)
{
    notify(kNotifyStop, nullptr);
    cycleList.clear(0);
    eventList.clear(0);
    connectList.clear(0);
    listenList.clear(0);
    return code;
}

void Ov_SocketMgr::closeAll()
{
    forEachElement(sockets, [](Ov_Socket* s) { s->close(s->name()); });
    if (countActive() > 0)
        BsdSocket::cleanup();
}

void Ov_SocketMgr::openAll()
{
    forEachElement(sockets, [](Ov_Socket* s) {
        if (!s->disabled && !s->connected)
            s->open();
    });
}

void Ov_SocketMgr::removeFromLists(Ov_Base* object)
{
    eventList.remove(object, 0);
    cycleList.remove(object, 0);
    connectList.remove(object, 0);
    listenList.remove(object, 0);
}

void Ov_SocketMgr::entityRemoved(Ov_Entity* entity)
{
    forEachElement(sockets, [&](Ov_Socket* s) { s->entityRemoved(entity); });
}

void Ov_SocketMgr::focusEntity(Ov_Entity* entity)
{
    Ov_Value v;
    v.set(kValueObject, entity);
    forEachElement(sockets, [&](Ov_Socket* s) { s->notify(121, &v); });
}

void Ov_SocketMgr::unfocusEntity(Ov_Entity*)
{
    Ov_Value v;
    v.set(kValueObject, this);
    forEachElement(sockets, [&](Ov_Socket* s) { s->notify(141, &v); });
}

void Ov_SocketMgr::setScenario(Ov_Scenario* scenario)
{
    forEachElement(sockets, [&](Ov_Socket* s) { s->scenario = scenario; });
}

void Ov_SocketMgr::sendOnEvent(Ov_Event* event, const char* name)
{
    for (int i = 0; i < eventList.count; ++i) {
        auto* s = static_cast<Ov_Socket*>(eventList.items[i]);
        if (!s->disabled && s->definition() && strMatchList(s->definition()->sendEvents, name, ','))
            s->sendNow(event);
    }
}

void Ov_SocketMgr::raiseEvent(const char* names, int kind, const void* value, int targetKind)
{
    const Ov_Target target{targetKind, nullptr};
    forEachElement(sockets, [&](Ov_Socket* s) { s->raiseEventList(names, kind, value, &target, s->definition()); });
}

Ov_Socket* Ov_SocketMgr::findByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < sockets.count; ++i)
        if (std::strcmp(sockets.items[i]->name(), name) == 0)
            return sockets.items[i];
    return nullptr;
}

Ov_Socket* Ov_SocketMgr::findById(int id) const { return findElementById(sockets, id); }

void Ov_SocketMgr::dump(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fputs("    *** Socket Manager Lists ***\n", file);
    printList(file, connectList, "Connect List (%d)\n", "No Connect List\n");
    printList(file, listenList, "Listen List (%d)\n", "No Listen List\n");
    printList(file, eventList, "Event Wait List (%d)\n", "No Event List\n");
    printList(file, cycleList, "Cycle Wait List (%d)\n", "No Cycle List\n");
    std::fputs("    *****************************\n", file);
}

void Ov_SocketMgr::save(SnapshotStream& s)
{
    forEachElement(sockets, [&](Ov_Socket* k) { k->save(s); });
}

void Ov_SocketMgr::load(SnapshotStream& s)
{
    forEachElement(sockets, [&](Ov_Socket* k) { k->load(s); });
}

void Ov_SocketMgr::relink()
{
    forEachElement(sockets, [](Ov_Socket* k) { k->relink(); });
}
