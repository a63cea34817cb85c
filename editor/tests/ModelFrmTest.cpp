// The model list and model frames: the list's changes with the entity-type map, a
// model's general fields and articulated parts, and the outside inspector.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "FrameSupport.h"
#include "forms/ModelFrm.h"

using namespace edtest;

namespace {

// Drives the editor's model list and model frames through their widgets and checks the outcome in
// the database structures, in the tree under "Models" and, in places, in the text that saved()
// gives. Names are read from the database and from the tree separately, so a test can demand the
// same order in both. Part tests bring up a model's parts page first, then type into its fields
// and let a release, a page change or another click store the values. A derived fixture adds the
// environment variables that the inspector tests run under.
class ModelFrames : public FrameTest {
protected:
    QStringList modelNames()
    {
        // Array order is kept, so comparing this list checks positions as well as names.
        QStringList out;
        for (int i = 0; i < db().models.models.count; ++i)
            out << db().models.models.items[i]->name;
        return out;
    }
    QStringList treeNames()
    {
        QStringList out;
        // The category is looked up at each call, so no item pointer is held across an edit that
        // may rebuild the tree.
        QTreeWidgetItem* category = node(*window, "Models");
        for (int i = 0; i < category->childCount(); ++i)
            out << category->child(i)->text(0);
        return out;
    }
    // The lookup goes by the name of the moment: a test that renames or deletes a model takes its
    // pointer beforehand.
    luModel* model(const char* name) { return db().findModel(name); }
    // The model's frame on its parts page, with one part clicked.
    void dockPart(const char* modelNode, const char* part)
    {
        // The order matters: the model's frame, then its page 1, then the list on it. A null part
        // leaves the page with nothing clicked.
        dock(modelNode);
        showPage("PageControl1", 1);
        if (part)
            clickLine(get<QListWidget>("lb_artparts"), part);
    }
};

TEST_F(ModelFrames, ListAddsMovesOnePlaceAndDeletes)
{
    dock("Models");
    auto* list = get<QListWidget>("lb_model");
    EXPECT_EQ(lines(list), (QStringList{"tank", "helo", "truck"}));
    // The second pass presses the button again with an empty name while "<new>" is already there.
    // The same four names must result, so a duplicate is not added.
    for (int i = 0; i < 2; ++i) {
        type(get<QLineEdit>("tf_model_name"), "");
        click(get<QToolButton>("bt_new_model"));
        EXPECT_EQ(modelNames(), (QStringList{"tank", "helo", "truck", "<new>"})) << i;
        EXPECT_EQ(treeNames(), modelNames());
        // Adding a model leaves the list docked and does not jump to the new model's frame.
        EXPECT_EQ(window->currentFrame(), window->ModelListFrm);
    }
    clickLine(list, "<new>");
    click(get<QToolButton>("bt_del"));
    EXPECT_EQ(modelNames(), (QStringList{"tank", "helo", "truck"}));

    struct Case {
        const char* line;
        const char* button;
        QStringList order;
    };
    // Each case starts from the order the one before it left. From tank, helo, truck, moving tank
    // down gives helo, tank, truck, and moving truck up gives helo, truck, tank. The last two
    // press past the top and the bottom, where the order must stay.
    const Case cases[] = {
        {"tank", "bt_down", {"helo", "tank", "truck"}},
        {"truck", "bt_up", {"helo", "truck", "tank"}},
        {"helo", "bt_up", {"helo", "truck", "tank"}},
        {"tank", "bt_down", {"helo", "truck", "tank"}},
    };
    for (const Case& c : cases) {
        clickLine(list, c.line);
        // The click alone makes the model current, before a button acts on it.
        EXPECT_STREQ(db().currentModel->name, c.line);
        click(get<QToolButton>(c.button));
        EXPECT_EQ(modelNames(), c.order) << c.line << " " << c.button;
        EXPECT_EQ(lines(list), c.order);
        EXPECT_EQ(treeNames(), c.order);
        // The selection goes with the moved model and not with its old row, so a further press
        // would move the same model.
        EXPECT_EQ(list->currentItem()->text(), c.line);
    }

    // A double click opens the model's own frame.
    doubleClickLine(list, 1);
    EXPECT_EQ(window->currentFrame(), window->ModelFrm);
    // Row 1 holds truck after the moves above. The list frame has a field of this same name, which
    // is why the current frame is checked first.
    EXPECT_EQ(get<QLineEdit>("tf_model_name")->text(), "truck");
}

TEST_F(ModelFrames, DeletingAModelUnbindsItsMapEntries)
{
    luDis& dis = db().dis;
    luModel* tank = model("tank");
    // The starting state the test rests on: entries 0 and 2 use tank, and entry 1, on helo, is the
    // one that must stay bound. The tank pointer is not used again once the model is deleted.
    ASSERT_EQ(dis.map.items[0]->model, tank);
    ASSERT_EQ(dis.map.items[2]->model, tank);
    dock("Models");
    clickLine(get<QListWidget>("lb_model"), "tank");
    click(get<QToolButton>("bt_del"));
    EXPECT_EQ(modelNames(), (QStringList{"helo", "truck"}));
    EXPECT_EQ(treeNames(), modelNames());
    EXPECT_EQ(db().currentModel, nullptr);
    EXPECT_EQ(dis.map.items[0]->model, nullptr);
    EXPECT_EQ(dis.map.items[1]->model, model("helo"));
    EXPECT_EQ(dis.map.items[2]->model, nullptr);
    // An unbound entry stays in the file with its numbers; just the name line below them changes
    // to _NULL_. The helo entry between the two still carries its name.
    const std::string text = saved();
    EXPECT_NE(text.find("1\t1\t222\t1\t2\t2\t0\n_NULL_\n"), std::string::npos);
    EXPECT_NE(text.find("1\t2\t225\t20\t2\t10\t0\nhelo\n"), std::string::npos);
    EXPECT_NE(text.find("1\t1\t225\t1\t1\t0\t0\n_NULL_\n"), std::string::npos);
    EXPECT_EQ(window->findChild<QTreeWidget*>("Categ")->currentItem(), node(*window, "Models"));
}

TEST_F(ModelFrames, GeneralEditsReachTheirFields)
{
    // Taken once, since the last row renames the model to "tiger" and a lookup of "tank" would no
    // longer find it.
    luModel* m = model("tank");
    // Joins four values into one text, so that one row can show that switching smoothing off
    // changes just the first. The expected "0 0 7.5 5" builds on earlier rows: "abc" gave a gap of
    // 0, then cycles 7.5 and factor 5.
    auto smoothing = [m] {
        return num(m->smoothing) + " " + num(m->repositionGap) + " " + num(m->cycles) + " " + num(m->factor);
    };
    // Each row gives a control, its input, a reader of the model's field and the text expected
    // from it. Text that is no number, such as "abc", stores 0.
    runEdits("tank", {
                         {"tf_model_file", "/data/models/a much longer file name.osgb",
                          [m] { return std::string(m->file); }, "/data/models/a much longer file name.osgb"},
                         {"cb_disabled", "[x]", [m] { return num(m->disabled); }, "0"},
                         {"tf_scale", "2.5", [m] { return num(m->scale); }, "2.5"},
                         {"tf_factor", "5", [m] { return num(m->factor); }, "5"},
                         {"tf_repos", "abc", [m] { return num(m->repositionGap); }, "0"},
                         {"tf_cycles", "7.5", [m] { return num(m->cycles); }, "7.5"},
                         // Off, the smoothing values stay as they were.
                         {"cb_smooth", "[x]", smoothing, "0 0 7.5 5"},
                         {"cb_light", "[x]", [m] { return num(m->lighted); }, "0"},
                         {"cb_grounded", "[x]", [m] { return num(m->grounded); }, "0"},
                         {"cb_clamped", "[x]", [m] { return num(m->clamped); }, "0"},
                         {"cb_clue_line", "[x]", [m] { return num(m->clueLine); }, "0"},
                         {"cb_show_name", "[x]", [m] { return num(m->showName); }, "0"},
                         {"cb_trace", "[x]", [m] { return num(m->trace); }, "0"},
                         {"cb_clone", "#0", [m] { return num(m->cloneMode); }, "0"},
                         {"cb_preload", "[x]", [m] { return num(m->preload); }, "0"},
                         {"tf_yaw", "45", [m] { return num(m->yaw); }, "45"},
                         {"tf_pitch", "-1.5", [m] { return num(m->pitch); }, "-1.5"},
                         {"tf_roll", "0.25", [m] { return num(m->roll); }, "0.25"},
                         {"tf_offx", "1.5", [m] { return num(m->offset[0]); }, "1.5"},
                         {"tf_offy", "abc", [m] { return num(m->offset[1]); }, "0"},
                         {"tf_offz", "-3", [m] { return num(m->offset[2]); }, "-3"},
                         {"tf_clue_size", "1.25", [m] { return num(m->clueSize); }, "1.25"},
                         {"tf_clue_at", "8", [m] { return num(m->clueLookAt); }, "8"},
                         {"cb_show_clue", "[x]", [m] { return num(m->showClue); }, "0"},
                         {"tf_eyeX", "0.5", [m] { return num(m->eye[0]); }, "0.5"},
                         {"tf_eyeY", "1", [m] { return num(m->eye[1]); }, "1"},
                         {"tf_eyeZ", "1.75", [m] { return num(m->eye[2]); }, "1.75"},
                         {"tf_model_name", "tiger", [m] { return std::string(m->name); }, "tiger"},
                     });
    // The map follows the model itself, not its name.
    EXPECT_EQ(db().dis.map.items[0]->model, m);
}

TEST_F(ModelFrames, PartEditsReachTheirFields)
{
    // Adds to an edit the model and the part that must be showing before it is made.
    struct PartEdit {
        const char* model;
        const char* part;
        Edit edit;
    };
    luModel* tank = model("tank");
    // Pointers to the parts are held from the start, so the readers still work after the last row
    // renames the rotor.
    luArticulatedPart* turret = tank->parts.items[0];
    luArticulatedPart* gun = tank->parts.items[1];
    luArticulatedPart* rotor = model("helo")->parts.items[0];
    // The limits are indexed yaw 0, pitch 1, roll 2. "[x]" flips a box and does not set it: the
    // turret's yaw axis goes to 1, while its pitch and roll axes go to 0.
    const PartEdit edits[] = {
        {"tank", "gun", {"tf_ap_node", "gun_barrel", [&] { return std::string(gun->nodeName); }, "gun_barrel"}},
        {"tank", "gun", {"tf_ap_offx", "0.25", [&] { return num(gun->pivot[0]); }, "0.25"}},
        {"tank", "gun", {"tf_ap_offy", "abc", [&] { return num(gun->pivot[1]); }, "0"}},
        {"tank", "gun", {"tf_ap_offz", "2.75", [&] { return num(gun->pivot[2]); }, "2.75"}},
        {"tank", "gun", {"tf_pitch_min", "-12.5", [&] { return num(gun->minimum[1]); }, "-12.5"}},
        {"tank", "gun", {"tf_pitch_max", "60", [&] { return num(gun->maximum[1]); }, "60"}},
        {"tank", "gun", {"cb_nodeType", "#1", [&] { return num(gun->nodeType); }, "1"}},
        {"tank", "turret", {"tf_roll_min", "-3", [&] { return num(turret->minimum[2]); }, "-3"}},
        {"tank", "turret", {"tf_roll_max", "3.5", [&] { return num(turret->maximum[2]); }, "3.5"}},
        {"tank", "turret", {"cb_ap_yaw", "[x]", [&] { return num(turret->yawAxis); }, "1"}},
        {"tank", "turret", {"tf_yaw_min", "-170", [&] { return num(turret->minimum[0]); }, "-170"}},
        {"tank", "turret", {"tf_yaw_max", "170", [&] { return num(turret->maximum[0]); }, "170"}},
        {"tank", "turret", {"cb_ap_pitch", "[x]", [&] { return num(turret->pitchAxis); }, "0"}},
        {"tank", "turret", {"cb_ap_roll", "[x]", [&] { return num(turret->rollAxis); }, "0"}},
        {"tank", "turret", {"cb_nodeType", "#0", [&] { return num(turret->nodeType); }, "0"}},
        {"helo", "rotor", {"tf_ap_name", "main rotor", [&] { return std::string(rotor->name); }, "main rotor"}},
    };
    for (const PartEdit& e : edits) {
        dockPart(e.model, e.part);
        apply(e.edit.control, e.edit.input);
        // The field is read only after the release, since typing by itself need not have reached
        // the part.
        release();
        EXPECT_EQ(e.edit.field(), e.edit.stored) << e.part << ": " << e.edit.control << " <- " << e.edit.input;
    }
}

TEST_F(ModelFrames, PartsAreStoredWhenAnotherIsChosenAddedOrThePageChanges)
{
    luModel* tank = model("tank");
    luArticulatedPart* turret = tank->parts.items[0];
    luArticulatedPart* gun = tank->parts.items[1];
    dockPart("tank", nullptr);
    auto* parts = get<QListWidget>("lb_artparts");
    EXPECT_EQ(lines(parts), (QStringList{"turret", "gun"}));
    // Opening the page selects no part, even though the list has two.
    EXPECT_EQ(window->ModelFrm->currentPart(), nullptr);
    EXPECT_EQ(get<QLineEdit>("tf_ap_name")->text(), "") << "load empties the part fields";
    EXPECT_EQ(get<QLineEdit>("tf_ap_offx")->text(), "");

    // Another part chosen: the one shown is stored first.
    clickLine(parts, "turret");
    EXPECT_EQ(get<QLineEdit>("tf_ap_node")->text(), "turret_dof");
    EXPECT_EQ(get<QComboBox>("cb_nodeType")->currentText(), "DOFT");
    type(get<QLineEdit>("tf_ap_node"), "turret_ring");
    clickLine(parts, "gun");
    EXPECT_STREQ(turret->nodeName, "turret_ring");
    // The fields must change over together with the current part; otherwise the turret's text
    // would be stored into the gun next.
    EXPECT_EQ(window->ModelFrm->currentPart(), gun);
    EXPECT_EQ(get<QLineEdit>("tf_ap_name")->text(), "gun");

    // The page changed: stored.
    type(get<QLineEdit>("tf_ap_node"), "gun_mantlet");
    // No other part is clicked and nothing is released here, so the page change alone has to store
    // the text.
    showPage("PageControl1", 0);
    EXPECT_STREQ(gun->nodeName, "gun_mantlet");
    showPage("PageControl1", 1);

    // A name the model has already: nothing added, no part current, the fields as shown.
    type(get<QLineEdit>("tf_ap_node"), "gun_cradle");
    // The model's part is called "turret", so this also shows that the comparison ignores case.
    type(get<QLineEdit>("tf_new_ap"), "TURRET");
    click(get<QToolButton>("bt_new_ap"));
    EXPECT_STREQ(gun->nodeName, "gun_cradle") << "stored before the add";
    EXPECT_EQ(tank->parts.count, 2);
    EXPECT_EQ(window->ModelFrm->currentPart(), nullptr);
    EXPECT_EQ(parts->currentItem(), nullptr);
    EXPECT_EQ(get<QLineEdit>("tf_ap_name")->text(), "gun");
    EXPECT_EQ(get<QLineEdit>("tf_ap_node")->text(), "gun_cradle");
    // The name field is emptied even when the name was refused.
    EXPECT_EQ(get<QLineEdit>("tf_new_ap")->text(), "");
    // With no part current the fields reach no part.
    type(get<QLineEdit>("tf_ap_name"), "nobody");
    release();
    EXPECT_STREQ(gun->name, "gun");

    // A new name: a new part, current and selected; an empty one gives "<new>".
    dockPart("tank", nullptr);
    // Fetched again, as the frame has just been docked anew.
    parts = get<QListWidget>("lb_artparts");
    type(get<QLineEdit>("tf_new_ap"), "hatch");
    click(get<QToolButton>("bt_new_ap"));
    // Stops the test here if the part is missing, because items[2] is read next.
    ASSERT_EQ(tank->parts.count, 3);
    EXPECT_EQ(window->ModelFrm->currentPart(), tank->parts.items[2]);
    EXPECT_EQ(parts->currentItem()->text(), "hatch");
    EXPECT_EQ(get<QLineEdit>("tf_ap_name")->text(), "hatch");
    EXPECT_EQ(get<QLineEdit>("tf_yaw_max")->text(), "90.") << "a new part's defaults";
    // Nothing is typed before this press: the add of "hatch" has emptied the name field, which
    // leads to the "<new>" part.
    click(get<QToolButton>("bt_new_ap"));
    EXPECT_EQ(lines(parts), (QStringList{"turret", "gun", "hatch", "<new>"}));
}

TEST_F(ModelFrames, DeleteRemovesThePart)
{
    luModel* tank = model("tank");
    dockPart("tank", "gun");
    auto* parts = get<QListWidget>("lb_artparts");
    click(get<QToolButton>("bt_del_ap"));
    EXPECT_EQ(lines(parts), QStringList{"turret"});
    ASSERT_EQ(tank->parts.count, 1);
    EXPECT_STREQ(tank->parts.items[0]->name, "turret");
    // The deleted part must not stay current, or the next store would write to it.
    EXPECT_EQ(window->ModelFrm->currentPart(), nullptr);
    // Nothing current: a second press removes nothing.
    click(get<QToolButton>("bt_del_ap"));
    EXPECT_EQ(tank->parts.count, 1);
    release();
    // Searches the whole saved text, so a remnant written by the delete or by the release after it
    // would show.
    EXPECT_EQ(saved().find("gun_node"), std::string::npos);
}

TEST_F(ModelFrames, FileButtonShowsTheChosenFile)
{
    // The path has a space in it, which must come through to the field and the model unchanged.
    const std::string file = home.dir + "/Data/My Model.osgt";
    writeFile(file, "");
    dock("helo");
    bool seen = false;
    // The answer is arranged before the click that opens the dialog, and seen proves that the
    // dialog did appear.
    answerFileDialog(*window, "OpenModelDlg", file, &seen);
    click(get<QToolButton>("bt_file_terrain"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(get<QLineEdit>("tf_model_file")->text().toStdString(), file);
    // The choice fills just the field at first; the release carries it to the model.
    release();
    EXPECT_EQ(model("helo")->file, file);
}

// The inspector's stand-in writes its arguments, one a line, to INSPECTOR_OUT.
class Inspector : public ModelFrames {
protected:
    void SetUp() override
    {
        // The base goes first, as home.dir is used right after it.
        ModelFrames::SetUp();
        out = home.dir + "/inspector.out";
        setenv("INSPECTOR_OUT", out.c_str(), 1);
        const char* path = getenv("PATH");
        // Copied into a string, because the pointer from getenv may not outlast a later setenv. An
        // unset PATH is kept as empty text.
        oldPath = path ? path : "";
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so values left here would reach the tests
        // that follow. Unsetting a variable that a test never set does no harm.
        unsetenv("INSPECTOR_OUT");
        unsetenv("LUMBRA_INSPECTOR");
        setenv("PATH", oldPath.c_str(), 1);
    }
    // Starts the inspector on the file text, and waits for the child to be collected.
    void inspect(const char* fileText)
    {
        // There is no release after the typing, so the inspector starts while the new text is
        // still unsaved.
        dock("tank");
        type(get<QLineEdit>("tf_model_file"), fileText);
        click(get<QPushButton>("bt_3d_inspector"));
        // A count of 0 also holds when no child was started, so callers look at the output file to
        // tell whether the inspector ran.
        EXPECT_TRUE(waitUntil([this] { return window->ModelFrm->inspectorChildren() == 0; }));
    }
    std::string out, oldPath;
};

TEST_F(Inspector, GetsTheUnsavedFileAsOneArgumentWithoutAShell)
{
    setenv("LUMBRA_INSPECTOR", fixture("inspector.sh").c_str(), 1);
    // The space, the quote and the dollar sign would each be split, paired or expanded by a shell.
    // One unchanged line in the output shows that the name arrived as a single argument.
    const char* name = "a b\"c$d.osgt";
    inspect(name);
    // The file is waited for before it is read, and the test stops if it never comes.
    ASSERT_TRUE(waitUntil([this] { return exists(out); }));
    EXPECT_EQ(readFile(out), std::string(name) + "\n");
    EXPECT_STREQ(model("tank")->file, "Data/Models/tank.osgt") << "not saved by the start";
    EXPECT_EQ(get<QPushButton>("bt_3d_inspector")->text(), "Model Inspector");
}

TEST_F(Inspector, DefaultsToOsgviewerOnThePath)
{
    unsetenv("LUMBRA_INSPECTOR");
    const std::string bin = home.dir + "/bin";
    osMakeDirs(bin.c_str());
    writeFile(bin + "/osgviewer", readFile(fixture("inspector.sh")), true);
    // The test's folder comes first, so its osgviewer is found ahead of an installed one. The old
    // PATH stays behind it for whatever the script itself calls.
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    inspect("Data/Models/tank.osgt");
    ASSERT_TRUE(waitUntil([this] { return exists(out); }));
    EXPECT_EQ(readFile(out), "Data/Models/tank.osgt\n");
}

TEST_F(Inspector, AMissingInspectorStartsNothing)
{
    // Two ways of not being found: a path with slashes, which is tried as it stands, and a bare
    // name, which is searched for on PATH.
    for (const char* setting : {"/nonexistent/inspector", "no_such_inspector_here"}) {
        setenv("LUMBRA_INSPECTOR", setting, 1);
        inspect("Data/Models/tank.osgt");
        EXPECT_EQ(window->ModelFrm->inspectorChildren(), 0) << setting;
        // The failed start must leave the editor itself running with its window shown.
        EXPECT_TRUE(window->isVisible()) << setting;
        EXPECT_FALSE(exists(out)) << setting;
    }
    // No child left behind, collected or not.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
