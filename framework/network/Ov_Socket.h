#pragma once
// A run-time socket (object type 54) built from a socket definition: it opens itself
// with retries, sends raw buffers and reads framed messages. The generated class of
// each definition supplies cycle, notify, onMessage, customReceive and sendNow.
#include <cstdint>

#include "network/Ov_BaseSocket.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class SocketRep;
class Ov_Network;

class Ov_Socket : public Ov_BaseSocket, public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    static constexpr int kObjectType = 54;
    // The monitor view of sockets; traces carry object value 9 and trace kind 8.
    static constexpr int kView = 1026;

    Ov_Socket(int classId, Ov_Network* network);
    explicit Ov_Socket(Ov_Network* network) : Ov_Socket(0, network) {}
    // Sets both network links.
    void setNetwork(Ov_Network* network);

    const char* name() override;
    SocketRep* definition() override { return definition_; }
    virtual void sendNow(Ov_Event*) {}
    virtual void entityRemoved(Ov_Entity*) {}
    void traced(int mode) override
    {
        if (monitor)
            trace(mode);
    }

    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    int step() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }

    void configure(SocketRep* def);
    // 1 open and connected, 0 not yet.
    int open();
    int send(const void* data, int length);
    int sendMessage(const void* data, int length);
    // One inbound message: the handler's result, or 1 when none was handed over.
    int receive();
    void resetState();
    // Reads the config file's lines; the last valid line wins.
    void readConfigFile(const char* path);

    int32_t retryCountdown = 0;
    Ov_Network* net = nullptr;  // not owned

private:
    // Traces a successful send.
    int sent(int ok);

    SocketRep* definition_ = nullptr;  // not owned
    int32_t lastSecond_ = -1;
};
