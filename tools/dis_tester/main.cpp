// dis_tester [port group]: sends test DIS traffic to a multicast group, one datagram
// every ten seconds, until it is stopped from outside.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "CommandLine.h"
#include "DisConnection.h"
#include "DisTester.h"

int main(int argc, char** argv)
{
    // Line-buffered, so a pipe sees each line as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const TesterEndpoint endpoint = parseCommandLine(argc, argv);
    DisConnection connection(std::cerr);
    connection.open(endpoint.port, endpoint.group);
    // The first pass reads the time the tester was made with, so the first datagram carries
    // the starting state however long the start took on a busy machine.
    const double start = networkClock();
    const DisTester::Clock startClock = [start] { return start; };
    DisTester tester(connection, std::cout, startClock);
    const DisTester::Sleep sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    tester.pass(startClock, sleep);
    for (;;)
        tester.pass(networkClock, sleep);
}
