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
    DisTester tester(connection, std::cout, networkClock);
    const DisTester::Sleep sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    for (;;)
        tester.pass(networkClock, sleep);
}
