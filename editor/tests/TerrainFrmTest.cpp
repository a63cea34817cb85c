// The terrain list and terrain frames: the list's changes, the entity coordinate
// reference, and a terrain's fields with its offset converted between systems, held
// against cs2cs and CartConvert.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "FrameSupport.h"

using namespace edtest;

namespace {

// What a peer tool prints for one line of input (the sanitizer's preload kept from it).
std::string runPeer(const std::string& input, const std::string& command)
{
    // The input sits between single quotes in a shell command, so it must not hold a quote itself.
    // This function returns a value, which rules out the ASSERT macros, so a failed popen is
    // recorded by EXPECT and then left by hand.
    FILE* p = popen(("unset LD_PRELOAD; echo '" + input + "' | " + command).c_str(), "r");
    EXPECT_NE(p, nullptr) << command;
    if (!p)
        return {};
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    // The status is that of the pipeline's last command, so a peer tool that is not installed
    // fails here with its command line shown, not later as an odd difference in numbers.
    EXPECT_EQ(pclose(p), 0) << command;
    return out;
}

// The terrain order exists three times: in the database array, in the list widget and under the
// tree's "Terrains" node. The helpers read the database and the tree as name lists, so that a test
// can hold all three against each other after each change.
class TerrainFrames : public FrameTest {
protected:
    QStringList terrainNames()
    {
        QStringList out;
        for (int i = 0; i < db().terrains.terrains.count; ++i)
            out << db().terrains.terrains.items[i]->name;
        return out;
    }
    QStringList treeNames()
    {
        QStringList out;
        QTreeWidgetItem* category = node(*window, "Terrains");
        for (int i = 0; i < category->childCount(); ++i)
            out << category->child(i)->text(0);
        return out;
    }
    // The name goes through the widgets as a user would enter it, so an empty string is a real
    // case here: the button is clicked with the field blank.
    void addTerrain(const char* name)
    {
        type(get<QLineEdit>("tf_terrain_name"), name);
        click(get<QToolButton>("bt_new_terrain"));
    }
};

TEST_F(TerrainFrames, AddNamesANewTerrainOnce)
{
    dock("Terrains");
    auto* list = get<QListWidget>("lb_terrain");
    EXPECT_EQ(lines(list), (QStringList{"ground", "hills"}));
    EXPECT_EQ(list->currentRow(), -1) << "the Terrains node leaves none current";

    // The first round turns the blank name into "<new>". The second asks for the same again and
    // finds "<new>" taken, so one expectation of three names holds for both rounds.
    for (int i = 0; i < 2; ++i) {
        addTerrain("");
        EXPECT_EQ(terrainNames(), (QStringList{"ground", "hills", "<new>"})) << i;
        EXPECT_EQ(lines(list), terrainNames()) << i;
        EXPECT_EQ(treeNames(), terrainNames()) << i;
        EXPECT_EQ(window->currentFrame(), window->TerrainListFrm) << "the list stays docked";
    }
    addTerrain("HILLS");
    EXPECT_EQ(terrainNames().size(), 3) << "names are compared case-blind";
    // The text of the field tells the two outcomes apart: a refused name stays as typed, while the
    // accepted "lake" below leaves the field empty.
    EXPECT_EQ(get<QLineEdit>("tf_terrain_name")->text(), "HILLS") << "nothing added, nothing reloaded";
    addTerrain("lake");
    EXPECT_EQ(lines(list), (QStringList{"ground", "hills", "<new>", "lake"}));
    EXPECT_EQ(get<QLineEdit>("tf_terrain_name")->text(), "");
}

TEST_F(TerrainFrames, MovesAreOnePlaceAndDeleteLeavesNoneCurrent)
{
    dock("Terrains");
    auto* list = get<QListWidget>("lb_terrain");
    addTerrain("lake");
    ASSERT_EQ(terrainNames(), (QStringList{"ground", "hills", "lake"}));

    // The cases run in sequence and each starts from the order the one before it left, so a row
    // cannot be moved or dropped alone. From ground, hills, lake the first gives hills, ground,
    // lake, and the second takes ground on to the end.
    struct Case {
        const char* line;
        const char* button;
        QStringList order;
        bool moved;
    };
    const Case cases[] = {
        {"ground", "bt_down", {"hills", "ground", "lake"}, true},
        {"ground", "bt_down", {"hills", "lake", "ground"}, true},
        {"ground", "bt_down", {"hills", "lake", "ground"}, false},  // the last stays
        {"ground", "bt_up", {"hills", "ground", "lake"}, true},
        {"lake", "bt_up", {"hills", "lake", "ground"}, true},
        {"hills", "bt_up", {"hills", "lake", "ground"}, false},  // the first stays
    };
    for (const Case& c : cases) {
        clickLine(list, c.line);
        // The click has to make the terrain current in the database as well as in the list, before
        // any button is pressed.
        EXPECT_STREQ(db().currentTerrain->name, c.line);
        click(get<QToolButton>(c.button));
        EXPECT_EQ(terrainNames(), c.order) << c.line << " " << c.button;
        EXPECT_EQ(lines(list), c.order);
        EXPECT_EQ(treeNames(), c.order);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), c.line) << "the moved terrain stays selected";
        // A click at either end changes no order, so nothing is asked of the tree's highlight
        // there. After a real move the tree must mark the same terrain as the list.
        if (c.moved) {
            QTreeWidgetItem* highlighted = window->findChild<QTreeWidget*>("Categ")->currentItem();
            ASSERT_NE(highlighted, nullptr);
            EXPECT_EQ(highlighted->text(0), c.line) << "and highlighted";
        }
    }

    // Deleting the current terrain: none current, no node highlighted.
    clickLine(list, "lake");
    // The cases leave hills, lake, ground, so this removes the middle entry and its two neighbours
    // must close up in order.
    click(get<QToolButton>("bt_del"));
    EXPECT_EQ(terrainNames(), (QStringList{"hills", "ground"}));
    EXPECT_EQ(treeNames(), terrainNames());
    EXPECT_EQ(db().currentTerrain, nullptr);
    EXPECT_EQ(list->currentItem(), nullptr);
    auto* tree = window->findChild<QTreeWidget*>("Categ");
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    // With none selected the buttons do nothing.
    for (const char* button : {"bt_up", "bt_down", "bt_del"})
        click(get<QToolButton>(button));
    EXPECT_EQ(terrainNames(), (QStringList{"hills", "ground"}));
}

