// The viewer editor as its user runs it on the build's home: the real lumbra_main under an X
// server of the test's own, clicked and typed into with xdotool, in a private network
// namespace. Run IG and each entry of the Demos menu open their image generator, and Stop
// closes every program they started.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "desktop/tests/TestDisplay.h"
#include "net/NetNamespace.h"
#include "os/tests/KeyBlock.h"

using namespace edtest;

namespace {

// Carried in the environment of the editor and so of everything it starts.
constexpr const char* kTagName = "EDITOR_PROGRAM_TEST";

// Where the user clicks, relative to the editor's window, and the keys that choose each
// Demos entry once the menu is open: read from a window of the test's own, which lays
// itself out as the program's does.
struct EditorPlaces {
    QPoint start, stop, demos;
    std::vector<std::pair<std::string, std::string>> demoKeys;  // action name, keys
};

EditorPlaces measureEditor()
{
    const TestHome home;
    resetDatabase();
    TMainApp w;
    EditorPlaces places;
    if (!showWindow(w))
        return places;
    auto centre = [&](QWidget* widget) { return widget->mapTo(&w, widget->rect().center()); };
    places.start = centre(w.findChild<QToolButton*>("TB_Start"));
    places.stop = centre(w.findChild<QToolButton*>("TB_Stop"));
    auto* demos = w.findChild<QMenu*>("MM_Demos");
    places.demos = w.menuBar()->mapTo(&w, w.menuBar()->actionGeometry(demos->menuAction()).center());
    const QList<QAction*> groups = demos->actions();
    for (int g = 0; g < groups.size(); ++g) {
        const QList<QAction*> entries = groups[g]->menu()->actions();
        for (int e = 0; e < entries.size(); ++e) {
            std::string keys;
            for (int i = 0; i <= g; ++i)
                keys += "Down ";
            keys += "Right ";
            for (int i = 0; i < e; ++i)
                keys += "Down ";
            places.demoKeys.emplace_back(entries[e]->objectName().toStdString(), keys + "Return");
        }
    }
    return places;
}

// The processes whose environment carries the tag, with the tag's value (the pid of the test
// that started them).
std::vector<std::pair<int, std::string>> taggedProcesses()
{
    std::vector<std::pair<int, std::string>> found;
    const std::string name = std::string(kTagName) + "=";
    for (const OsDirEntry& e : osListDir("/proc")) {
        if (e.name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environ = readFile("/proc/" + e.name + "/environ");
        for (size_t at = 0; at < environ.size();) {
            const size_t end = std::min(environ.find('\0', at), environ.size());
            if (environ.compare(at, name.size(), name) == 0) {
                found.emplace_back(std::stoi(e.name), environ.substr(at + name.size(), end - at - name.size()));
                break;
            }
            at = end + 1;
        }
    }
    return found;
}

std::vector<int> taggedProcesses(const std::string& tag)
{
    std::vector<int> pids;
    for (const auto& [pid, value] : taggedProcesses())
        if (value == tag)
            pids.push_back(pid);
    return pids;
}

class EditorProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The demos of a run that was killed outlive it, away from its editor: they end here.
        for (const auto& [pid, test] : taggedProcesses()) {
            const int owner = std::atoi(test.c_str());
            if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
                kill(pid, SIGKILL);
        }
        ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
        // Measured on the test run's display, which outlives this test's own server.
        places_ = measureEditor();
        ASSERT_FALSE(places_.demoKeys.empty()) << "the test's own editor window was not shown";
        ASSERT_TRUE(x_.ok()) << x_.failure();
        x_.use();
        ASSERT_GE(keys_.base(), 0) << "no block of shared-memory keys free";
        makeHome();

        proctest::Options options;
        options.set = {{"LUMBRA_DIR", home_}, {"OSG_FILE_PATH", home_}, {"DISPLAY", x_.display()}, {kTagName, tag_}};
        const char* const keyNames[] = {"OVS_RTC_SHMKEY", "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY", "OVS_IFC_SHMKEY"};
        for (int i = 0; i < 4; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%x", keys_.base() + i);
            options.set.emplace_back(keyNames[i], text);
        }
        // A file, never a pipe that fills while the test clicks: the image generators and
        // runtimes write into it too.
        options.outFile = log();
        options.mergeErr = true;
        editor_ = std::make_unique<proctest::TestProgram>(LUMBRA_MAIN_PATH, std::vector<std::string>{}, options);
        ASSERT_TRUE(editor_->started()) << editor_->report();
        ASSERT_TRUE(proctest::pollUntil([&] {
            window_ = firstWord(xtest::xtool({"xdotool", "search", "--onlyvisible", "--name", "Morvane - LUMBRA"}).out);
            return !window_.empty() || !editor_->running();
        }));
        ASSERT_FALSE(window_.empty()) << "no editor window\n" << readFile(log());
        const std::string root = xtest::xtool({"xwininfo", "-root"}).out;
        const size_t at = root.find("Window id: ");
        ASSERT_NE(at, std::string::npos) << root;
        rootWindow_ = std::to_string(std::stoul(root.substr(at + 11), nullptr, 16));
    }

    void TearDown() override
    {
        if (editor_)
            editor_->stop();
        // What a failed test left is ended here, so that no run outlives it.
        for (int pid : taggedProcesses(tag_))
            kill(pid, SIGKILL);
        if (!home_.empty())
            osRemoveTree(home_.c_str());
    }

