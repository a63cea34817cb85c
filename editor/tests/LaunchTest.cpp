// Run IG, Stop and the demos: the start script, the started image generator's window and
// its stop, and the demo scripts, on a home of the test's own.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QToolButton>

#include "GuiSupport.h"
#include "foundation/StringCopy.h"
#include "os/tests/TestProgram.h"

using namespace edtest;

namespace {

// Drives the Run IG and Stop buttons and the demo actions against a temporary home whose programs
// are mostly small shell stubs, so that exit codes and messages are known in advance. A test fills
// the home, makes the window, sets the core and executable name in the shared database, clicks,
// and then waits on the event loop until the window has noticed the child's end. One test runs the
// real program and looks for its window through xdotool. Child processes are checked by pid, both
// for having ended and for having been collected.
const char* const kPrograms[] = {"Runtime/OSG/lu_osgsim", "Runtime/OSG/lu_osgsim_freeglut",
                                 "Runtime/OSG/lu_osgsim_diguy", "Runtime/OsgEarth/lu_osgearth"};

// Each program of the home a script that ends at once with `code`.
void stubPrograms(const TestHome& home, int code)
{
    for (const char* program : kPrograms) {
        // The folder has to exist before the file is written, so the part before the last slash is
        // created first.
        const std::string path = home.dir + "/" + program;
        osMakeDirs(path.substr(0, path.rfind('/')).c_str());
        writeFile(path, "#!/bin/sh\nexit " + std::to_string(code) + "\n", true);
    }
}

void setExecutable(char*& field, const char* name)
{
    // The field owns heap memory: the old name is freed and replaced by a fresh copy, so the
    // database can free it later in the same way. A null field is fine for free.
    free(field);
    field = strDup(name);
}

std::string output(const std::string& command)
{
    std::string out;
    // LD_PRELOAD is dropped for the command, so a library preloaded into the test program does not
    // get into the tools it runs. Only standard output is captured; callers add 2>&1 when they
    // need the error text.
    FILE* p = popen(("unset LD_PRELOAD; " + command).c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

// The image generator's window at a place of the screen that only this test uses.
constexpr int kWindowX = 437, kWindowY = 293, kOtherX = 611;

// xdotool gives up on an X error, such as a window destroyed while it walks the tree, and then
// lists nothing: such a look is taken again rather than read as no window.
std::string windowAt(int x, int y)
{
    // The trailing blank ends the number: without it, a search for "437,293" would also match a
    // window at 437,2931.
    const std::string place = "Position: " + std::to_string(x) + "," + std::to_string(y) + " ";
    for (int look = 0; look < 20; ++look) {
        const std::string windows =
            output("xdotool search --onlyvisible --name 'LUMBRA - Morvane - FreeGlut Engine' 2>&1");
        if (windows.find("X Error") != std::string::npos)
            continue;
        // Remembers an X error on one window while the others are still checked, because the
        // wanted window may be further down the list.
        bool failed = false;
        for (size_t at = 0; at < windows.size();) {
            const size_t end = windows.find('\n', at);
            const std::string id = windows.substr(at, end - at);
            // A last line without a newline gives npos; the position then jumps to the end of the
            // text, which ends the loop.
            at = end == std::string::npos ? windows.size() : end + 1;
            const std::string geometry = output("xdotool getwindowgeometry " + id + " 2>&1");
            if (geometry.find(place) != std::string::npos)
                return id;
            failed = failed || geometry.find("X Error") != std::string::npos;
        }
        // A look without errors that found no match is a definite "no window"; after an error the
        // list is fetched again, up to twenty times.
        if (!failed)
            return {};
    }
    return {};
}

// Stops what Run IG started when a test ends early, so that nothing outlives it.
struct StopAtEnd {
    TMainApp& window;
    // Must be declared after the window it refers to, so that it is destroyed first and the window
    // still exists when Stop is called.
    ~StopAtEnd() { window.TB_StopClick(); }
};

// Signal 0 delivers nothing and only tests that the pid exists. A child that has ended but was not
// yet collected still counts as alive, so false here also means that it was collected.
bool alive(int pid) { return kill(pid, 0) == 0; }

// The home is a member, so LUMBRA_DIR is set before a test body makes its window and is restored
// after that window is gone.
class Launch : public ::testing::Test {
protected:
    void SetUp() override { resetDatabase(); }
    std::string script() const { return home.dir + "/start.sh"; }
    TestHome home;
};

TEST_F(Launch, StartScriptPerCore)
{
    stubPrograms(home, 0);
    TMainApp w;
    luDatabase& db = editorDatabase();
    setExecutable(db.osg.executable, "lu_osgsim");
    setExecutable(db.earth.executable, "lu_osgearth");
    // Ends inside an opened single quote, which each expected text closes after the program path.
    const std::string head = "#!/bin/sh\n#remove current\n#set new\n#launch it\nexec '" + home.dir;
    struct Case {
        int core, diguy;
        std::string text, exe;
    };
    const Case cases[] = {
        {0, 0, head + "/Runtime/OSG/lu_osgsim'", "lu_osgsim"},
        {1, 1, head + "/Runtime/OSG/lu_osgsim_diguy'", "lu_osgsim_diguy"},
        {1, 0, head + "/Runtime/OSG/lu_osgsim_freeglut'", "lu_osgsim_freeglut"},
        {2, 1, head + "/Runtime/OsgEarth/lu_osgearth'", "lu_osgearth"},
        {3, 0, head + "/Runtime/Unreal/'", ""},
    };
    const std::string dbBefore = readFile(home.db("Demo.lmb")), defaultBefore = readFile(home.defaultDb());
    for (const Case& c : cases) {
        db.core = static_cast<int16_t>(c.core);
        db.useDiGuy = static_cast<int16_t>(c.diguy);
        click(w.findChild<QToolButton*>("TB_Start"));
        EXPECT_EQ(readFile(script()), c.text) << c.core;
        // Core 3 has no program name: the script is still written, ending in the bare folder, but
        // nothing is started.
        if (c.exe.empty()) {
            EXPECT_FALSE(w.igRunning());
            EXPECT_EQ(lastMessage(w), "No image generator to start in " + home.dir + "/Runtime/Unreal");
            continue;
        }
        // Expected right after the click although the stub exits at once: the window takes note of
        // the end later, while waitUntil runs the event loop.
        EXPECT_TRUE(w.igRunning()) << c.core;
        EXPECT_TRUE(waitUntil([&] { return !w.igRunning(); })) << c.core;
        EXPECT_EQ(lastMessage(w), c.exe + " ended (0)");
    }
    // Starting saves nothing.
    EXPECT_EQ(readFile(home.db("Demo.lmb")), dbBefore);
    EXPECT_EQ(readFile(home.defaultDb()), defaultBefore);
}

TEST_F(Launch, ExecutableNamesStayInert)
{
    TMainApp w;
    luDatabase& db = editorDatabase();
    db.core = 0;
    // Names that a shell would split, expand or run if the script did not quote them. Two of them
    // would create "marker", in the home or in the current folder, and both places are checked.
    const char* const names[] = {"my ig", "it's", "a;touch marker", "$(touch marker)", "`touch marker`", "\"q\""};
    const std::string folder = home.dir + "/Runtime/OSG";
    osMakeDirs(folder.c_str());
    for (const char* name : names) {
        // A program of exactly that name, which tells that it ran.
        writeFile(folder + "/" + name, "#!/bin/sh\nexit 7\n", true);
        setExecutable(db.osg.executable, name);
        click(w.findChild<QToolButton*>("TB_Start"));
        ASSERT_TRUE(w.igRunning()) << name << ": " << lastMessage(w);
        EXPECT_TRUE(waitUntil([&] { return !w.igRunning(); })) << name;
        // Exit code 7 comes from the stub of exactly this name, so it proves that the right file
        // ran.
        EXPECT_EQ(lastMessage(w), std::string(name) + " ended (7)");
        EXPECT_FALSE(exists(home.dir + "/marker")) << name;
        EXPECT_FALSE(exists("marker")) << name;
    }
    // The script left by the last name of the loop: double quotes need no treatment inside single
    // quotes.
    EXPECT_NE(readFile(script()).find("/Runtime/OSG/\"q\"'"), std::string::npos);
    setExecutable(db.osg.executable, "it's");
    click(w.findChild<QToolButton*>("TB_Start"));
    // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote
    // added and the text opened again: it's becomes it'\''s.
    EXPECT_NE(readFile(script()).find("/Runtime/OSG/it'\\''s'"), std::string::npos);
    EXPECT_TRUE(waitUntil([&] { return !w.igRunning(); }));
}

TEST_F(Launch, RefusedChoicesStartNothing)
{
    stubPrograms(home, 0);
    TMainApp w;
    luDatabase& db = editorDatabase();
    struct Case {
        int core;
        const char* exe;
        std::string message;
    };
    const Case cases[] = {
        {0, "", "Invalid executable name: "},
        {1, "../lu_osgsim", "Invalid executable name: ../lu_osgsim"},
        {0, "lu\nosgsim", "Invalid executable name: lu\nosgsim"},
        {2, "lu\tosgearth", "Invalid executable name: lu\tosgearth"},
        {4, "lu_osgsim", "Invalid image generator core: 4"},
        {-1, "lu_osgsim", "Invalid image generator core: -1"},
        // Names of programs that the home does not hold: said before anything runs.
        {1, "lu_osgsim_freeglut",
         "Cannot find image generator: " + home.dir + "/Runtime/OSG/lu_osgsim_freeglut_freeglut"},
        {0, "lu_missing", "Cannot find image generator: " + home.dir + "/Runtime/OSG/lu_missing"},
        {2, "lu_missing", "Cannot find image generator: " + home.dir + "/Runtime/OsgEarth/lu_missing"},
    };
    // With this flag at 0, core 1 appends "_freeglut"; a name that already has the ending
    // therefore gets it twice and is not found.
    db.useDiGuy = 0;
    for (const Case& c : cases) {
        // Removes a script left by an earlier case, so that its absence afterwards says something
        // about this one.
        std::remove(script().c_str());
        db.core = static_cast<int16_t>(c.core);
        setExecutable(db.osg.executable, c.exe);
        // Which of the two names is read depends on the core, so both get the case's value.
        setExecutable(db.earth.executable, c.exe);
        click(w.findChild<QToolButton*>("TB_Start"));
        EXPECT_FALSE(w.igRunning()) << c.message;
        EXPECT_FALSE(exists(script())) << c.message;
        // Searches the whole text, because the message for "lu\nosgsim" spans two lines and
        // lastMessage would return just "osgsim".
        EXPECT_NE(messages(w).rfind(c.message), std::string::npos) << c.message;
    }
}

TEST_F(Launch, AnImageGeneratorThatEndsAtOnceIsReported)
{
    stubPrograms(home, 3);
    TMainApp w;
    editorDatabase().core = 1;
    editorDatabase().useDiGuy = 0;
    setExecutable(editorDatabase().osg.executable, "lu_osgsim");
    click(w.findChild<QToolButton*>("TB_Start"));
    ASSERT_TRUE(w.igRunning());
    // Taken while the program still counts as running, since the pid is needed after its end.
    const int pid = w.igPid();
    ASSERT_TRUE(waitUntil([&] { return !w.igRunning(); }));
    EXPECT_EQ(lastMessage(w), "lu_osgsim_freeglut ended (3)");
    // -1 means that there is no such child any more. A child still running would give 0, and one
    // ended but not collected would give its pid.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "collected";
    // Stop has nothing to stop now; Run IG starts again.
    const std::string before = messages(w);
    click(w.findChild<QToolButton*>("TB_Stop"));
    EXPECT_EQ(messages(w), before);
    click(w.findChild<QToolButton*>("TB_Start"));
    EXPECT_TRUE(w.igRunning());
    EXPECT_TRUE(waitUntil([&] { return !w.igRunning(); }));
}

TEST_F(Launch, RunIgShowsTheImageGeneratorAndStopEndsOnlyIt)
{
    // The home's programs are the built ones; its database opens a small window.
    const std::string osgDir = home.dir + "/Runtime/OSG";
    osMakeDirs(osgDir.c_str());
    // The link gives the real program the name that core 1 builds from "lu_osgsim".
    ASSERT_EQ(symlink(ORV_PROGRAM_PATH, (osgDir + "/lu_osgsim_freeglut").c_str()), 0);
    TMainApp w;
    EXPECT_EQ(lastMessage(w), "Loaded:  " + home.db("Demo.lmb"));
    luDatabase& db = editorDatabase();
    db.core = 1;
    db.useDiGuy = 0;
    setExecutable(db.osg.executable, "lu_osgsim");
    db.osg.fullScreen = 0;
    db.osg.width = 320;
    db.osg.height = 240;
    db.clear();
    db.osg.y = kWindowY;
    db.osg.x = kOtherX;
    // Written to an explicit file before x changes, so the two databases differ in window position
    // and the windows can be told apart by x alone.
    db.save(home.db("Other.lmb").c_str());  // the test's own image generator, elsewhere
    db.osg.x = kWindowX;
    // With a path set, Save writes there without opening a dialog, and default.db then names
    // Run.lmb.
    db.setPath(home.db("Run.lmb").c_str());
    click(w.findChild<QToolButton*>("TB_Save"));
    ASSERT_EQ(lastMessage(w), "Database Saved");

    // Stop when nothing runs does nothing.
    const std::string quiet = messages(w);
    click(w.findChild<QToolButton*>("TB_Stop"));
    EXPECT_EQ(messages(w), quiet);

    // Placed before the first start, so that a failed ASSERT below still stops the program.
    const StopAtEnd stop{w};
    click(w.findChild<QToolButton*>("TB_Start"));
    ASSERT_TRUE(w.igRunning()) << lastMessage(w);
    const int pid = w.igPid();
    ASSERT_TRUE(waitUntil([&] { return !windowAt(kWindowX, kWindowY).empty(); }))
        << "no window of the started program: " << messages(w);

    // A second Run IG starts nothing.
    click(w.findChild<QToolButton*>("TB_Start"));
    // The pid is unchanged, so the running program was neither replaced nor started again.
    EXPECT_EQ(w.igPid(), pid);

    // An image generator of the same name that the editor did not start.
    proctest::TestProgram other(ORV_PROGRAM_PATH, {"-f", home.db("Other.lmb")});
    ASSERT_TRUE(other.waitForOut("Running...\n")) << other.report();

    click(w.findChild<QToolButton*>("TB_Stop"));
    // Checked without waiting: by the time the click returns, Stop must have ended and collected
    // the child. Its window may take longer to vanish, so that is polled.
    EXPECT_FALSE(w.igRunning());
    EXPECT_EQ(w.igPid(), 0);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "collected";
    EXPECT_TRUE(waitUntil([&] { return windowAt(kWindowX, kWindowY).empty(); }));
    EXPECT_TRUE(waitUntil([&] { return !windowAt(kOtherX, kWindowY).empty(); }));
    // A search from position 0 backwards is a test for the beginning of the text; what follows
    // "stopped" is left open.
    EXPECT_EQ(lastMessage(w).rfind("lu_osgsim_freeglut stopped", 0), 0u) << lastMessage(w);
    EXPECT_NE(other.out().find("Running..."), std::string::npos);
}

TEST_F(Launch, DemosRunTheirScriptsInTheirFolders)
{
    stubPrograms(home, 0);
    TMainApp w;
    // A running image generator, whose flag the demos leave alone.
    writeFile(home.dir + "/Runtime/OSG/lu_osgsim", "#!/bin/sh\nexec sleep 1000\n", true);
    editorDatabase().core = 0;
    setExecutable(editorDatabase().osg.executable, "lu_osgsim");
    struct Case {
        const char* action;
        const char* folder;
        const char* script;
    };
    const Case cases[] = {
        {"DIS_OneCar", "DIS", "demo_one_car.sh"},         {"DIS_ManyCars", "DIS", "demo_many_cars.sh"},
        {"LAN_OneCar", "OSG", "demo_one_car.sh"},         {"LAN_ManyCars", "OSG", "demo_many_cars.sh"},
        {"LAN_spitfire", "OSG", "demo_simple_flight.sh"}, {"osgEarth_Brask", "OsgEarth", "demo_brask.sh"},
    };
    for (const Case& c : cases) {
        // Demos live under "runtime" in lower case, a different folder from the programs'
        // "Runtime" where file names are case-sensitive.
        const std::string dir = home.dir + "/runtime/" + c.folder;
        osMakeDirs(dir.c_str());
        // Reports the working folder and the name the script was called by. It has no interpreter
        // line and is not executable, so it has to be handed to a shell.
        writeFile(dir + "/" + c.script, "echo \"$(pwd) $0\" > \"$LUMBRA_DIR/ran\"\n");
    }
    const StopAtEnd stop{w};
    click(w.findChild<QToolButton*>("TB_Start"));
    ASSERT_TRUE(w.igRunning());
    const int ig = w.igPid();
    for (const Case& c : cases) {
        // Clears the report of the previous demo, which would otherwise be read if this one wrote
        // nothing.
        std::remove((home.dir + "/ran").c_str());
        w.findChild<QAction*>(c.action)->trigger();
        EXPECT_TRUE(waitUntil([&] { return w.demoChildren() == 0; })) << c.action;
        EXPECT_EQ(readFile(home.dir + "/ran"), home.dir + "/runtime/" + c.folder + " " + c.script + "\n") << c.action;
        EXPECT_EQ(lastMessage(w), std::string(c.script) + " ended (0)");
        EXPECT_TRUE(w.igRunning());
        EXPECT_EQ(w.igPid(), ig);
    }
    const std::string missing = home.dir + "/runtime/OsgEarth/demo_brask.sh";
    std::remove(missing.c_str());
    w.findChild<QAction*>("osgEarth_Brask")->trigger();
    EXPECT_EQ(lastMessage(w), "Cannot find demo: " + missing);
    EXPECT_EQ(w.demoChildren(), 0);

    // A demo that runs on with a program of its own: Stop ends both beside the image generator.
    const std::string started = home.dir + "/started";
    // Starts a background program, writes its pid to a file, then waits, so the demo's shell stays
    // alive until Stop.
    writeFile(home.dir + "/runtime/DIS/demo_many_cars.sh", "sleep 1000 &\necho $! > \"$LUMBRA_DIR/started\"\nwait\n");
    w.findChild<QAction*>("DIS_ManyCars")->trigger();
    ASSERT_EQ(w.demoChildren(), 1) << lastMessage(w);
    // The newline comes last, so seeing it means that the pid is completely written before stoi
    // reads it.
    ASSERT_TRUE(waitUntil([&] { return readFile(started).ends_with("\n"); }));
    const int program = std::stoi(readFile(started));
    click(w.findChild<QToolButton*>("TB_Stop"));
    EXPECT_FALSE(alive(ig));
    EXPECT_EQ(w.demoChildren(), 0);
    // 143 is 128 + 15, the shell convention for an end by SIGTERM.
    EXPECT_EQ(lastMessage(w), "demo_many_cars.sh stopped (143)");
    // This is a grandchild that the editor cannot collect itself, so its disappearance may lag
    // behind the click and is waited for.
    EXPECT_TRUE(waitUntil([&] { return !alive(program); })) << "the demo's program runs on";
}

}  // namespace