TEST_F(TerrainFrames, ListChangesKeepTheReferenceTypedSoFar)
{
    dock("Terrains");
    choose(get<QComboBox>("cb_refType"), 0);
    type(get<QLineEdit>("tf_refX"), "7.5");
    clickLine(get<QListWidget>("lb_terrain"), "hills");
    click(get<QToolButton>("bt_up"));
    // No release() comes before these checks: the typed 7.5 must have reached the database by the
    // time the row click and the move are done, and the field must still show it.
    EXPECT_EQ(db().terrains.reference.x, 7.5);
    EXPECT_EQ(db().terrains.reference.ctype, 0);
    EXPECT_EQ(get<QLineEdit>("tf_refX")->text(), "7.5");

    // A double click opens the terrain's own frame.
    auto* list = get<QListWidget>("lb_terrain");
    // The move up put hills first, so row 1 is now ground, and that is the terrain whose frame
    // must open.
    doubleClickLine(list, 1);
    EXPECT_EQ(window->currentFrame(), window->TerrainFrm);
    EXPECT_STREQ(db().currentTerrain->name, "ground");
    EXPECT_EQ(get<QLineEdit>("tf_name")->text(), "ground");
}

// The position in the combo box is not the stored type. Positions 0 to 3 store their own number,
// position 4 stores 5, and a stored 4 has no position, so the box shows -1 for it.
TEST_F(TerrainFrames, ReferenceTypeSetsLabelsUnitsAndPsio)
{
    struct Case {
        int position;  // chosen; -1 for a stored type 4, which has none
        const char* labels;
        bool editable, unitsXY, unitZ, psio;
        int stored;
    };
    const Case cases[] = {
        {0, "Offset X Offset Y Offset Z", true, true, true, false, 0},
        {1, "Offset X Offset Y Offset Z", true, true, false, false, 1},
        {2, "Lat Lon Alt", false, false, false, false, 2},
        {3, "Offset X Offset Y Offset Z", true, true, true, false, 3},
        {4, "Lat Lon Alt", true, false, false, true, 5},
        {-1, "Offset X Offset Y Offset Z", true, false, false, false, 4},
    };
    for (const Case& c : cases) {
        // This type cannot be chosen, so it is put into the record before docking, which loads it.
        // Releasing must then leave the 4 alone and not store the box's -1.
        if (c.position < 0)
            db().terrains.reference.ctype = 4;
        dock("Terrains");
        auto* combo = get<QComboBox>("cb_refType");
        EXPECT_EQ(combo->toolTip(), "Database internal coordinates");
        if (c.position >= 0)
            choose(combo, c.position);
        EXPECT_EQ(combo->currentIndex(), c.position);
        const QString labels = get<QLabel>("lb_refX")->text() + " " + get<QLabel>("lb_refY")->text() + " " +
                               get<QLabel>("lb_refZ")->text();
        EXPECT_EQ(labels.toStdString(), c.labels) << c.position;
        for (const char* name : {"lb_refX", "tf_refX", "lb_refY", "tf_refY", "lb_refZ", "tf_refZ"})
            EXPECT_EQ(get<QWidget>(name)->isEnabled(), c.editable) << c.position << " " << name;
        // isHidden() tells whether the label itself was hidden, whereas isVisible() would also
        // depend on its parents being on screen.
        EXPECT_EQ(!get<QLabel>("ut_refX")->isHidden(), c.unitsXY) << c.position;
        EXPECT_EQ(!get<QLabel>("ut_refY")->isHidden(), c.unitsXY) << c.position;
        EXPECT_EQ(!get<QLabel>("ut_refZ")->isHidden(), c.unitZ) << c.position;
        EXPECT_EQ(get<QLabel>("lb_psio")->isEnabled(), c.psio) << c.position;
        EXPECT_EQ(get<QLineEdit>("tf_psio")->isEnabled(), c.psio) << c.position;
        release();
        EXPECT_EQ(db().terrains.reference.ctype, c.stored) << c.position;
    }
}

