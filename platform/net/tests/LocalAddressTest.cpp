#include "net/LocalAddress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string firstLine(const char* command)
{
    std::string out;
    FILE* p = ::popen(command, "r");
    if (!p)
        return out;
    char buf[512];
    if (std::fgets(buf, sizeof buf, p))
        out = buf;
    ::pclose(p);
    return out;
}

TEST(LocalAddress, MatchesTheResolversFirstAddressOfTheHostName)
{
    std::string line = firstLine("getent ahostsv4 \"$(hostname)\"");
    // A line of getent starts with the address, up to the first blank.
    std::string expected = line.empty() ? "127.0.0.1" : line.substr(0, line.find_first_of(" \t"));
    EXPECT_EQ(std::string(getLocalIp()), expected);
    EXPECT_EQ(getLocalIp(), getLocalIp()) << "one static buffer";
}

}  // namespace
