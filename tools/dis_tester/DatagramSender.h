#pragma once
// Where the tester's datagrams go: the multicast connection, or a test's recorder.

#include <cstddef>

class DatagramSender {
public:
    virtual ~DatagramSender() = default;
    virtual void send(const char* bytes, std::size_t count) = 0;
};
