// Tiles fetched from a tile server in the test's own network namespace into the cache
// below the installation folder, and the answers that must never become cache files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TerrainTestSupport.h"
#include "TileTestSupport.h"
#include "net/tests/NamespaceFixture.h"
#include "terrain/TileTree.h"

using namespace tiletest;

namespace {

// Runs the tile tree against a small local server and checks the request sent, the file left in
// the cache and the node filled in. A lookup goes from quad key and style to a cache path; if the
// file is missing, one request is made, and its body is stored only when the answer passes
// TileHttp's checks. The plain tests at the end feed those checks with answers and addresses as
// text, with no server. Host, timeouts and access token are shared by the process, so each
// download test sets the host before its first fetch.
class TileDownload : public InPrivateNetwork {
protected:
    InstallDir install;
    TileLayer layer;
    // Built from the layer, so it has to be declared after it.
    TileTree tree{layer};
};

// Makes the picture to compare a fetched tile with, through the peer script, and returns its path.
// The colour goes by the key's last digit, which must be '0' to '3' as it indexes the table: key
// 0231 ends in 1 and gives green. The colour stays unquoted so that the script gets three
// arguments.
std::string expectedTile(const orvtest::TempDir& dir, char lastDigit)
{
    static const char* colours[] = {"255 0 0", "0 255 0", "0 0 255", "255 255 0"};
    const std::string path = dir / (std::string("expected") + lastDigit + ".png");
    terraintest::peer(std::string(ORV_PYTHON) + " " + peerScript() + " --png '" + path + "' " +
                      colours[lastDigit - '0']);
    return path;
}

}  // namespace

TEST_F(TileDownload, OneRequestPerTileAndTheBodyInTheCache)
{
    TileServer server({"png"});
    ASSERT_TRUE(server.ready()) << server.program.report();
    struct Case {
        const char* host;
        int style;
        const char* token;  // null: the default
        const char* key;
        const char* request;
        // The folder letter, which also starts the tile's name in the request. The token with a
        // line break in it must arrive percent-encoded, or it would end the request line and add a
        // header of its own.
        const char* letter;
    } cases[] = {
        {"127.0.0.1", 0, nullptr, "0231",
         "GET /tiles/a0231.jpeg?g=854&token=8305916 HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", "a"},
        {"localhost", 3, nullptr, "1203",
         "GET /tiles/r1203.jpeg?g=854&shading=hill&token=8305916 HTTP/1.0\r\nHost: localhost\r\n\r\n", "r"},
        {"localhost", 1, "a b\r\nHost: x", "30",
         "GET /tiles/h30.jpeg?g=854&token=a%20b%0D%0AHost%3A%20x HTTP/1.0\r\nHost: localhost\r\n\r\n", "h"},
    };
    int n = 0;
    for (const Case& c : cases) {
        TileHttp::settings().host = c.host;
        layer.style = c.style;
        TileLayer::setAccessToken(c.token ? c.token : TileLayer::kDefaultAccessToken);
        // A quad key has one digit per level, so its length is the level: 0231 is level 4.
        const int level = static_cast<int>(std::string(c.key).size());
        const std::string path = tree.getTilePath(c.key, level);
        const std::string folder = install.path + "/Data/Map/Servers/Bing/" + c.letter;
        EXPECT_EQ(path, folder + "/" + std::to_string(level) + "/" + c.key + ".png") << c.key;
        // Requests are numbered across all cases, so a second request for one tile would shift the
        // next case's text and fail it.
        EXPECT_EQ(server.request(n++), c.request) << c.key;
        // The cmp command exits non-zero on any difference, which makes peer fail the test.
        terraintest::peer("cmp '" + expectedTile(install.dir, c.key[level - 1]) + "' '" + path + "'");
        // One fetch makes the folders of all 23 levels for its letter, not just the one it stores
        // into.
        for (int l = 1; l <= 23; ++l)
            EXPECT_TRUE(std::filesystem::is_directory(folder + "/" + std::to_string(l))) << c.letter << l;
    }
    // The token is set through a static call and outlasts this fixture, so the default goes back
    // for later tests.
    TileLayer::setAccessToken(TileLayer::kDefaultAccessToken);
}

