// The main window: its start, the category tree and the frames it docks, and the file
// commands, on a home of the test's own.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QToolButton>

#include "GuiSupport.h"
#include "forms/DisPropFrm.h"
#include "forms/PropFrame.h"

using namespace edtest;

namespace {

// Runs the main window against a temporary home and checks what it shows, which frame it docks,
// and what its file commands write. The database outlives the windows, so the fixture reloads it
// before each test, and a test reloads it again where it makes a second window. Many checks
// compare the bytes of a save taken before and after an action, which catches any change that
// reaches the file. Actions that open a dialog have their answer scheduled on a timer first,
// because the click does not return until the dialog is closed.
std::string savedBytes()
{
    const std::string path = osMakeTempDir("editor_save_") + "/check.lmb";
    // Saving to a given path must not alter the database's own path: the load test calls this and
    // still expects Demo.lmb there afterwards.
    editorDatabase().save(path.c_str());
    std::string bytes = readFile(path);
    // The path up to its last slash is the temporary folder, so the folder goes together with the
    // file.
    osRemoveTree(path.substr(0, path.rfind('/')).c_str());
    return bytes;
}

// Lists the direct children in display order; deeper levels are left out.
std::vector<std::string> captions(QTreeWidgetItem* parent)
{
    std::vector<std::string> out;
    for (int i = 0; i < parent->childCount(); ++i)
        out.push_back(parent->child(i)->text(0).toStdString());
    return out;
}

// The home is built before SetUp and outlives the window made in the test body, so the window
// starts and closes with LUMBRA_DIR pointing at it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { resetDatabase(); }
    TestHome home;
};

TEST_F(MainWindow, StartLoadsTheDatabaseThatDefaultDbNames)
{
    TMainApp w;
    // The name is the file's without folder and ending. The two leading blanks and the final
    // newline belong to the title.
    EXPECT_EQ(w.windowTitle().toStdString(), "  Morvane - LUMBRA 1.0.1 - Database: Demo\n");
    EXPECT_EQ(messages(w), "Loaded:  " + home.db("Demo.lmb"));
    EXPECT_TRUE(exists(home.dir + "/gui-out.txt"));

    auto* tree = w.findChild<QTreeWidget*>("Categ");
    EXPECT_EQ(captions(tree->invisibleRootItem()),
              (std::vector<std::string>{"Scene", "Engines", "Terrains", "Models", "Networks"}));
    EXPECT_EQ(captions(node(w, "Engines")), (std::vector<std::string>{"OSG", "OsgEarth", "Unreal"}));
    EXPECT_EQ(captions(node(w, "Terrains")), (std::vector<std::string>{"ground", "hills"}));
    EXPECT_EQ(captions(node(w, "Models")), (std::vector<std::string>{"tank", "helo"}));
    EXPECT_EQ(captions(node(w, "Networks")), (std::vector<std::string>{"LAN", "DIS", "CIGI"}));
    for (const char* open : {"Engines", "Terrains", "Networks"})
        EXPECT_TRUE(node(w, open)->isExpanded()) << open;
    EXPECT_FALSE(node(w, "Models")->isExpanded());
    EXPECT_FALSE(node(w, "Scene")->isExpanded());

    // Codes do not follow the display order: the networks have 50 to 52 and the engines 53 to 55,
    // though Engines comes first in the tree.
    const std::pair<const char*, int> codes[] = {{"Scene", 1},   {"Engines", 2},  {"OSG", 53},   {"OsgEarth", 54},
                                                 {"Unreal", 55}, {"Terrains", 3}, {"Models", 4}, {"Networks", 5},
                                                 {"LAN", 50},    {"DIS", 51},     {"CIGI", 52}};
    for (const auto& [caption, code] : codes)
        EXPECT_EQ(node(w, caption)->data(0, TMainApp::kCodeRole).toInt(), code) << caption;
    // Terrain items carry 56 first and model items 57; the last number is the record's position, 1
    // for the second terrain.
    EXPECT_EQ(node(w, "hills")->data(0, TMainApp::kEnvDataRole).value<QList<int>>(), (QList<int>{56, 1, 1}));
    EXPECT_EQ(node(w, "tank")->data(0, TMainApp::kEnvDataRole).value<QList<int>>(), (QList<int>{57, 0, 0}));
    EXPECT_EQ(w.currentFrame(), nullptr);
}

