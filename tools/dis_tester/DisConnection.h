#pragma once
// The tester's multicast socket. Failures are reported on the error stream and the
// program goes on: a connection that failed to open fails every send, visibly.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "DatagramSender.h"
#include "net/NlLibrary.h"

class DisConnection : public DatagramSender {
public:
    explicit DisConnection(std::ostream& errors) : errors_(errors) {}

    void open(std::uint16_t port, const std::string& group);
    void send(const char* bytes, std::size_t count) override;
    NLsocket handle() const { return handle_; }

private:
    void report(const char* what);
    std::ostream& errors_;
    NLsocket handle_ = 0;
};