TEST_F(TerrainFrames, ListEditsReachTheirFields)
{
    luTerrains& t = db().terrains;
    // Each row gives a widget, what is entered, a getter and the text expected from it. "#4" picks
    // position 4, which stores 5, the type under which the psio field and all three offsets are
    // enabled. Text that is no number, such as "abc", is stored as 0.
    runEdits("Terrains", {
                             {"cb_refType", "#4", [&] { return num(t.reference.ctype); }, "5"},
                             {"tf_psio", "45.5", [&] { return num(t.psio); }, "45.5"},
                             {"tf_refX", "1.5", [&] { return num(t.reference.x); }, "1.5"},
                             {"tf_refY", "abc", [&] { return num(t.reference.y); }, "0"},
                             {"tf_refZ", "-3.25", [&] { return num(t.reference.z); }, "-3.25"},
                             {"cb_refType", "#3", [&] { return num(t.reference.ctype); }, "3"},
                             {"cb_refType", "#1", [&] { return num(t.reference.ctype); }, "1"},
                             {"cb_refType", "#0", [&] { return num(t.reference.ctype); }, "0"},
                         });
    // A choice only sets the type: the numbers are not converted.
    EXPECT_EQ(t.reference.x, 1.5);
    EXPECT_EQ(t.reference.z, -3.25);
}

TEST_F(TerrainFrames, TerrainEditsReachTheirFields)
{
    luTerrain* ground = db().terrains.terrains.items[0];
    // The getters read through the pointer taken above, so the edits must change this record in
    // place. The long file name has to be kept whole, blanks included.
    runEdits("ground", {
                           {"tf_file", "/data/terrains/a much longer file name.osgb",
                            [&] { return std::string(ground->file); }, "/data/terrains/a much longer file name.osgb"},
                           {"cb_disabled", "[x]", [&] { return num(ground->disabled); }, "0"},
                           {"tf_offsetX", "1.234", [&] { return num(ground->offset.x); }, "1.234"},
                           {"tf_offsetY", "abc", [&] { return num(ground->offset.y); }, "0"},
                           {"tf_offsetZ", "-7.5", [&] { return num(ground->offset.z); }, "-7.5"},
                           {"tf_scaleX", "0.5", [&] { return num(ground->scale.x); }, "0.5"},
                           {"tf_scaleY", "abc", [&] { return num(ground->scale.y); }, "0"},
                           {"tf_scaleZ", "4", [&] { return num(ground->scale.z); }, "4"},
                           {"tf_name", "plains", [&] { return std::string(ground->name); }, "plains"},
                       });
    EXPECT_EQ(node(*window, "plains"), nullptr) << "the tree shows a new name at its next refresh";
    window->refreshTree();
    EXPECT_NE(node(*window, "plains"), nullptr);
}

