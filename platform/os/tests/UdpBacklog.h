#pragma once
// What a program that a test started has not read yet of a UDP port, and a stop that
// waits for it: a program whose frames take seconds on a loaded machine lets its socket
// fill, and a sender's last datagrams (the removals it sends when it is interrupted) find
// no room there.

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "os/tests/TestProgram.h"

namespace proctest {

// The bytes waiting in the receive queues of the program's UDP sockets bound to `port`,
// as the table of the network namespace it shares with the test shows them; -1 when it
// has no such socket.
inline long udpBacklog(pid_t pid, int port)
{
    std::set<std::string> inodes;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (target.rfind("socket:[", 0) == 0 && target.size() > 9)
            inodes.insert(target.substr(8, target.size() - 9));
    }
    std::ifstream table("/proc/" + std::to_string(pid) + "/net/udp");
    std::string line;
    std::getline(table, line);  // the heading
    long queued = -1;
    while (std::getline(table, line)) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
            continue;
        const std::size_t colon = local.find(':'), split = queues.find(':');
        if (colon == std::string::npos || split == std::string::npos ||
            std::stoi(local.substr(colon + 1), nullptr, 16) != port || !inodes.count(inode))
            continue;
        queued = std::max(queued, 0L) + std::stol(queues.substr(split + 1), nullptr, 16);
    }
    return queued;
}

// Ends `sender` with `signal` once `reader` has read everything waiting on its UDP `port`:
// the sender is held meanwhile, so that what it sends on the signal finds an empty queue.
// The sender's end status as finish() gives it; `why` says what was still waiting when
// the reader did not catch up within the hang bound (the sender is stopped all the same).
inline int stopOnceRead(TestProgram& sender, const TestProgram& reader, int port, int signal, std::string& why)
{
    why.clear();
    if (!sender.hold())
        return sender.finish();
    if (!pollUntil([&] { return udpBacklog(reader.pid(), port) == 0; }))
        why = "port " + std::to_string(port) + " still held " + std::to_string(udpBacklog(reader.pid(), port)) +
              " bytes at the bound";
    return sender.stopHeld(signal);
}

}  // namespace proctest