TEST_F(TileDownload, CachedTilesOpenNoConnectionAndStylesTwoAndThreeShareOne)
{
    TileServer server({"png"});
    ASSERT_TRUE(server.ready()) << server.program.report();
    TileHttp::settings().host = "127.0.0.1";
    // This tile is put in the cache without the server, so request 0 below has to belong to the
    // next key.
    const std::string cached = cacheTile(layer, "0123");
    EXPECT_EQ(tree.getTilePath("0123", 4), cached);
    layer.style = 2;
    const std::string fetched = tree.getTilePath("0122", 4);
    // Style 2 sends no shading parameter, while style 3 does. As both keep their tiles in one
    // folder, the tile fetched first serves both.
    EXPECT_NE(server.request(0).find("/tiles/r0122.jpeg?g=854&token="), std::string::npos);
    layer.style = 3;
    EXPECT_EQ(tree.getTilePath("0122", 4), fetched) << "the same folder \"r\"";
    // A last request marks the end of what the server was sent.
    layer.style = 0;
    tree.getTilePath("0121", 4);
    EXPECT_NE(server.request(1).find("/tiles/a0121.jpeg"), std::string::npos);
    EXPECT_EQ(server.connections(), 2) << server.program.out();
}

// Each case runs one answer, or none, through setupNode. A stored tile gives the node its own path
// and name; a failure leaves no file, sets noData and points the texture at the layer's floor. The
// sizes 1032 and 1034 enclose 1033, the one length that is refused.
TEST_F(TileDownload, WhatIsStoredAndWhatFailsLeavingTheFloor)
{
    struct Case {
        const char* name;
        const char* mode;  // of the server; null: none runs
        const char* host;
        int provider;
        bool stored;
    } cases[] = {
        {"a 1033-byte body", "size:1033", "127.0.0.1", 0, false},
        {"a 1032-byte body", "size:1032", "127.0.0.1", 0, true},
        {"a 1034-byte body", "size:1034", "localhost", 0, true},
        {"a not-found page", "404", "127.0.0.1", 0, false},
        {"a body short of its Content-Length", "short", "127.0.0.1", 0, false},
        {"no end of the header", "noheader", "127.0.0.1", 0, false},
        {"a silent server", "silent", "127.0.0.1", 0, false},
        {"no server", nullptr, "127.0.0.1", 0, false},
        {"an empty host", "png", "", 0, false},
        {"provider 1", "png", "127.0.0.1", 1, false},
    };
    // Short waits keep the silent server's case from holding up the test.
    TileHttp::settings().receiveTimeoutMs = 30;
    TileHttp::settings().connectTimeoutMs = 30;
    int k = 0;
    for (const Case& c : cases) {
        std::unique_ptr<TileServer> server;
        if (c.mode) {
            server = std::make_unique<TileServer>(std::vector<std::string>{c.mode});
            ASSERT_TRUE(server->ready()) << c.name << server->program.report();
        }
        TileHttp::settings().host = c.host;
        layer.provider = c.provider;
        // A new tile for each case, so nothing cached or remembered for one can answer for the
        // next.
        const std::string key = TileMath::tileToQuadKey(k++, 7, 5);
        TileNode node;
        tree.setupNode(node, tileCentre(key), 5);
        EXPECT_EQ(node.quadKey, key) << c.name;
        const auto files = filesBelow(install.path);
        if (c.stored) {
            EXPECT_EQ(node.noData, 0) << c.name;
            ASSERT_EQ(files.size(), 1u) << c.name;
            EXPECT_STREQ(node.texture.path, files[0].c_str()) << c.name;
            // Skips the five characters of "size:" to read the length, so a stored case needs a
            // mode of that form.
            EXPECT_EQ(std::filesystem::file_size(files[0]), std::stoul(c.mode + 5)) << c.name;
            EXPECT_STREQ(node.texture.name, ("x" + key).c_str());
            // The next case expects to find only its own file, or none.
            std::filesystem::remove(files[0]);
        } else {
            EXPECT_EQ(node.noData, 1) << c.name;
            EXPECT_TRUE(files.empty()) << c.name << ": " << (files.empty() ? "" : files[0]);
            EXPECT_STREQ(node.texture.path, layer.floorPath().c_str()) << c.name;
            EXPECT_STREQ(node.texture.name, "root") << c.name;
            EXPECT_EQ(tree.getTilePath(key, 5), "") << c.name;
        }
        // With an empty host or provider 1 a server is running, yet both lookups above must give
        // up before they connect.
        if (server && (!*c.host || c.provider)) {
            EXPECT_EQ(server->connections(), 0) << c.name;
        }
    }
}

