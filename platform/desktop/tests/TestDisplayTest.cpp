// The tests' own X servers: two at once never share a number, and one started inside a
// private network namespace, where the others' abstract sockets cannot be seen, leaves the
// first its number and its socket file.

#include "desktop/tests/TestDisplay.h"
#include "net/NetNamespace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrivateXServer, ServersOfOneProcessAndOfANamespaceKeepTheirOwnNumbers)
{
    xtest::PrivateXServer outside(320, 240);
    ASSERT_TRUE(outside.ok()) << outside.failure();
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    xtest::PrivateXServer inside(400, 300);
    ASSERT_TRUE(inside.ok()) << inside.failure();
    EXPECT_NE(outside.display(), inside.display());
    // Each number still leads to its own server (told apart by the size of its screen).
    struct Row {
        const xtest::PrivateXServer& server;
        const char* dimensions;
    };
    for (const Row& r : {Row{outside, "dimensions:    320x240 pixels"}, Row{inside, "dimensions:    400x300 pixels"}}) {
        const xtest::ToolRun info = xtest::xtool({"xdpyinfo"}, r.server.display());
        EXPECT_EQ(info.status, 0) << r.server.display() << "\n" << info.out;
        EXPECT_NE(info.out.find(r.dimensions), std::string::npos) << r.server.display() << "\n" << info.out;
    }
}

}  // namespace