TEST_F(MainWindow, StartFallsBackToDefaultLmb)
{
    struct Case {
        const char* name;
        const char* fallback;  // fixture copied to default.lmb, or none
        std::string message, title;
        bool path;
    };
    const std::string fallback = home.db("default.lmb");
    const Case cases[] = {
        {"readable fallback", "Demo.lmb", "Loaded:  " + fallback, "  Morvane - LUMBRA 1.0.1 - Database: default\n",
         true},
        {"malformed fallback", "Broken.lmb", "Cannot load database: " + fallback,
         "  Morvane - LUMBRA 1.0.1 - Database: \n", false},
        {"no fallback", nullptr, "Cannot load database: " + fallback, "  Morvane - LUMBRA 1.0.1 - Database: \n", false},
    };
    for (const Case& c : cases) {
        // Without this, the path set by the first case would still be there in the later ones,
        // which expect none.
        resetDatabase();
        // With no default.db to name a database, the start turns to default.lmb; each case decides
        // whether that file exists and can be read.
        std::remove(home.defaultDb().c_str());
        std::remove(fallback.c_str());
        if (c.fallback)
            writeFile(fallback, readFile(fixture(c.fallback)));
        TMainApp w;
        EXPECT_EQ(lastMessage(w), c.message) << c.name;
        EXPECT_EQ(w.windowTitle().toStdString(), c.title) << c.name;
        EXPECT_EQ(editorDatabase().path != nullptr, c.path) << c.name;
    }
}

TEST_F(MainWindow, StartsWithoutAHome)
{
    // The home's destructor puts the variable back as it was before the fixture, so this does not
    // leak into other tests.
    unsetenv("LUMBRA_DIR");
    // A log left by an earlier run would make the last check fail for the wrong reason.
    std::remove("/gui-out.txt");
    TMainApp w;
    // With no home the folder part is empty, so the path begins at the root.
    EXPECT_EQ(lastMessage(w), "Cannot load database: /Data/Db/default.lmb");
    EXPECT_EQ(editorDatabase().path, nullptr);
    EXPECT_FALSE(exists("/gui-out.txt")) << "no log in the root folder";
}

