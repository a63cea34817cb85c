#pragma once
// The runtime's outgoing event ring as the database records and the map features see it:
// one record per push (event name, target, payload, kind, value). The run-time controller's
// ring implements it; tests pass a recording one.
#include <cstddef>

class EventRing {
public:
    // 1 written or queued, 0 when the ring is detached or the record was dropped.
    virtual int push(const char* name, const char* target, const void* payload, std::size_t payloadSize, int kind,
                     int value) = 0;

protected:
    ~EventRing() = default;
};
