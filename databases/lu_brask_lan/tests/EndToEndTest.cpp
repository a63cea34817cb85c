// "Basic" as a user runs it: the runtime and the freeglut image generator in a network
// namespace and on an X server of the test's own. The test stands between them on the
// LAN ports, keeps every datagram and passes it on, and reads the run back: the
// datagrams through an independent python decoder, the ground under the vehicle through
// GDAL, each entity on screen from a frame read back with the camera following it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/tests/TestDisplay.h"
#include "net/BsdSocket.h"
#include "net/NetNamespace.h"
#include "RuntimeRun.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "shared/LanMessages.h"
#include "shared/ViewerDatabase.h"
#include "terrain/ElevLayer.h"

namespace {

using orvtest::TempDir;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kLoopback[4] = {127, 0, 0, 1};
// The runtime sends where the committed viewer database listens; the image generator
// of the test listens one hundred ports higher, where the test passes it all on.
constexpr std::uint16_t kDataPort = 2000, kCommandPort = 2001, kIgOffset = 100;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kJet = 12, kTruck = 26;
constexpr float kHat = 1.5f;  // the vehicles' height above the ground

// Receives on the runtime's two ports, keeps the data port's datagrams in order and
// forwards both to the image generator's ports.
class Relay {
public:
    bool open()
    {
        return in[0].create(BsdSocket::Kind::Datagram) && in[0].bind(kLoopback, kDataPort) &&
               in[1].create(BsdSocket::Kind::Datagram) && in[1].bind(kLoopback, kCommandPort) &&
               out.create(BsdSocket::Kind::Datagram);
    }
    void start()
    {
        worker = std::thread([this] {
            while (!done)
                for (int i = 0; i < 2; ++i)
                    if (in[i].waitReady(false, 10))
                        pass(i);
        });
    }
    // After the runtime's end: what is still queued, then the thread ends.
    void finish()
    {
        done = true;
        if (worker.joinable())
            worker.join();
        for (int i = 0; i < 2; ++i)
            while (in[i].waitReady(false, 0))
                pass(i);
    }
    ~Relay() { finish(); }
    std::vector<Bytes> data()
    {
        std::lock_guard<std::mutex> hold(lock);
        return kept;
    }

private:
    void pass(int i)
    {
        std::uint8_t b[256];
        const long n = in[i].receive(b, sizeof b);
        if (n <= 0)
            return;
        out.sendTo(kLoopback, static_cast<std::uint16_t>((i ? kCommandPort : kDataPort) + kIgOffset), b,
                   static_cast<std::size_t>(n));
        if (i == 0) {
            std::lock_guard<std::mutex> hold(lock);
            kept.emplace_back(b, b + n);
        }
    }
    BsdSocket in[2], out;
    std::thread worker;
    std::atomic<bool> done{false};
    std::mutex lock;
    std::vector<Bytes> kept;
};

// One datagram as the python decoder reads it.
struct Line {
    std::string kind;  // "entity", "state" or "unknown"
    int entity = -1, action = -1;
    std::string model;
    double time = 0, x = 0, y = 0, z = 0;
};

std::string shellOutput(const std::string& command)
{
    std::string out;
    FILE* p = popen(("unset LD_PRELOAD; " + command).c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

std::vector<Line> decode(const std::vector<Bytes>& grams)
{
    std::vector<Line> lines;
    // In batches: each datagram is one argument of the decoder.
    for (std::size_t from = 0; from < grams.size(); from += 400) {
        std::string command = "python3 '" LAN_DECODER "'";
        for (std::size_t i = from; i < grams.size() && i < from + 400; ++i) {
            command += ' ';
            for (std::uint8_t c : grams[i]) {
                char h[3];
                std::snprintf(h, sizeof h, "%02x", c);
                command += h;
            }
        }
        std::istringstream out(shellOutput(command));
        for (std::string text; std::getline(out, text);) {
            std::istringstream in(text);
            Line l;
            in >> l.kind;
            int length = 0, host = 0, smooth = 0, system = 0;
            if (l.kind == "entity") {
                std::string name;
                in >> length >> l.time >> l.entity >> host >> l.action >> smooth >> name >> l.model;
                l.model = l.model.substr(1, l.model.size() - 2);
            } else if (l.kind == "state") {
                double speed = 0;
                in >> length >> l.time >> l.entity >> system >> speed >> l.x >> l.y >> l.z;
            }
            lines.push_back(l);
        }
    }
    return lines;
}

// The runtime's elevation grid as an ASCII grid that GDAL reads: rows from the north,
// each post the cell of its lookup.
bool exportGrid(const std::string& elev, const std::string& asc)
{
    ElevLayer layer;
    if (layer.readElev(elev.c_str()) != 1)
        return false;
    const ElevGrid& g = *layer.grids.items[0];
    std::ofstream out(asc);
    out.precision(12);
    out << "ncols " << g.rows << "\nnrows " << g.columns << "\nxllcorner " << g.corners[0].x << "\nyllcorner "
        << g.corners[0].y << "\ncellsize " << (g.corners[1].x - g.corners[0].x) / (g.rows - 1) << "\n";
    for (int j = g.columns - 1; j >= 0; --j) {
        for (int i = 0; i < g.rows; ++i)
            out << (i ? " " : "") << g.cells.table[i][j].height;
        out << "\n";
    }
    return static_cast<bool>(out);
}

std::vector<double> gdalHeights(const std::string& asc, const std::vector<std::pair<double, double>>& at,
                                const std::string& folder)
{
    std::ofstream points(folder + "/points.txt");
    points.precision(12);
    for (const auto& [x, y] : at)
        points << x << " " << y << "\n";
    points.close();
    std::istringstream values(
        shellOutput("gdallocationinfo -valonly -geoloc '" + asc + "' < '" + folder + "/points.txt'"));
    std::vector<double> heights;
    for (double v; values >> v;)
        heights.push_back(v);
    return heights;
}

// The screen as 8-bit RGB rows from the top.
std::vector<std::uint8_t> grabScreen(const std::string& display, const std::string& png)
{
    if (!xtest::xtoolError({"import", "-window", "root", png}, display).empty())
        return {};
    const std::string raw = png + ".rgb";
    if (!xtest::xtoolError({"convert", png, "-depth", "8", "rgb:" + raw}, display).empty())
        return {};
    const std::string bytes = orvtest::readFile(raw);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Pixels of the models' paint (the tank's greens) in the box of half-side r around
// (cx, cy); the ground is never green.
int paintedPixels(const std::vector<std::uint8_t>& screen, int cx, int cy, int r)
{
    int n = 0;
    for (int y = std::max(0, cy - r); y < std::min(kScreenHeight, cy + r); ++y)
        for (int x = std::max(0, cx - r); x < std::min(kScreenWidth, cx + r); ++x) {
            const std::uint8_t* p = &screen[3 * (static_cast<std::size_t>(y) * kScreenWidth + x)];
            n += p[1] > 20 && p[1] * 4 > p[0] * 5 && p[1] > p[2] * 3 / 2;
        }
    return n;
}

// A viewer home of the test's own: the build's, with the committed database listening
// on the relay's ports and its window on the whole screen.
struct IgHome {
    explicit IgHome(const TempDir& dir) : path(dir / "home")
    {
        namespace fs = std::filesystem;
        const fs::path home(LU_TEST_HOME);
        fs::create_directories(fs::path(path) / "Data" / "Db");
        for (const char* entry : {"fonts", "default.db"})
            fs::create_symlink(home / entry, fs::path(path) / entry);
        for (const auto& entry : fs::directory_iterator(home / "Data"))
            if (entry.path().filename() != "Db")
                fs::create_symlink(entry.path(), fs::path(path) / "Data" / entry.path().filename());
        luDatabase db;
        ok = db.loadFrom(LU_BRASK_LAN_SOURCE_DIR "/lu_brask_lan.lmb") == 1;
        db.lan.dataPort = kDataPort + kIgOffset;
        db.lan.commandPort = kCommandPort + kIgOffset;
        db.osg.x = db.osg.y = 0;
        db.osg.width = kScreenWidth;
        db.osg.height = kScreenHeight;
        ok = ok && db.saveAs((path + "/Data/Db/lu_brask_lan.lmb").c_str()) == 1;
    }
    std::string path;
    bool ok = false;
};

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(EndToEnd, BasicRunsBesideTheImageGeneratorOverTheBraskGround)
{
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    xtest::PrivateXServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.ok()) << x.failure();
    x.use();
    TempDir dir;
    IgHome home(dir);
    ASSERT_TRUE(home.ok);
    const std::string asc = dir / "ground.asc";
    ASSERT_TRUE(exportGrid(ORV_BINARY_DIR "/data/Elev/lu_brask_lan.elev", asc));
    Relay relay;
    ASSERT_TRUE(relay.open());
    relay.start();

    proctest::Options igOptions;
    igOptions.set = {{"LUMBRA_DIR", home.path}, {"OSG_FILE_PATH", home.path}, {"LD_PRELOAD", IG_PRELOAD}};
    proctest::TestProgram ig(IG_PATH, {"-f", "lu_brask_lan"}, igOptions);
    ASSERT_TRUE(ig.waitForOut("Running...\n")) << ig.report();
    ASSERT_TRUE(ig.waitForOut("] RTC")) << "a second of frames drawn\n" << ig.report();
    // The frames stay beside the test's output for a look.
    const std::filesystem::path frames = std::filesystem::path(ORV_BINARY_DIR) / "Testing" / "frames";
    std::filesystem::create_directories(frames);
    const std::string groundPng = (frames / "lu_brask_lan_ground.png").string();
    const auto ground = grabScreen(x.display(), groundPng);
    ASSERT_EQ(ground.size(), std::size_t(3) * kScreenWidth * kScreenHeight);

    proctest::KeyBlock keys{0x3e800000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    const proctest::Options options = brasktest::runtimeOptions(keys, dir.str());
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "Basic"}, options);

    // Each entity's model where the camera that follows it puts it, the screen's centre;
    // the ground alone showed no paint anywhere.
    ASSERT_TRUE(ig.waitForOut("Create New entity: jet from model tank\n")) << ig.report() << runtime.report();
    ASSERT_TRUE(ig.waitForOut("Create New entity: truck from model tank\n")) << ig.report();
    EXPECT_EQ(paintedPixels(ground, kScreenWidth / 2, kScreenHeight / 2, kScreenWidth), 0) << groundPng;
    BsdSocket camera;
    ASSERT_TRUE(camera.create(BsdSocket::Kind::Datagram));
    for (int id : {kJet, kTruck}) {
        SCOPED_TRACE(id);
        Bytes focus(LanCommandMsg::kSize);
        LanCommandMsgWriter c(focus);
        c.setCommand(LanCommandMsg::Cmd_Focus);
        c.setEntity(static_cast<std::uint16_t>(id));
        camera.sendTo(kLoopback, kCommandPort + kIgOffset, focus.data(), focus.size());
        // Two rate lines: a whole second of frames drawn from the new place.
        const int rates = count(ig.out(), "] RTC");
        ASSERT_TRUE(ig.waitUntil([&] { return count(ig.out(), "] RTC") > rates + 1; }, "rate lines")) << ig.report();
        // A loaded machine draws a few frames a second and the camera glides to its new
        // place over frames: look again at each new frame until the model is there.
        const std::string png = (frames / ("lu_brask_lan_entity_" + std::to_string(id) + ".png")).string();
        int painted = 0;
        ig.waitUntil(
            [&] {
                const auto frame = grabScreen(x.display(), png);
                painted =
                    frame.size() == ground.size() ? paintedPixels(frame, kScreenWidth / 2, kScreenHeight / 2, 80) : 0;
                return painted >= 50;
            },
            "the model at the centre");
        EXPECT_GE(painted, 50) << "no model at the centre of " << png;
    }

    // The aircraft levels off and holds its altitude; the vehicle has gone round.
    const WCoord loop[] = {{0, 250, 0, 0}, {250, 250, 0, 0}, {250, 0, 0, 0}, {0, 0, 0, 0}};
    std::size_t next = 0;  // the follower's next point
    double settledSince = -1;
    std::size_t seen = 0;
    std::vector<Bytes> grams;
    auto enough = [&] {
        grams = relay.data();
        for (; seen < grams.size(); ++seen) {
            const std::span<const std::uint8_t> bytes(grams[seen].data(), grams[seen].size());
            if (LanMsgHeader(bytes).kind() != kLanStateKind)
                continue;
            const LanStateMsg m(bytes);
            if (m.entity() == kTruck && next < 4 && std::hypot(m.x() - loop[next].x, m.y() - loop[next].y) < 15)
                ++next;
            if (m.entity() == kJet)
                settledSince = std::fabs(m.z() - 2000) < 1 ? (settledSince < 0 ? m.time() : settledSince) : -1;
            if (m.entity() == kJet && settledSince >= 0 && m.time() - settledSince > 10 && next == 4)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(ig.waitUntil(enough, "the aircraft at 2000 m and the vehicle round its loop"))
        << "next point " << next << "\n"
        << ig.report();

    ASSERT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    relay.finish();
    ig.stop();

    const std::vector<Line> lines = decode(relay.data());
    ASSERT_EQ(lines.size(), relay.data().size());
    std::map<int, std::vector<const Line*>> byEntity;
    for (const Line& l : lines) {
        ASSERT_NE(l.kind, "unknown");
        byEntity[l.entity].push_back(&l);
    }
    ASSERT_EQ(byEntity.size(), 2u);
    for (const auto& [id, list] : byEntity) {
        SCOPED_TRACE(id);
        ASSERT_GE(list.size(), 3u);
        EXPECT_EQ(list.front()->kind, "entity");
        EXPECT_EQ(list.front()->action, 1);
        EXPECT_EQ(list.front()->model, "tank");
        EXPECT_EQ(list[1]->kind, "state");
        // One removal, and nothing after it.
        EXPECT_EQ(list.back()->kind, "entity");
        EXPECT_EQ(list.back()->action, 99);
        int removals = 0;
        for (const Line* l : list)
            removals += l->kind == "entity" && l->action == 99;
        EXPECT_EQ(removals, 1);
    }

    // The vehicle's height after each re-clamp that changed it: the grid under the point
    // where it was clamped, which lies between the two states around the change.
    std::vector<std::pair<double, double>> at;
    std::vector<double> clamped;
    const std::vector<const Line*>& truck = byEntity[kTruck];
    for (std::size_t i = 2; i < truck.size(); ++i)
        if (truck[i]->kind == "state" && truck[i - 1]->kind == "state" && truck[i]->z != truck[i - 1]->z) {
            at.emplace_back(truck[i - 1]->x, truck[i - 1]->y);
            at.emplace_back(truck[i]->x, truck[i]->y);
            clamped.push_back(truck[i]->z);
        }
    ASSERT_GE(clamped.size(), 5u) << "the ground under the loop is not flat";
    const std::vector<double> heights = gdalHeights(asc, at, dir.str());
    ASSERT_EQ(heights.size(), at.size());
    for (std::size_t k = 0; k < clamped.size(); ++k) {
        const float before = static_cast<float>(heights[2 * k]) + kHat,
                    after = static_cast<float>(heights[2 * k + 1]) + kHat;
        EXPECT_TRUE(static_cast<float>(clamped[k]) == before || static_cast<float>(clamped[k]) == after)
            << "z " << clamped[k] << " at " << at[2 * k + 1].first << "," << at[2 * k + 1].second << ": ground "
            << heights[2 * k] << " / " << heights[2 * k + 1];
    }

    double highest = 0, lastJetTime = 0;
    for (const Line* l : byEntity[kJet])
        if (l->kind == "state") {
            highest = std::max(highest, l->z);
            lastJetTime = l->time;
        }
    EXPECT_GT(highest, 1800);
    for (const Line* l : byEntity[kJet]) {
        if (l->kind == "state" && l->time > lastJetTime - 10) {
            EXPECT_NEAR(l->z, 2000, 1) << "at " << l->time;
        }
    }

    // The follower passed the loop's points in their order.
    std::size_t passed = 0;
    for (const Line* l : truck)
        if (l->kind == "state" && passed < 4 && std::hypot(l->x - loop[passed].x, l->y - loop[passed].y) < 15)
            ++passed;
    EXPECT_EQ(passed, 4u);
}