TEST_F(MainWindow, TreeClicksDockTheirFrames)
{
    TMainApp w;
    // Needed before the clicks: they are aimed at item positions in the drawn tree, and a frame
    // counts as visible only inside a visible window.
    ASSERT_TRUE(showWindow(w));
    luDatabase& db = editorDatabase();
    QWidget* panel = w.findChild<QWidget*>("Panel");
    struct Case {
        const char* node;
        const char* frame;  // object name of the docked frame; null for none
    };
    const Case cases[] = {
        {"Scene", "SceneFrm"}, {"Engines", "EngineFrm"},       {"OSG", "OsgPropFrm"},    {"OsgEarth", "EarthPropFrm"},
        {"Unreal", nullptr},   {"Terrains", "TerrainListFrm"}, {"ground", "TerrainFrm"}, {"Models", "ModelListFrm"},
        {"helo", "ModelFrm"},  {"Networks", nullptr},          {"LAN", "LanPropFrm"},    {"DIS", "DisPropFrm"},
        {"CIGI", nullptr},
    };
    for (const Case& c : cases) {
        clickNode(w, c.node);
        TPropFrame* docked = w.currentFrame();
        EXPECT_EQ(docked ? docked->objectName().toStdString() : std::string(), c.frame ? c.frame : "") << c.node;
        // Looks at the other frames too: the docked one is visible and sits in the panel, the rest
        // are hidden, outside the panel, and never windows of their own.
        for (TPropFrame* frame : w.findChildren<TPropFrame*>()) {
            EXPECT_FALSE(frame->isWindow()) << frame->objectName().toStdString();
            EXPECT_EQ(frame->isVisible(), frame == docked) << c.node << " " << frame->objectName().toStdString();
            EXPECT_EQ(frame->parentWidget() == panel, frame == docked) << frame->objectName().toStdString();
        }
    }
    // The cases name ten different frames, so the window has exactly those and made no further one
    // while docking.
    EXPECT_EQ(w.findChildren<TPropFrame*>().size(), 10);

    // Item nodes dock on the record at the position their data holds (its third field);
    // the list nodes leave no record current.
    clickNode(w, "hills");
    EXPECT_EQ(db.currentTerrain, db.terrains.terrains.items[1]);
    clickNode(w, "Terrains");
    EXPECT_EQ(db.currentTerrain, nullptr);
    clickNode(w, "helo");
    EXPECT_EQ(db.currentModel, db.models.models.items[1]);
    clickNode(w, "Models");
    EXPECT_EQ(db.currentModel, nullptr);
    // Points the first model's node at position 1. The click must then select the second model,
    // which shows that the stored position is used and not the row in the tree.
    node(w, "tank")->setData(0, TMainApp::kEnvDataRole, QVariant::fromValue(QList<int>{57, 0, 1}));
    clickNode(w, "tank");
    EXPECT_EQ(db.currentModel, db.models.models.items[1]);

    // A refresh docks nothing and marks the current records.
    clickNode(w, "CIGI");
    db.currentTerrain = db.terrains.terrains.items[1];
    db.currentModel = nullptr;
    w.refreshTree();
    EXPECT_EQ(w.currentFrame(), nullptr);
    EXPECT_EQ(w.findChild<QTreeWidget*>("Categ")->currentItem(), node(w, "hills"));
    clickNode(w, "DIS");
    w.refreshTree();
    // A frame that was docked before the refresh stays docked.
    EXPECT_EQ(w.currentFrame(), w.DisPropFrm);
}

TEST_F(MainWindow, DockingAndReleasingChangesNothing)
{
    TMainApp w;
    ASSERT_TRUE(showWindow(w));
    // The reference is taken before the first docking, so a value altered merely by being shown
    // would appear as a difference.
    const std::string before = savedBytes();
    for (const char* n :
         {"Scene", "Engines", "OSG", "OsgEarth", "Terrains", "ground", "Models", "tank", "LAN", "DIS"}) {
        clickNode(w, n);
        // Unreal has no frame of its own; clicking it releases the frame docked just before, which
        // is when edits could be written back.
        clickNode(w, "Unreal");
        EXPECT_EQ(savedBytes(), before) << n;
    }
    // The DIS fields the frame cannot show: version 5, byte order 3, coordinates 5.
    const luDis& dis = editorDatabase().dis;
    // Docking DIS must not replace these with the nearest choice its controls offer.
    EXPECT_EQ(dis.disVersion, 5);
    EXPECT_EQ(dis.endianness, 3);
    EXPECT_EQ(dis.coordType, 5);
}

