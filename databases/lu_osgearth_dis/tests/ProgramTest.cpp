// The built program as a user runs it: its runtime file rewritten by the writer, the
// image generator's database, and a run of "test_dis" beside the globe image generator
// and a capture of the DIS group, all in a network namespace and on an X server of the
// test's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dis_tester/tests/Peers.h"
#include "desktop/tests/TestDisplay.h"
#include "freeglut/tests/FirstLook.h"
#include "net/NetNamespace.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/PacketCapture.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "shared/ViewerDatabase.h"

namespace {

using orvtest::TempDir;

// Runs the writer into an empty directory of its own, so the source tree is left alone, and
// compares its output with the committed file byte for byte.
TEST(Program, TheWriterWritesTheCommittedRuntimeFile)
{
    TempDir dir;
    proctest::TestProgram writer(DBWRITER_PATH, {dir.str()});
    ASSERT_EQ(writer.finish(), 0) << writer.report();
    const std::string committed = orvtest::readFile(std::string(LU_OSGEARTH_DIS_SOURCE_DIR) + "/lu_osgearth_dis.rt");
    // Without this, an empty committed file would pass against an empty output.
    ASSERT_FALSE(committed.empty());
    // The comparison is made inside EXPECT_TRUE so that a difference prints the advice below and
    // not the contents of both files.
    EXPECT_TRUE(orvtest::readFile(dir / "lu_osgearth_dis.rt") == committed)
        << "run lu_osgearth_dis_dbwriter " << LU_OSGEARTH_DIS_SOURCE_DIR << " and commit the file";
}

TEST(Program, TheImageGeneratorsDatabaseSavesBackAsItIs)
{
    const std::string source = std::string(LU_OSGEARTH_DIS_SOURCE_DIR) + "/lu_osgearth_dis.lmb";
    luDatabase db;
    ASSERT_TRUE(db.loadFrom(source.c_str()));
    EXPECT_EQ(db.dis.disabled, 0) << "DIS on";
    // The address and port have to agree with those the runtime reports opening in the run below,
    // or the image generator would hear nothing of it.
    EXPECT_STREQ(db.dis.ip, "239.1.2.3");
    EXPECT_EQ(db.dis.port, 62040);
    EXPECT_EQ(db.dis.coordType, 1) << "geocentric, as the runtime sends";
    TempDir dir;
    ASSERT_TRUE(db.save((dir / "again.lmb").c_str()));
    // Byte equality also covers the settings that are not checked one by one above.
    EXPECT_TRUE(orvtest::readFile(dir / "again.lmb") == orvtest::readFile(source));
}

// A PDU of the capture as the reference decoder reads it.
struct Seen {
    int type = 0;
    int site = 0, application = 0, entity = 0;
    // Filled for states alone; it stays 0 for the other PDU types.
    double x = 0;
};

// tshark prints one line of hex digits per packet. Each line is turned back into bytes and decoded
// by itself, and the PDUs of all packets are appended in capture order, which the checks on first
// and last PDU depend on.
std::vector<Seen> decodeCapture(const std::string& pcap)
{
    int status = 0;
    const std::string hex = peers::run("tshark -r '" + pcap + "' -T fields -e udp.payload 2>/dev/null", status);
    EXPECT_EQ(status, 0) << "tshark (package tshark) is needed";
    std::vector<Seen> out;
    size_t start = 0;
    while (start < hex.size()) {
        size_t end = hex.find('\n', start);
        if (end == std::string::npos)
            end = hex.size();
        std::vector<char> datagram;
        // Two digits make one byte: "0b06" gives 0x0b, then 0x06. The bound i + 1 < end leaves out
        // a single digit at the end of a line.
        for (size_t i = start; i + 1 < end; i += 2)
            datagram.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        // Moved on before the test for an empty datagram, so that the continue on a blank line
        // cannot loop on the same line for ever.
        start = end + 1;
        if (datagram.empty())
            continue;
        for (auto& pdu : peers::openDis(datagram)) {
            Seen s;
            s.type = std::stoi(pdu["pduType"]);
            // A Create names the entity as its receiver, a Remove as its originator.
            const std::string id = s.type == 1    ? "entityID."
                                   : s.type == 11 ? "receivingEntityID."
                                                  : "originatingEntityID.";
            // Looking up a key the decoder did not give yields an empty string, on which std::stoi
            // would throw. Such an id reads as 0, and the PDU then drops out at the site and
            // application filter of the run below.
            s.site = std::stoi(pdu[id + "site"].empty() ? "0" : pdu[id + "site"]);
            s.application = std::stoi(pdu[id + "application"].empty() ? "0" : pdu[id + "application"]);
            s.entity = std::stoi(pdu[id + "entity"].empty() ? "0" : pdu[id + "entity"]);
            if (s.type == 1)
                s.x = std::stod(pdu["entityLocation.x"]);
            out.push_back(s);
        }
    }
    return out;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The order matters: the capture and the image generator are up before the runtime starts, so they
// see its Creates, and both outlast it, so they see its Removes. The captured PDUs are judged only
// once all three have ended.
TEST(Program, RunsTestDisBesideTheGlobeImageGenerator)
{
    // Entered before any program is started, because child processes inherit the network namespace
    // of the thread that starts them.
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_EQ(nsError, "") << "no private network namespace";
    xtest::PrivateXServer x(2048, 1024);
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir dir;
    proctest::KeyBlock keys{0x3d000000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    // Hex without a 0x prefix, the form in which the keys are handed to the runtime; eight digits
    // and the terminator fit the buffer.
    auto hex = [](int v) {
        char t[16];
        std::snprintf(t, sizeof t, "%x", v);
        return std::string(t);
    };

    // The group's receiver, ready before anything is sent.
    const std::string pcap = dir / "group.pcap";
    proctest::PacketCapture capture(pcap, "udp port 62040");
    ASSERT_TRUE(capture.ready()) << capture.report();

    proctest::Options igOptions;
    // The scene library's leaks at exit are the image generator's own tests' business.
    igOptions.set = {{"LUMBRA_DIR", LU_VIEWER_HOME},
                     {"OSG_FILE_PATH", LU_VIEWER_HOME},
                     {"DISPLAY", x.display()},
                     {"ASAN_OPTIONS", "detect_leaks=0"}};
    igOptions.mergeErr = true;
    proctest::TestProgram ig(IG_PATH, {"-f", "lu_osgearth_dis"}, igOptions);
    ASSERT_TRUE(ig.waitForOut("Running...")) << ig.report();

    proctest::Options rtOptions;
    // Four consecutive keys from the block, one for each variable, so no two of them share a key.
    rtOptions.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                     {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                     {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                     {"OVS_IFC_SHMKEY", hex(keys.base() + 3)},
                     {"ORVIST_DIR", dir.str()},
                     {"ORVIST_RT_DIR", dir / "none"}};
    rtOptions.mergeErr = true;
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "test_dis"}, rtOptions);
    ASSERT_TRUE(runtime.waitForOut("Opening connection to DIS network (62040, 239.1.2.3)")) << runtime.report();
    EXPECT_NE(runtime.out().find("Having loaded environnement for: lu_osgearth_dis"), std::string::npos);
    EXPECT_NE(runtime.out().find("Running scenario: test_dis"), std::string::npos);

    for (const char* name : {"patrol1", "patrol2", "sentry"})
        EXPECT_TRUE(ig.waitUntil([&] { return ig.out().find(std::string(": ") + name) != std::string::npos; },
                                 std::string("for ") + name))
            << ig.report();
    // A space centres the view on the first entity; the frame shows its model.
    EXPECT_EQ(xtest::typeIntoVisible("space", x.display()), "");
    // The count is taken after the key press, and two more lines are awaited: the first may cover
    // time from before the press, the second follows a whole interval after it. With 5 lines now,
    // the wait ends at 7.
    const int lines = count(ig.out(), "RTC/IG: ");
    ASSERT_TRUE(ig.waitUntil([&] { return count(ig.out(), "RTC/IG: ") >= lines + 2; }, "for two rate lines"));
    firstlook::Frame frame;
    const std::string png = firstlook::framePath("centred");
    ASSERT_EQ(firstlook::capture(x.display(), png, 2048, 1024, frame), "");
    // The whole screen is searched, as the place where the model is drawn is not fixed here; the
    // threshold asks for more than 20 pixels of its colour.
    EXPECT_GT(firstlook::paintedPixels(frame, firstlook::tankGreen, 0, 0, 2048, 1024), 20) << "a model in " << png;

    // Exit code 0 on SIGINT means the runtime shut down in order instead of being killed by the
    // signal. It is stopped while the image generator still runs, which has yet to report the
    // removes.
    EXPECT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("---- STATS ----"), std::string::npos);
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos);
    EXPECT_TRUE(ig.waitUntil([&] { return count(ig.out(), "Remove entity: ") >= 3; }, "for three removes"))
        << ig.report();
    EXPECT_EQ(ig.finishAfter([&] { return xtest::typeIntoVisible("Escape", x.display()); }), 0) << ig.report();
    // The Removes are the runtime's last datagrams: the capture ends once it holds them.
    ASSERT_EQ(capture.finish(), "");

