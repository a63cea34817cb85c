#pragma once
// The image generator's command port in a private network namespace: a non-blocking
// UDP listener on 127.0.0.1:2001, the database's network (NetT) holding a command
// socket that sends there, and the console output of an event raised on an entity.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/IgCommandSocket.h"
#include "net/BsdSocket.h"
#include "net/tests/NamespaceFixture.h"
#include "shared/LanMessages.h"
#include "network/SocketRep.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/RunContext.h"

template <class NetT, int kSocketClass>
class IgCommandListener : public InPrivateNetwork {
protected:
    static constexpr int kCommandPort = 2001;
    static constexpr double kSimTime = 12.5;
    using Datagram = std::vector<std::uint8_t>;

    void SetUp() override
    {
        InPrivateNetwork::SetUp();
        if (HasFatalFailure())
            return;
        resetRunContext();
        const std::uint8_t loopback[4] = {127, 0, 0, 1};
        ASSERT_TRUE(listener.create(BsdSocket::Kind::Datagram));
        ASSERT_TRUE(listener.bind(loopback, kCommandPort));
        listener.setBlocking(false);
        rep.transport = 1;
        rep.role = 0;
        rep.port = kCommandPort;
        rep.setAddress("127.0.0.1");
        socket.configure(&rep);
        ASSERT_EQ(socket.open(), 1);
        net.igCmd = &socket;
        runContext().network = &net;
        runContext().simTime = kSimTime;
    }
    void TearDown() override { runContext().network = nullptr; }
    // What reached the listener: loopback datagrams are queued by the time send returns.
    std::vector<Datagram> drain()
    {
        std::vector<Datagram> got;
        for (;;) {
            Datagram d(256);
            const long n = listener.receive(d.data(), d.size());
            if (n <= 0)
                break;
            d.resize(static_cast<std::size_t>(n));
            got.push_back(d);
        }
        return got;
    }
    // One focus command on the entity: kind 100, length 24, the simulation time, the
    // command and the entity's id, then twelve zero bytes.
    static void expectFocusCommand(const Datagram& d, int entity)
    {
        ASSERT_EQ(d.size(), 24u);
        const LanCommandMsg msg(d);
        EXPECT_EQ(msg.kind(), 100);
        EXPECT_EQ(msg.length(), 24);
        EXPECT_FLOAT_EQ(msg.time(), static_cast<float>(kSimTime));
        EXPECT_EQ(msg.command(), LanCommandMsg::Cmd_Focus);
        EXPECT_EQ(msg.entity(), entity);
        EXPECT_EQ(Datagram(d.begin() + 12, d.end()), Datagram(12, 0));
    }
    // The console output of one event on the entity.
    template <class E>
    std::string raise(E& entity, const char* name)
    {
        auto* e = new Ov_Event(name, 0, nullptr, nullptr);
        testing::internal::CaptureStdout();
        entity.onEntityEvent(e);
        e->release();
        return testing::internal::GetCapturedStdout();
    }

    BsdSocket listener;
    SocketRep rep{0, 0, "IG_Cmd"};
    NetT net;
    Skt_IG_Cmd socket{kSocketClass, nullptr};
};