TEST_F(MainWindow, LoadKeepsTheDatabaseWhenTheFileDoesNotRead)
{
    TMainApp w;
    ASSERT_TRUE(showWindow(w));
    const std::string before = savedBytes();
    const std::string broken = home.db("Broken.lmb");
    writeFile(broken, readFile(fixture("Broken.lmb")));

    bool seen = false;
    // Has to come before the click: the dialog runs its own event loop inside it, and the timer
    // acts there.
    answerFileDialog(w, "OpenDlg", broken, &seen);
    click(w.findChild<QToolButton*>("TB_Load"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(lastMessage(w), "Cannot load database: " + broken);
    // A failed load must leave the path, the contents and the title untouched, not just the
    // records.
    EXPECT_STREQ(editorDatabase().path, home.db("Demo.lmb").c_str());
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(w.windowTitle().toStdString(), "  Morvane - LUMBRA 1.0.1 - Database: Demo\n");

    // A file that reads replaces it.
    const std::string other = home.db("Other.lmb");
    writeFile(other, readFile(fixture("Demo.lmb")));
    // Empties the terrains in memory, so that the two nodes and equal bytes below can come only
    // from the file just read.
    editorDatabase().terrains.clear();
    answerFileDialog(w, "OpenDlg", other, &seen);
    click(w.findChild<QToolButton*>("TB_Load"));
    EXPECT_EQ(lastMessage(w), "Loaded:  " + other);
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(w.windowTitle().toStdString(), "  Morvane - LUMBRA 1.0.1 - Database: Other\n");
    EXPECT_EQ(node(w, "Terrains")->childCount(), 2);
}

TEST_F(MainWindow, SaveWritesTheFileAndDefaultDbOnlyWhenItSaved)
{
    TMainApp w;
    ASSERT_TRUE(showWindow(w));
    luDatabase& db = editorDatabase();
    auto* save = w.findChild<QToolButton*>("TB_Save");
    const std::string demo = home.db("Demo.lmb");

    // With a path.
    std::remove(demo.c_str());
    // The database file is gone and default.db is empty, so both must be written anew for the
    // checks below to hold.
    writeFile(home.defaultDb(), "");
    click(save);
    EXPECT_EQ(lastMessage(w), "Database Saved");
    EXPECT_EQ(readFile(demo), savedBytes());
    EXPECT_EQ(readFile(home.defaultDb()), demo + "\n");

    // No path, and the dialog cancelled: nothing written.
    w.MM_NewClick();
    writeFile(home.defaultDb(), "as it was\n");
    // Counting the folder's files shows whether a cancelled save left something under a name the
    // test does not know.
    const auto filesBefore = osListDir((home.dir + "/Data/Db").c_str()).size();
    bool seen = false;
    answerFileDialog(w, "OpenDlg", "", &seen);
    click(save);
    EXPECT_TRUE(seen);
    EXPECT_EQ(lastMessage(w), "Database not saved");
    EXPECT_EQ(osListDir((home.dir + "/Data/Db").c_str()).size(), filesBefore);
    EXPECT_EQ(readFile(home.defaultDb()), "as it was\n");

    // No path, and a new name chosen in the same dialog.
    const std::string fresh = home.db("Fresh.lmb");
    // Save asks through the dialog called OpenDlg, which must therefore accept a file that does
    // not exist yet.
    answerFileDialog(w, "OpenDlg", fresh, &seen);
    click(save);
    EXPECT_EQ(lastMessage(w), "Database Saved");
    EXPECT_TRUE(exists(fresh));
    EXPECT_EQ(readFile(home.defaultDb()), fresh + "\n");
    EXPECT_EQ(w.windowTitle().toStdString(), "  Morvane - LUMBRA 1.0.1 - Database: Fresh\n");

    // A folder that does not exist.
    const std::string missing = home.dir + "/missing/x.lmb";
    db.setPath(missing.c_str());
    click(save);
    EXPECT_EQ(lastMessage(w), "Cannot save database: " + missing);
    // default.db still names the last database that was really saved.
    EXPECT_EQ(readFile(home.defaultDb()), fresh + "\n");
}

TEST_F(MainWindow, SaveAsReportsInTheLineAndABox)
{
    TMainApp w;
    ASSERT_TRUE(showWindow(w));
    const std::string other = home.db("Copy.lmb");
    const std::string defaultBefore = readFile(home.defaultDb());
    bool seen = false;
    QString caption, text;
    answerFileDialog(w, "SaveDlg", other, &seen);
    // Both answers may be scheduled together: this one ignores an active dialog that is not a
    // message box, so it waits until the file dialog has closed.
    answerMessageBox(w, &caption, &text);
    w.findChild<QAction*>("MM_SaveAs")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(lastMessage(w), "Saved As:  " + other);
    EXPECT_EQ(caption.toStdString(), "Message");
    EXPECT_EQ(text.toStdString(), "Database Saved");
    EXPECT_EQ(readFile(other), savedBytes());
    // Unlike Save, Save As does not make the new file the one loaded at the next start.
    EXPECT_EQ(readFile(home.defaultDb()), defaultBefore);

    // Cancelled with no path: nothing saved, no box.
    w.MM_NewClick();
    text.clear();
    answerFileDialog(w, "SaveDlg", "", &seen);
    w.findChild<QAction*>("MM_SaveAs")->trigger();
    EXPECT_EQ(lastMessage(w), "Database not saved");
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(MainWindow, ExitWritesDefaultDbAndTheCloseBoxDoesNot)
{
    const std::string other = home.db("Elsewhere.lmb");
    {
        TMainApp w;
        ASSERT_TRUE(showWindow(w));
        // Changes only the path, so default.db shows which way of closing wrote it: it keeps
        // Demo.lmb after close() and names Elsewhere.lmb after the Exit button.
        editorDatabase().setPath(other.c_str());
        w.close();
        EXPECT_EQ(readFile(home.defaultDb()), home.db("Demo.lmb") + "\n");
    }
    resetDatabase();
    {
        TMainApp w;
        ASSERT_TRUE(showWindow(w));
        editorDatabase().setPath(other.c_str());
        click(w.findChild<QToolButton*>("TB_Exit"));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(readFile(home.defaultDb()), other + "\n");
    }
}

TEST_F(MainWindow, ControlsCarryTheirNames)
{
    TMainApp w;
    for (const char* name : {"TB_Load", "TB_Save", "TB_Start", "TB_Pause", "TB_Stop", "TB_Exit"})
        EXPECT_NE(w.findChild<QToolButton*>(name), nullptr) << name;
    EXPECT_EQ(w.findChild<QToolButton*>("TB_Start")->toolTip().toStdString(), "Run IG");
    EXPECT_EQ(w.findChild<QToolButton*>("TB_Pause")->toolTip().toStdString(), "Stop IG");
    for (const char* name : {"MM_New", "MM_SaveAs", "MM_Exit", "DIS_OneCar", "DIS_ManyCars", "LAN_OneCar",
                             "LAN_ManyCars", "LAN_spitfire", "osgEarth_Brask"})
        EXPECT_NE(w.findChild<QAction*>(name), nullptr) << name;
    for (const char* name : {"OpenDlg", "SaveDlg"}) {
        auto* dialog = w.findChild<QFileDialog*>(name);
        ASSERT_NE(dialog, nullptr) << name;
        // The tests type into the dialog's own name field, a child widget that exists in Qt's
        // dialog but not in a native one.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->nameFilters(), QStringList("Lumbra Files (*.lmb)"));
    }
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_EQ(QApplication::font().family(), "DejaVu Sans");
    EXPECT_EQ(QApplication::font().pixelSize(), 13);
    // Asks for the font set for menus, which differs from the application's 13 pixels.
    EXPECT_EQ(QApplication::font("QMenu").pixelSize(), 15);
    EXPECT_EQ(w.font().pixelSize(), 17);

    // The title reaches the X server as set: no application name appended to it.
    ASSERT_TRUE(showWindow(w));
    const std::string id = std::to_string(w.winId());
    FILE* p = popen(("unset LD_PRELOAD; xprop -id " + id + " _NET_WM_NAME").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string title;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        title += buf;
    pclose(p);
    // xprop prints the title's newline as a backslash and an n, so the expected text has those two
    // characters before the closing quote and a real newline after it.
    EXPECT_EQ(title, "_NET_WM_NAME(UTF8_STRING) = \"  Morvane - LUMBRA 1.0.1 - Database: Demo\\n\"\n");
}

}  // namespace
