#pragma once
// The UDP counters of the calling process's network namespace, as the system keeps
// them: datagrams its sockets read, datagrams dropped on arrival because a socket's
// receive buffer was full, and datagrams not delivered for any error (those among them).

struct UdpCounters {
    bool ok = false;  // false when the system's counters could not be read
    long long datagramsIn = 0;
    long long receiveBufferErrors = 0;
    long long receiveErrors = 0;
};

UdpCounters readUdpCounters();
