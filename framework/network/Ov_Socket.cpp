#include "network/Ov_Socket.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringSearch.h"
#include "network/NetKinds.h"
#include "network/Ov_Network.h"
#include "network/SocketRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

constexpr int kSocketObjectValue = 9;
constexpr int kSocketTraceKind = 8;
constexpr int kRetryCycles = 30;

char* trimmed(char* text)
{
    while (*text == ' ')
        ++text;
    char* end = text + std::strlen(text);
    while (end > text && end[-1] == ' ')
        *--end = '\0';
    return text;
}

}  // namespace

Ov_Socket::Ov_Socket(int classId, Ov_Network* network) : Ov_Base(classId, kObjectType)
{
    setNetwork(network);
    Ov_Timer::owner = this;
}

void Ov_Socket::setNetwork(Ov_Network* network)
{
    net = network;
    Ov_Base::network = network;
}

const char* Ov_Socket::name() { return definition_ && definition_->name ? definition_->name : ""; }

Root* Ov_Socket::getDef() { return definition_; }

void Ov_Socket::configure(SocketRep* def)
{
    definition_ = def;
    port = def->port;
    transport = def->transport;
    role = def->role;
    castMode = def->castMode;
    errorReports = def->errorReports;
    monitor = def->monitor;
    std::snprintf(address, sizeof address, "%s", def->address);
    if (def->hasConfigFile())
        readConfigFile(def->configFile);
}

void Ov_Socket::readConfigFile(const char* path)
{
    const std::string given = pathWithSlashes(path);
    FILE* file = std::fopen(given.c_str(), "r");
    if (!file) {
        const std::string beside = std::string(getModuleDir()) + pathFileName(given.c_str());
        file = std::fopen(beside.c_str(), "r");
    }
    if (!file) {
        report(("Cannot open config file: " + std::string(path)).c_str());
        return;
    }
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        char* text = trimmed(line);
        if (*text == '#' || *text == '\0')
            continue;
        char* fields[3] = {};
        int count = 0;
        for (char* f = std::strtok(text, ",\t"); f && count < 3; f = std::strtok(nullptr, ",\t"))
            fields[count++] = trimmed(f);
        if (count < 2) {
            report("Config file format error:\n ip, port, {Unicast|Multicast|Broadcast}");
            continue;
        }
        std::snprintf(address, sizeof address, "%s", fields[0]);
        port = static_cast<int16_t>(std::atoi(fields[1]));
        castMode = count < 3 ? 0 : strEqual(fields[2], "Multicast") ? 1 : strEqual(fields[2], "Broadcast") ? 2 : 0;
    }
    std::fclose(file);
}

int Ov_Socket::open()
{
    if (connected)
        return 1;
    if (monitor)
        trace(-99);
    if (retryCountdown != 0) {
        --retryCountdown;
        return 0;
    }
    retryCountdown = kRetryCycles;
    Ov_BaseSocket::open();
    connect(name());
    if (!connected)
        return 0;
    if (monitor)
        trace(99);
    return 1;
}

int Ov_Socket::sent(int ok)
{
    if (ok && monitor)
        trace(3);
    return ok;
}

int Ov_Socket::send(const void* data, int length) { return sent(Ov_BaseSocket::send(data, length)); }

int Ov_Socket::sendMessage(const void* data, int length) { return sent(Ov_BaseSocket::sendMessage(data, length)); }

int Ov_Socket::receive()
{
    if (definition_ && !definition_->framed) {
        if (customReceive() > 0 && monitor)
            trace(3);
        return 1;
    }
    int result = 1;
    return readMessage(&result) == Read::Handled ? result : 1;
}

void Ov_Socket::resetState()
{
    if (firstRun) {
        if (definition_ && definition_->entityName[0]) {
            ControllerLink* c = runContext().controller;
            if (c && c->currentScenario)
                entity = c->currentScenario->findEntity(definition_->entityName);
        }
        if (monitor)
            trace(1);
        firstRun = 0;
    }
    enter(currentEvent);
}

void Ov_Socket::activate(Ov_Event* event, Ov_Base*)
{
    if (!definition_ || definition_->disabled)
        return;
    disabled = 0;
    setCurrentEvent(event);
    resetState();
    if (net)
        net->addToStartList(this);
}

int Ov_Socket::deactivate(int code)
{
    if (monitor)
        trace(-1);
    if (net)
        net->removeFromLists(this);
    releaseEvent();
    retryCountdown = 0;
    return code;
}

void Ov_Socket::trace(int mode)
{
    const RunContext& rc = runContext();
    const int always = mode == 99 || mode == -99;
    if (!rc.monitor || (!always && !netMonitorShows(kView)))
        return;
    const int second = static_cast<int>(rc.simTime);
    if (mode == 3) {
        if (lastSecond_ == second)
            return;
        lastSecond_ = second;
    }
    MonitorTrace r;
    r.time = second;
    r.objectType = kSocketObjectValue;
    r.kind = kSocketTraceKind;
    r.object = name();
    r.value = mode;
    rc.monitor->push(r);
}

int Ov_Socket::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_Timer::save(s);
    Ov_CycleRate::save(s);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Socket::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    Ov_Timer::load(s);
    Ov_CycleRate::load(s);
    notify(kNotifyLoaded, nullptr);
}