TEST(TileAnswer, OnlyACompleteTileAnswerGivesABody)
{
    using namespace std::string_literals;
    // Texts with a NUL inside need the s suffix, since a plain literal would be cut off at the NUL
    // when it becomes a string.
    struct Case {
        const char* name;
        std::string answer;
        int result;
        std::string body;
    } cases[] = {
        {"plain", "HTTP/1.0 200 OK\r\n\r\nab\0cd"s, 1, "ab\0cd"s},
        {"HTTP/1.1 and a length", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", 1, "abc"},
        {"length in any case", "HTTP/1.0 200 OK\r\ncontent-LENGTH:  2 \r\n\r\nxy", 1, "xy"},
        {"the other header end", "HTTP/1.0 200\n\r\n\rzz", 1, "zz"},
        {"a NUL in the header", "HTTP/1.0 200 OK\r\nX: a\0b\r\n\r\nq"s, 1, "q"},
        {"empty body", "HTTP/1.0 200 OK\r\n\r\n", 1, ""},
        {"status 404", "HTTP/1.0 404 Not Found\r\n\r\nnope", 0, ""},
        {"status 2000", "HTTP/1.0 2000 OK\r\n\r\nx", 0, ""},
        {"HTTP/2", "HTTP/2 200 OK\r\n\r\nx", 0, ""},
        {"not HTTP", "ICY 200 OK\r\n\r\nx", 0, ""},
        {"short of its length", "HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nabc", 0, ""},
        {"unreadable length", "HTTP/1.0 200 OK\r\nContent-Length: 9x\r\n\r\nabc", 0, ""},
        {"huge length", "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nabc", 0, ""},
        {"no header end", "HTTP/1.0 200 OK\r\nabc", 0, ""},
        {"nothing", "", 0, ""},
        {"the missing-tile size", "HTTP/1.0 200 OK\r\n\r\n" + std::string(1033, 'm'), 0, ""},
    };
    for (const Case& c : cases) {
        std::string_view body;
        std::string why;
        // A Content-Length cuts off what follows it, "abcdef" with 3 giving "abc", and fails the
        // answer when fewer bytes came or the number can't be read. Without one, the body is all
        // that follows the header. A failed answer gives an empty body and a reason; a good one
        // leaves the reason empty.
        EXPECT_EQ(TileHttp::readAnswer(c.answer, body, why), c.result) << c.name;
        EXPECT_EQ(std::string(body), c.body) << c.name;
        EXPECT_EQ(why.empty(), c.result == 1) << c.name << ": " << why;
    }
    // The result is the index just after the first blank line, in either byte order: the b stands
    // at 5 in both texts, and the later separator in the first is ignored. An unfinished one gives
    // -1.
    EXPECT_EQ(TileHttp::headerEnd("a\r\n\r\nb\n\r\n\r"), 5);
    EXPECT_EQ(TileHttp::headerEnd("a\n\r\n\rb"), 5);
    EXPECT_EQ(TileHttp::headerEnd("a\r\n\r"), -1);
}

// The scheme may be absent, a port stays with the host, and a missing path becomes "/". The file
// part keeps its query and is empty when the path is just "/".
TEST(TileAnswer, UrlSplit)
{
    struct Case {
        const char* url;
        const char* host;
        const char* path;
        const char* file;
    } cases[] = {
        {"http://h.example/tiles/a1.jpeg?g=854", "h.example", "/tiles/a1.jpeg?g=854", "a1.jpeg?g=854"},
        {"https://h:8080/x", "h:8080", "/x", "x"},
        {"plainhost", "plainhost", "/", ""},
        {"http://", "", "/", ""},
    };
    for (const Case& c : cases) {
        std::string host, path, file;
        TileHttp::splitUrl(c.url, host, path, file);
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
        EXPECT_EQ(file, c.file) << c.url;
    }
}