    // The build's home seen through links, with folders of its own where programs write:
    // its logs, start.sh and default.db stay in the test's folder.
    void makeHome()
    {
        home_ = osMakeTempDir("editor_program_");
        for (const char* shared : {"Data", "fonts", "Runtime"})
            ASSERT_EQ(symlink((std::string(LU_TEST_HOME) + "/" + shared).c_str(), (home_ + "/" + shared).c_str()), 0);
        for (const char* folder : {"DIS", "OSG", "OsgEarth"}) {
            const std::string from = std::string(LU_TEST_HOME) + "/runtime/" + folder;
            const std::string to = home_ + "/runtime/" + folder;
            osMakeDirs(to.c_str());
            for (const OsDirEntry& e : osListDir(from.c_str()))
                ASSERT_EQ(symlink((from + "/" + e.name).c_str(), (to + "/" + e.name).c_str()), 0);
        }
        writeFile(home_ + "/default.db", home_ + "/Data/Db/demo.lmb\n");
    }

    std::string log() const { return home_ + "/editor.log"; }

    static std::string firstWord(const std::string& text)
    {
        const std::vector<std::string> list = words(text);
        return list.empty() ? "" : list.front();
    }

    // A click at a place of the editor's window, raised over the image generators first.
    std::string click(const QPoint& at)
    {
        return xtest::xtoolError({"xdotool", "windowraise", window_, "mousemove", "--window", window_,
                                  std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    }

    // The visible windows of the image generators: all but the root, the editor's window and
    // its menus. False when the window tree changed while it was read (looked at again).
    bool imageGeneratorWindows(std::vector<std::string>& found)
    {
        const xtest::ToolRun all = xtest::xtool({"xdotool", "search", "--onlyvisible", "--name", ""});
        const xtest::ToolRun editors =
            xtest::xtool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(editor_->pid())});
        if (all.out.find("X Error") != std::string::npos || editors.out.find("X Error") != std::string::npos)
            return false;
        std::vector<std::string> skipped = words(editors.out);
        skipped.push_back(rootWindow_);
        found.clear();
        for (const std::string& id : words(all.out))
            if (std::find(skipped.begin(), skipped.end(), id) == skipped.end())
                found.push_back(id);
        return true;
    }

    bool waitForImageGenerator(bool open)
    {
        return proctest::pollUntil(
            [&] {
                std::vector<std::string> found;
                return imageGeneratorWindows(found) && found.empty() != open;
            },
            proctest::kHangBound, std::chrono::milliseconds(250));
    }

    // Stop, then only the editor is left of all it started.
    void stopAndCheckNothingIsLeft()
    {
        EXPECT_GT(taggedProcesses(tag_).size(), 1u) << "the editor started nothing that runs";
        ASSERT_EQ(click(places_.stop), "");
        EXPECT_TRUE(waitForImageGenerator(false)) << "the image generator's window stays\n" << readFile(log());
        const std::vector<int> editorOnly{editor_->pid()};
        std::vector<int> left;
        EXPECT_TRUE(proctest::pollUntil([&] {
            left = taggedProcesses(tag_);
            return left == editorOnly;
        })) << left.size()
            << " processes of the run besides the editor";
    }

    xtest::PrivateXServer x_;
    proctest::KeyBlock keys_{0x2e000000, 0x100, 0x4000};
    const std::string tag_ = std::to_string(getpid());
    EditorPlaces places_;
    std::string home_, window_, rootWindow_;
    std::unique_ptr<proctest::TestProgram> editor_;
};

TEST_F(EditorProgram, RunIgOpensTheImageGeneratorOfTheDemoDatabaseAndStopClosesIt)
{
    ASSERT_EQ(click(places_.start), "");
    ASSERT_TRUE(waitForImageGenerator(true)) << readFile(log());
    EXPECT_TRUE(proctest::pollUntil([&] { return readFile(log()).find("Running...") != std::string::npos; }))
        << readFile(log());
    EXPECT_NE(readFile(log()).find("Loading database: " + home_ + "/Data/Db/demo.lmb"), std::string::npos)
        << readFile(log());
    stopAndCheckNothingIsLeft();
    // Started again after the stop.
    ASSERT_EQ(click(places_.start), "");
    EXPECT_TRUE(waitForImageGenerator(true)) << readFile(log());
    stopAndCheckNothingIsLeft();
}

class EditorDemo : public EditorProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorDemo, OpensItsImageGeneratorWhichCreatesEntitiesUntilStop)
{
    const auto entry = std::find_if(places_.demoKeys.begin(), places_.demoKeys.end(),
                                    [](const auto& k) { return k.first == GetParam(); });
    ASSERT_NE(entry, places_.demoKeys.end()) << "no Demos entry " << GetParam();
    ASSERT_EQ(click(places_.demos), "");
    // The menu is open once a window of the editor's besides its main one shows.
    ASSERT_TRUE(proctest::pollUntil([&] {
        const xtest::ToolRun own =
            xtest::xtool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(editor_->pid())});
        return words(own.out).size() > 1;
    })) << "the Demos menu did not open";
    std::vector<std::string> keys{"xdotool", "key"};
    for (const std::string& k : words(entry->second))
        keys.push_back(k);
    ASSERT_EQ(xtest::xtoolError(keys), "");

    ASSERT_TRUE(waitForImageGenerator(true)) << readFile(log());
    EXPECT_TRUE(proctest::pollUntil([&] { return readFile(log()).find("Create New entity") != std::string::npos; }))
        << readFile(log());
    stopAndCheckNothingIsLeft();
}

INSTANTIATE_TEST_SUITE_P(EachEntry, EditorDemo,
                         ::testing::Values("DIS_OneCar", "DIS_ManyCars", "LAN_OneCar", "LAN_ManyCars", "LAN_spitfire",
                                           "osgEarth_Brask"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