TEST_F(TerrainFrames, FileButtonShowsTheChosenFile)
{
    const std::string file = home.dir + "/Data/My Terrain.osgt";
    writeFile(file, "");
    dock("hills");
    bool seen = false;
    // The answer is arranged before the click, since the click is what opens the dialog; seen then
    // proves that it did open.
    answerFileDialog(*window, "OpenTerrainDlg", file, &seen);
    click(get<QToolButton>("bt_file_terrain"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(get<QLineEdit>("tf_file")->text().toStdString(), file);
    EXPECT_EQ(get<QToolButton>("bt_file_terrain")->text(), "...");
    release();
    // Index 1 is hills, the terrain docked above. The path reaches the record with its blank
    // intact.
    EXPECT_EQ(db().terrains.terrains.items[1]->file, file);

    // A cancelled dialog leaves the field.
    dock("hills");
    // An empty answer stands for cancelling, and the path chosen before must survive it.
    answerFileDialog(*window, "OpenTerrainDlg", "", &seen);
    click(get<QToolButton>("bt_file_terrain"));
    EXPECT_EQ(get<QLineEdit>("tf_file")->text().toStdString(), file);
}

TEST_F(TerrainFrames, OffsetConvertsBetweenSystemsAsThePeersDo)
{
    luTerrain* ground = db().terrains.terrains.items[0];
    // On a sphere of radius 6378137 one degree is about 111319.49 metres, so this offset lies 1
    // degree east and 2 degrees north, with a height of 10. The two unlike angles make swapped
    // axes show up.
    ground->offset = WCoord(111319.49, 222638.98, 10, 0);
    dock("ground");
    auto* x = get<QLineEdit>("tf_offsetX");
    auto* y = get<QLineEdit>("tf_offsetY");
    auto* z = get<QLineEdit>("tf_offsetZ");
    auto* system = get<QComboBox>("cb_cType");
    auto labels = [&] {
        return (get<QLabel>("lb_offsetX")->text() + " " + get<QLabel>("lb_offsetY")->text() + " " +
                get<QLabel>("lb_offsetZ")->text())
            .toStdString();
    };
    // One character for each axis, "m" for a shown unit and "-" for a hidden one: "--m" means that
    // only the third field is in metres.
    auto units = [&] {
        return std::string(get<QLabel>("ut_offsetX")->isHidden() ? "-" : "m") +
               (get<QLabel>("ut_offsetY")->isHidden() ? "-" : "m") +
               (get<QLabel>("ut_offsetZ")->isHidden() ? "-" : "m");
    };
    EXPECT_EQ(system->toolTip(), "Coordinates System");
    EXPECT_EQ(system->currentText(), "XYZ");
    EXPECT_EQ(x->text(), "111319.49");
    EXPECT_EQ(y->text(), "222638.98");
    EXPECT_EQ(z->text(), "10.00");
    EXPECT_EQ(labels(), "X Y Z");
    EXPECT_EQ(units(), "mmm");
    // Docking and releasing converts nothing.
    release();
    EXPECT_EQ(ground->offset.ctype, 0);
    EXPECT_EQ(ground->offset.x, 111319.49);
    // The widget pointers taken before the release are used again from here on, so the frame must
    // keep its widgets from one docking to the next.
    dock("ground");

    // XYZ to LLA: east and north on the sphere of the flat system, latitude first.
    const std::vector<std::string> geo =
        words(runPeer(x->text().toStdString() + " " + y->text().toStdString() + " " + z->text().toStdString(),
                      "cs2cs -f %.5f +proj=eqc +R=6378137 +to +proj=longlat +R=6378137"));
    ASSERT_EQ(geo.size(), 3u);
    // Position and stored type cross over here: position 1 stores 2 and position 2 stores 1. cs2cs
    // prints longitude first, so its second number belongs in the X field, about 2.00000, and its
    // first in the Y field, about 1.00000.
    choose(system, 1);
    EXPECT_EQ(ground->offset.ctype, 2) << "a change is stored at once";
    EXPECT_EQ(x->text().toStdString(), geo[1]);
    EXPECT_EQ(y->text().toStdString(), geo[0]);
    EXPECT_EQ(z->text(), "10.00");
    EXPECT_EQ(labels(), "Lat Lon Alt");
    EXPECT_EQ(units(), "--m");

    // LLA to ECEF on WGS 84, from the texts shown.
    const std::vector<std::string> ecef = words(runPeer(
        x->text().toStdString() + " " + y->text().toStdString() + " " + z->text().toStdString(), "CartConvert -p 2"));
    ASSERT_EQ(ecef.size(), 3u);
    // This step starts from the latitude and longitude now shown, not from the first offset.
    // CartConvert is given the same rounded texts, in its own order of latitude first, so both
    // sides start from equal input.
    choose(system, 2);
    EXPECT_EQ(ground->offset.ctype, 1);
    EXPECT_EQ(x->text().toStdString(), ecef[0]);
    EXPECT_EQ(y->text().toStdString(), ecef[1]);
    EXPECT_EQ(z->text().toStdString(), ecef[2]);
    EXPECT_EQ(labels(), "X Y Z");
    EXPECT_EQ(units(), "mmm");

    // Saved as shown.
    release();
    // What is stored is the number as the field shows it, so the peer's printed text is parsed and
    // both sides go through num() to be compared.
    EXPECT_EQ(num(ground->offset.x), num(std::stod(ecef[0])));
    EXPECT_EQ(ground->offset.ctype, 1);
}

}  // namespace