    // From (123, 88): per entity a Create, then states, the patrols' moving, and a Remove.
    std::map<int, std::vector<Seen>> byEntity;
    // Keeps the runtime's own PDUs, grouped by entity with the capture order preserved within each
    // group.
    for (const Seen& s : decodeCapture(pcap))
        if (s.site == 123 && s.application == 88)
            byEntity[s.entity].push_back(s);
    for (int id : {30, 40, 49}) {
        const auto& seen = byEntity[id];
        // An id that was never captured gives an empty list here, and front() and back() below
        // must not be called on one. Three is the least a full life takes: a Create, one state and
        // a Remove.
        ASSERT_GE(seen.size(), 3u) << id;
        EXPECT_EQ(seen.front().type, 11) << id;
        EXPECT_EQ(seen.back().type, 12) << id;
        int states = 0;
        double first = 0, last = 0;
        for (const Seen& s : seen)
            if (s.type == 1) {
                // The first state sets both values and later ones only the last: x of 10, 12 and
                // 15 leaves 10 and 15.
                if (states++ == 0)
                    first = s.x;
                last = s.x;
            }
        EXPECT_GT(states, 0) << id;
        // Entity 49 is exempt from moving. For the others x alone is compared, exactly, so a
        // patrol moving only in y or z, or ending on its starting x, would fail.
        if (id != 49) {
            EXPECT_NE(first, last) << "entity " << id << " moves";
        }
    }
}

}  // namespace
