// A database made only through the editor's operations, saved, and run by the freeglut
// image generator against the DIS test sender, in a private network namespace under the
// test's X server: the sender's tank is created from the map and drawn.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "foundation/StringHelpers.h"
#include "net/NetNamespace.h"
#include "shared/ViewerDatabase.h"

namespace {

// Window place: away from the screen's corner.
constexpr int kWindowX = 600, kWindowY = 500;
// The sender's tank stands at the origin, which the image generator's camera centres.
const std::string kTankArea = "80x40+" + std::to_string(kWindowX + 280) + "+" + std::to_string(kWindowY + 215);

int shell(const std::string& command) { return std::system(("unset LD_PRELOAD; " + command).c_str()); }

std::string output(const std::string& command)
{
    std::string out;
    FILE* p = popen(("unset LD_PRELOAD; " + command).c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

// The tank's area of the screen, with the image generator's window raised over any other.
bool grabTankArea(const std::string& window, const std::string& png)
{
    shell("xdotool windowraise " + window);
    return shell("import -window root -crop " + kTankArea + " " + png) == 0;
}

// Pixels that differ between two grabs; -1 when they cannot be compared.
long differingPixels(const std::string& a, const std::string& b)
{
    const std::string count = output("compare -metric AE " + a + " " + b + " null: 2>&1");
    return count.empty() ? -1 : std::atol(count.c_str());
}

}  // namespace

TEST(BuiltDatabase, RunsInTheImageGeneratorAgainstTheSender)
{
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    // An X server of its own: no other test's window comes over the grabbed area.
    xtest::PrivateXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    x.use();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("editor_built_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    const std::string file = (dir / "built.lmb").string();
    {
        luDatabase db;
        db.reset();
        db.dis.disabled = 0;  // the link is off by default
        db.dis.setIp("239.1.2.3");
        db.dis.port = 62040;
        db.dis.coordType = 0;  // the sender's positions are flat metres about the origin
        luModel* tank = db.addModel("tank");
        ASSERT_NE(tank, nullptr);
        tank->file = strDup(LU_TEST_HOME "/Data/Models/tank.osgt");
        EntityType* entry = db.dis.newEntityType(1);
        entry->domain = 1;
        entry->country = 222;
        entry->category = 1;
        entry->subcategory = 2;
        entry->specific = 2;
        entry->model = tank;
        // The sender's two helicopters get a model too, so every entity it sends maps.
        luModel* helo = db.addModel("helo");
        helo->file = strDup(LU_TEST_HOME "/Data/Models/helo.osgt");
        EntityType* heloEntry = db.dis.newEntityType(1);
        heloEntry->domain = 2;
        heloEntry->country = 225;
        heloEntry->category = 20;
        heloEntry->subcategory = 2;
        heloEntry->specific = 10;
        heloEntry->model = helo;
        db.osg.x = kWindowX;
        db.osg.y = kWindowY;
        db.osg.width = 640;
        db.osg.height = 480;
        db.osg.fullScreen = 0;
        ASSERT_EQ(db.saveAs(file.c_str()), 1);
        ASSERT_STREQ(luDis::entityTypeLabel(entry), "1-1-222-1-2-2-0 : tank");
    }

    const auto ig = fgtest::startImageGenerator({"-f", file});
    ASSERT_TRUE(ig->waitForOut("Running...\n")) << ig->report();
    ASSERT_TRUE(ig->waitForErr("DIS Socket OK to 239.1.2.3:62040\n")) << ig->report();
    ASSERT_TRUE(ig->waitForOut("] RTC")) << "a second of frames drawn\n" << ig->report();
    std::string windows;
    const std::string window = xtest::waitForWindowAt("LUMBRA - Morvane", kWindowX, kWindowY, &windows);
    ASSERT_FALSE(window.empty()) << "the image generator's window at " << kWindowX << "," << kWindowY << "\n"
                                 << windows;
    const std::string before = (dir / "before.png").string();
    ASSERT_TRUE(grabTankArea(window, before));

    proctest::TestProgram tester(DIS_TESTER_PATH, {});
    ASSERT_TRUE(tester.started());
    EXPECT_TRUE(ig->waitForOut("Create New entity: 1-1-222-1-2-2-0 : tank\n")) << ig->report();

    // The tank shows within a few frames of its creation.
    const std::string after = (dir / "after.png").string();
    long changed = 0;
    bool grabbed = true;
    proctest::pollUntil([&] {
        grabbed = grabTankArea(window, after);
        changed = grabbed ? differingPixels(before, after) : 0;
        return !grabbed || changed >= 50;
    });
    ASSERT_TRUE(grabbed);
    EXPECT_GE(changed, 50) << "the tank's area of the window did not change";

    tester.stop();
    ig->stop();
    EXPECT_NE(ig->out().find("Loading database: " + file + "\n"), std::string::npos) << ig->out();
    EXPECT_EQ(ig->out().find("Cannot Map Entity"), std::string::npos) << ig->out();
    std::filesystem::remove_all(dir);
}
