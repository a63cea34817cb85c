// User-data interfaces: their operations, their file layout at every version with the
// corrections of old files, the runtime-file variant, and the keyed value list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dbmodel/CInterface.h"
#include "dbmodel/KeyedValueList.h"
#include "dbmodel/Root.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/WCoord.h"

namespace {

std::string fixturePath(const char* name) { return std::string(ORV_FIXTURES_DIR) + "/userdata/" + name; }

// Reads in binary mode, so a comparison with saved output also covers line ends. A file that
// cannot be opened gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a writer on a temporary file and returns what it printed. The flush and the rewind are
// needed because the stream changes from writing to reading.
std::string written(const std::function<void(FILE*)>& write)
{
    FILE* f = tmpfile();
    write(f);
    fflush(f);
    rewind(f);
    std::string out;
    // An int, so that EOF stays distinct from a byte of value 255.
    int c;
    while ((c = fgetc(f)) != EOF)
        out += static_cast<char>(c);
    fclose(f);
    return out;
}

// Loads a fixture as a file of the given version. It uses EXPECT because ASSERT needs a function
// that returns void; if the file is absent the test fails and the caller gets an empty interface.
std::unique_ptr<UsrInterface> loadFixture(const char* name, int version)
{
    auto ui = std::make_unique<UsrInterface>(nullptr, "");
    FILE* f = fopen(fixturePath(name).c_str(), "rb");
    EXPECT_NE(f, nullptr) << name;
    if (f) {
        EXPECT_EQ(ui->load(f, version), 1);
        fclose(f);
    }
    return ui;
}

TEST(UserDataFile, CurrentLayoutLoadsAndSavesByteIdentical)
{
    auto ui = loadFixture("iface_687.txt", 687);
    EXPECT_STREQ(ui->name, "Panel");
    EXPECT_EQ(ui->version, 687);
    ASSERT_EQ(ui->groupCount(), 2);
    CInterface* dyn = ui->getGroup("BasicDyn");
    ASSERT_NE(dyn, nullptr);
    EXPECT_EQ(dyn->owner, ui.get());
    UsrVariable* speed = dyn->findVariable("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_STREQ(speed->value, "10");
    EXPECT_STREQ(speed->defaultValue, "5");
    EXPECT_EQ(speed->type, 6);
    UsrVariable* mode = dyn->findVariable("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_STREQ(dyn->getValue("mode"), "Auto");
    ASSERT_NE(mode->nested, nullptr);
    // An interface inside a variable hangs on that variable and has no owning definition. That is
    // why isOwnedBy gives 0 further down, even for kind 0.
    EXPECT_EQ(mode->nested->ownerVariable, mode);
    EXPECT_EQ(mode->nested->owner, nullptr);
    EXPECT_STREQ(mode->extra1, "note one");
    EXPECT_STREQ(mode->extra2, "tag");
    EXPECT_EQ(dyn->findNested("mode"), mode->nested);
    EXPECT_STREQ(mode->nested->getGroup("Inner")->getValue("x"), "1");
    EXPECT_EQ(mode->nested->isOwnedBy(0), 0);
    // The path names the interface, a group, a variable, then a group and a variable of the nested
    // interface. An empty group name returns the first group, here Inner.
    EXPECT_EQ(ui->findByPath("Panel:BasicDyn:mode:Inner:x"), mode->nested->getGroup("")->findVariable("x"));
    // A name without colons is looked up in the groups directly.
    EXPECT_EQ(ui->findByPath("speed"), speed);
    // The qualified name climbs through the nested interface to the outer group, but leaves out
    // the interface names, so Panel is absent.
    EXPECT_STREQ(mode->nested->getGroup("")->variableAt(0)->qualifiedName(), "BasicDyn::mode::Inner::x");

    EXPECT_EQ(written([&](FILE* f) { ui->save(f); }), slurp(fixturePath("iface_687.txt")));
    // A clone is deep and writes the same bytes.
    std::unique_ptr<UsrInterface> copy(ui->clone());
    EXPECT_NE(copy->getGroup("BasicDyn")->findVariable("mode")->nested, mode->nested);
    // The copied nested interface must point to the copied variable; a link to the original would
    // dangle once the original is gone.
    EXPECT_EQ(copy->getGroup("BasicDyn")->findVariable("mode")->nested->ownerVariable,
              copy->getGroup("BasicDyn")->findVariable("mode"));
    EXPECT_EQ(written([&](FILE* f) { copy->save(f); }), slurp(fixturePath("iface_687.txt")));
}

TEST(UserDataFile, OldVersionsReadWithTheirCorrections)
{
    struct Expect {
        const char* group;
        const char* variable;
        const char* value;
        const char* defaultValue;
        int type;
    };
    struct Row {
        const char* file;
        int version;
        const char* interfaceName;
        std::vector<Expect> vars;
    };
    // The neighbouring versions matter. At 545 gain is expected with an empty value beside its
    // default 5, while at 546 the value 5 stays although it equals the default. The agl row
    // likewise changes from true at 540 to false at 545.
    const std::vector<Row> rows = {
        {"iface_56.txt", 56, "Old", {{"G", "v", "7", "", 0}}},
        {"iface_100.txt", 100, "Old", {{"G", "v", "7", "", 0}}},
        {"iface_119.txt", 119, "Old", {{"G", "v", "7", "3", 0}}},
        {"iface_540.txt", 540, "Ctl", {{"LinearCtrl", "agl", "true", "", 2}, {"LinearCtrl", "gain", "", "2", 1}}},
        {"iface_545.txt", 545, "Ctl", {{"LinearCtrl", "agl", "false", "", 2}, {"LinearCtrl", "gain", "", "5", 1}}},
        {"iface_546.txt", 546, "Ctl", {{"G", "gain", "5", "5", 1}, {"G", "mode", "Adaptive", "", 0}}},
        {"iface_550.txt", 550, "FlightManager", {{"FlightManager", "v", "Adaptative", "", 0}}},
        {"iface_560.txt",
         560,
         "FlightManage",
         {{"LandDyn", "grounded", "1", "", 0},
          {"LandDynamics", "grounded", "1", "", 0},
          {"landdyn", "clamped", "1", "", 0}}},
        {"iface_580.txt", 580, "Land", {{"LandDyn", "clamped", "1", "", 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        auto ui = loadFixture(row.file, row.version);
        EXPECT_STREQ(ui->name, row.interfaceName);
        for (const Expect& e : row.vars) {
            SCOPED_TRACE(e.variable);
            CInterface* group = ui->getGroup(e.group);
            ASSERT_NE(group, nullptr);
            UsrVariable* v = group->findVariable(e.variable);
            ASSERT_NE(v, nullptr);
            EXPECT_STREQ(v->value, e.value);
            EXPECT_STREQ(v->defaultValue, e.defaultValue);
            EXPECT_EQ(v->type, e.type);
            EXPECT_EQ(v->group, group);
            // Loading and correcting a file must not count as using its groups.
            EXPECT_EQ(group->useCount, 0);
        }
    }
    // The version-119 nested interface: read at the file's version, equal value and
    // default emptied there too.
    auto ui = loadFixture("iface_119.txt", 119);
    UsrVariable* v = ui->getGroup("G")->findVariable("v");
    ASSERT_NE(v->nested, nullptr);
    EXPECT_EQ(v->nested->version, 119);
    EXPECT_STREQ(v->nested->getGroup("H")->findVariable("w")->value, "");
    // The Windows-written version-540 file keeps its extra text without the CR.
    auto ctl = loadFixture("iface_540.txt", 540);
    EXPECT_STREQ(ctl->getGroup("")->findVariable("agl")->extra1, "first extra");
}

TEST(UserDataFile, RuntimeFileVariant)
{
    UsrInterface ui(nullptr, "Rt");
    for (const char* name : {"BasicDyn", "LinearDyn", "linearctrl"}) {
        auto* group = new CInterface(name);
        UsrVariable* v = group->setVariable("speed", "");
        v->setDefault("10");
        UsrVariable* n = group->setVariable("sub", "");
        n->setDefault("7");
        n->nested = new UsrInterface(nullptr, "N");
        // The link back is set by hand here, because the nested interface is created by the test
        // and not by a load.
        n->nested->ownerVariable = n;
        ui.addGroup(group);
    }
    // The mode is a global switch read while saving. It is put back right after the save, or the
    // editor text below and later tests would be written in the runtime form.
    setRuntimeFileMode(1);
    const std::string rt = written([&](FILE* f) { ui.save(f); });
    setRuntimeFileMode(0);
    const std::string editor = written([&](FILE* f) { ui.save(f); });
    // The second of the four words is 1 when a nested interface follows, as it does for sub; speed
    // has 0 there. N then has 0 groups.
    const std::string nestedTail = "0\t1\t0\t0\nN\n0\n";
    // In BasicDyn the empty speed is written with its default, 10. The value of sub becomes 7 and
    // its default is blanked, as it has a nested interface. LinearDyn and linearctrl get no filled
    // values, but the default of sub is blanked there too.
    EXPECT_EQ(rt, "Rt\n3\n"
                  "BasicDyn\n2\nspeed\n10\n10\n0\t0\t0\t0\nsub\n7\n***\n" +
                      nestedTail + "LinearDyn\n2\nspeed\n***\n10\n0\t0\t0\t0\nsub\n***\n***\n" + nestedTail +
                      "linearctrl\n2\nspeed\n***\n10\n0\t0\t0\t0\nsub\n***\n***\n" + nestedTail);
    // The same interface saved afterwards shows empty values and untouched defaults again, so the
    // runtime save fills in the text and not the variables in memory.
    EXPECT_EQ(editor, "Rt\n3\n"
                      "BasicDyn\n2\nspeed\n***\n10\n0\t0\t0\t0\nsub\n***\n7\n" +
                          nestedTail + "LinearDyn\n2\nspeed\n***\n10\n0\t0\t0\t0\nsub\n***\n7\n" + nestedTail +
                          "linearctrl\n2\nspeed\n***\n10\n0\t0\t0\t0\nsub\n***\n7\n" + nestedTail);
    EXPECT_EQ(ui.getGroup("LinearDyn")->fillDefaults, 0);
    EXPECT_EQ(ui.getGroup("BasicDyn")->fillDefaults, 1);
}

TEST(UserDataFile, HostileCountsAndOverlongTextsStayInTheirFields)
{
    const std::string longName(300, 'n');
    // The file claims 999999 groups and holds one at the top level. The reader has to stop at the
    // end of the text instead of trusting the count.
    std::string text = "X\n999999\nG\n2\n" + longName + "\n" + std::string(400, 'v') + "\n***\n0\t1\t0\t0\n";
    // Nested interfaces without end: the reader stops going down.
    for (int i = 0; i < 100; ++i)
        text += "N\n1\nG\n1\nv\n1\n***\n0\t1\t0\t0\n";
    FILE* f = tmpfile();
    fputs(text.c_str(), f);
    rewind(f);
    UsrInterface ui(nullptr, "");
    // The result is left unchecked: what matters is that the load returns and that the first group
    // and variable are usable.
    ui.load(f, 687);
    fclose(f);
    ASSERT_GE(ui.groupCount(), 1);
    UsrVariable* v = ui.getGroup("G")->variableAt(0);
    ASSERT_NE(v, nullptr);
    // Of 300 letters 79 are kept, and of the 400 in the value 127, so neither text runs over into
    // the next field.
    EXPECT_EQ(std::strlen(v->name), 79u);
    EXPECT_EQ(std::strlen(v->value), 127u);
}

// A value or default longer than a field is cut where the cut may fall on blanks: what is
// kept ends in no blank, so it is written whole and reads back as it was.
TEST(UserDataFile, AValueCutOnBlanksReadsBackAsItWasSaved)
{
    struct Row {
        const char* what;
        std::string value;
        std::string defaultValue;
        std::size_t valueLength;
        std::size_t defaultLength;
    };
    // Blanks are written as @ in the file. The first value has 125 letters, two blanks and "15";
    // cut to 127 it would end in the two blanks, so 125 remain. The default has 120 letters before
    // ten blanks; the cut leaves seven of them, which are dropped, so 120 remain.
    const Row rows[] = {
        {"value cut after two blanks", std::string(125, 'v') + "@@15", "***", 125, 0},
        {"default cut inside a run of blanks", "7", std::string(120, 'd') + std::string(10, '@') + "w", 1, 120},
    };
    for (const Row& row : rows) {
        const std::string text = "X\n1\nG\n1\nv\n" + row.value + "\n" + row.defaultValue + "\n0\t0\t0\t0\n";
        auto load = [](const std::string& bytes) {
            auto ui = std::make_unique<UsrInterface>(nullptr, "");
            FILE* f = tmpfile();
            fputs(bytes.c_str(), f);
            rewind(f);
            ui->load(f, kDbFormatVersion);
            fclose(f);
            return ui;
        };
        const auto first = load(text);
        // Yields null when the group is absent, so the assertion reports the row instead of the
        // test crashing.
        const UsrVariable* v = first->getGroup("G") ? first->getGroup("G")->variableAt(0) : nullptr;
        ASSERT_NE(v, nullptr) << row.what;
        EXPECT_EQ(std::strlen(v->value), row.valueLength) << row.what;
        EXPECT_EQ(std::strlen(v->defaultValue), row.defaultLength) << row.what;
        const std::string saved = written([&](FILE* f) { first->save(f); });
        const auto again = load(saved);
        // A second save has to repeat the first exactly. A blank left at the end of a cut text
        // could be lost in the load and make the two differ.
        EXPECT_EQ(written([&](FILE* f) { again->save(f); }), saved) << row.what;
    }
}

TEST(UserData, Operations)
{
    UsrInterface empty(nullptr, "E");
    // An empty name stands for the first group, so without groups the answer is null.
    EXPECT_EQ(empty.getGroup(""), nullptr);
    EXPECT_EQ(empty.getGroup(nullptr), nullptr);

    UsrInterface ui(nullptr, "Ui");
    auto* a = new CInterface("A");
    auto* b = new CInterface("B");
    ui.addGroup(a);
    ui.addGroup(b);
    ui.addGroup(nullptr);
    EXPECT_EQ(ui.getGroup(""), a);
    EXPECT_EQ(ui.getGroup("B"), b);
    // Group names are compared with their case.
    EXPECT_EQ(ui.getGroup("b"), nullptr);

    // Blanks around the value are removed, and a new variable takes its name as its label.
    UsrVariable* x = a->setVariable("x", " 1 ");
    EXPECT_STREQ(x->value, "1");
    EXPECT_STREQ(x->label, "x");
    // For a name already present the existing variable is returned and its value stays: the "2" is
    // ignored. Changing a value is the work of setValue.
    EXPECT_EQ(a->setVariable("x", "2"), x);
    EXPECT_STREQ(x->value, "1");
    // The result is 0 when the trimmed text equals the present value, 1 after a change and -1 when
    // there is no such variable.
    EXPECT_EQ(a->setValue("x", "\t1  "), 0);
    EXPECT_EQ(a->setValue("x", "3"), 1);
    EXPECT_EQ(a->setValue("nope", "3"), -1);
    x->setValue("");
    x->setDefault("  9\t");
    // An empty value falls back on the default, which compareValue goes by as well.
    EXPECT_STREQ(a->getValue("x"), "9");
    EXPECT_STREQ(a->getValue("nope"), "");
    EXPECT_EQ(a->compareValue("x", "9"), 1);
    EXPECT_EQ(a->compareValue("x", "8"), 0);
    EXPECT_EQ(a->compareValue("nope", "9"), -1);
    EXPECT_EQ(a->setFlag1("nope", 0), -1);
    // A missing variable gives 0 here, not the -1 of setValue and setFlag1, so the results cannot
    // be tested alike.
    EXPECT_EQ(a->setDefault("nope", "1"), 0);

    // Appending a variable made elsewhere: null refused, one held already not stored twice.
    a->addVariable(nullptr);
    auto* made = new UsrVariable("made", "m");
    a->addVariable(made);
    a->addVariable(made);
    EXPECT_EQ(made->group, a);
    EXPECT_EQ(a->variables.count, 2);
    EXPECT_EQ(a->variableAt(1), made);
    EXPECT_EQ(a->variableAt(2), nullptr);
    EXPECT_EQ(a->variableAt(-1), nullptr);

    // Summary: listed, non-empty effective values.
    auto* s = new CInterface("S");
    // The variable hidden is taken out of the summary by its flag, and blank drops out because its
    // value is emptied below.
    for (const char* n : {"p", "q", "r", "hidden", "blank"}) {
        UsrVariable* v = s->setVariable(n, n);
        v->inSummary = std::strcmp(n, "hidden") != 0;
    }
    s->findVariable("p")->setValue("a");
    s->findVariable("q")->setValue("b");
    s->findVariable("r")->setValue("c");
    s->findVariable("blank")->setValue("");
    EXPECT_STREQ(s->summarize(), "[a, b, c]");
    auto* none = new CInterface("None");
    EXPECT_STREQ(none->summarize(), "");
    const std::string longText(100, 'z');
    s->findVariable("p")->setValue(longText.c_str());
    // The summary is cut at 49 characters, counting the opening bracket, however long the values
    // are.
    EXPECT_EQ(std::strlen(s->summarize()), 49u);
    // This group was not added to an interface, so the test deletes it. The group S is handed over
    // on the next line instead.
    delete none;
    ui.addGroup(s);

    // Keep, edit, restore; clear values; labels.
    ui.keepValues();
    x->setValue("edited");
    ui.restoreValues();
    // The value kept was empty, with 9 as default. The restore has to bring back the empty value
    // and not the default that getValue shows.
    EXPECT_STREQ(x->value, "");
    x->setValue("5");
    ui.clearValues(0);
    EXPECT_STREQ(x->value, "");
    x->label[0] = '\0';
    ui.fillLabels(&ui);
    EXPECT_STREQ(x->label, "x");

    // Use counts and the last used variable; clearUse leaves the share count.
    ui.shareCount = 2;
    // Marking a variable counts upward through its group to the interface, which also remembers it
    // as the last used.
    x->markUsed();
    EXPECT_EQ(ui.useCount, 1);
    EXPECT_EQ(a->useCount, 1);
    EXPECT_EQ(ui.lastUsed, x);
    ui.clearUse();
    EXPECT_EQ(ui.useCount, 0);
    EXPECT_EQ(x->useCount, 0);
    EXPECT_EQ(ui.lastUsed, nullptr);
    EXPECT_EQ(ui.shareCount, 2);

    // Merge takes values of namesakes only.
    UsrInterface other(nullptr, "O");
    auto* oa = new CInterface("A");
    oa->setVariable("x", "merged");
    oa->setVariable("new", "ignored");
    other.addGroup(oa);
    ui.merge(&other);
    EXPECT_STREQ(x->value, "merged");
    EXPECT_EQ(a->findVariable("new"), nullptr);

    // Renames, duplicates, removals.
    EXPECT_EQ(ui.renameGroup("B", "C"), 1);
    // B became C in the line before, so there is nothing left to rename and the result is 0.
    EXPECT_EQ(ui.renameGroup("B", "D"), 0);
    // The interface now holds A, C, S and a second A. Removing the duplicate leaves three; keeping
    // just A then removes C and S, hence the 2; a null name removes the last one.
    ui.addGroup(new CInterface("A"));
    ui.removeDuplicates();
    EXPECT_EQ(ui.groupCount(), 3);
    EXPECT_EQ(ui.removeOtherGroups("A"), 2);
    EXPECT_EQ(ui.groupCount(), 1);
    EXPECT_EQ(ui.removeOtherGroups(nullptr), 1);
    EXPECT_EQ(ui.groupCount(), 0);

    // Groups of a definition's kind.
    Root routine(92, "Go");
    Root plain(14, "Tank");
    // A definition of kind 92 gets one group under its own name, and repeating the call adds none.
    // The one of kind 14 gets no group.
    ui.addGroupsOf(&routine);
    ui.addGroupsOf(&routine);
    ui.addGroupsOf(&plain);
    EXPECT_EQ(ui.groupCount(), 1);
    EXPECT_STREQ(ui.getGroup("")->name, "Go");
    UsrInterface owned(&routine, "R");
    EXPECT_EQ(owned.isOwnedBy(92), 1);
    EXPECT_EQ(owned.isOwnedBy(14), 0);
}

// A group keeps 85 characters of its name: the group of a definition with a longer name
// is still its own group after a save and a load, so saving again adds none.
TEST(UserData, TheGroupOfALongDefinitionNameIsFoundAgainAfterALoad)
{
    // The name has 108 characters, more than a group keeps, so a plain comparison with the stored
    // name would fail.
    const std::string longName = "Pk" + std::string(105, '4') + "t";
    Root packet(162, longName.c_str());
    UsrInterface ui(&packet, longName.c_str());
    ui.addGroupsOf(&packet);
    ui.addGroupsOf(&packet);
    ASSERT_EQ(ui.groupCount(), 1);
    ASSERT_NE(ui.getGroup(longName.c_str()), nullptr);
    ui.getGroup(longName.c_str())->setVariable("rate", "5");
    const std::string first = written([&](FILE* f) { ui.save(f); });

    UsrInterface loaded(&packet, longName.c_str());
    FILE* f = tmpfile();
    fputs(first.c_str(), f);
    rewind(f);
    ASSERT_EQ(loaded.load(f, kDbFormatVersion), 1);
    fclose(f);
    loaded.addGroupsOf(&packet);
    EXPECT_EQ(loaded.groupCount(), 1);
    EXPECT_EQ(written([&](FILE* out) { loaded.save(out); }), first);
    ASSERT_NE(loaded.getGroup(longName.c_str()), nullptr);
    EXPECT_STREQ(loaded.getGroup(longName.c_str())->getValue("rate"), "5");
    // Nothing is removed, because the long name is recognised as that of the one group present.
    EXPECT_EQ(loaded.removeOtherGroups(longName.c_str()), 0);
    EXPECT_EQ(loaded.renameGroup(longName.c_str(), "Pk"), 1);
    // The stored name is now "Pk", which the long name begins with. That must not count as a
    // match: a long name matches its cut form and not any shorter beginning.
    EXPECT_EQ(loaded.getGroup(longName.c_str()), nullptr);
}

TEST(UserData, PositionsFromAnEntityState)
{
    uint8_t state[92] = {};
    const double x = 48.8566, y = 2.3522;
    const float z = 35.5f, speed = 12.0f, heading = 1.5f;
    // The fields are copied in as bytes, because offset 60 is not a multiple of 8 and a double may
    // not be accessed there directly. The first two coordinates are doubles, the other fields
    // floats.
    std::memcpy(state + 60, &x, 8);
    std::memcpy(state + 68, &y, 8);
    std::memcpy(state + 76, &z, 4);
    std::memcpy(state + 32, &speed, 4);
    std::memcpy(state + 40, &heading, 4);
    UsrInterface ui(nullptr, "P");
    auto* g = new CInterface("WCoord");
    const char* names[] = {"x", "y", "z", "speed", "heading", "other"};
    const int types[] = {3, 4, 5, 6, 7, 8};
    // Types 3 to 7 go with the five quantities and are overwritten. The variable of type 8 has no
    // source in the state and keeps "old".
    for (int i = 0; i < 6; ++i)
        g->setVariable(names[i], "old")->type = types[i];
    ui.addGroup(g);
    ui.fillPositionValues(state);
    EXPECT_STREQ(g->getValue("x"), "48.8566");
    EXPECT_STREQ(g->getValue("y"), "2.3522");
    EXPECT_STREQ(g->getValue("z"), "35.5");
    EXPECT_STREQ(g->getValue("speed"), "12");
    EXPECT_STREQ(g->getValue("heading"), "1.5");
    EXPECT_STREQ(g->getValue("other"), "old");
}

TEST(UserData, CoordinatesReadTheirGroupThroughTheInterface)
{
    UsrInterface ui(nullptr, "Pos");
    auto* g = new CInterface("WCoord");
    g->setVariable("x", "1.5");
    g->setVariable("y", "")->setDefault("-2");
    g->setVariable("z", "");
    ui.addGroup(g);
    // The starting 9 differs from the group's values, so a coordinate that was left alone can be
    // told from one that was set.
    WCoord c(9, 9, 9, 0);
    c.setUserData(&ui);
    EXPECT_EQ(c.x, 1.5);
    EXPECT_EQ(c.y, -2);  // the default of an empty value
    EXPECT_EQ(c.z, 9);   // empty: unchanged
}

TEST(KeyedValues, Cases)
{
    KeyedValueList list;
    EXPECT_EQ(list.addInt(7, 1), 1);
    // Adding does not replace: the key now has two entries, and a lookup returns the first.
    // removeKey takes out both.
    EXPECT_EQ(list.addInt(7, 2), 1);
    EXPECT_EQ(list.getInt(7, 0), 1);
    EXPECT_EQ(list.countKey(7), 2);
    list.removeKey(7);
    EXPECT_EQ(list.countKey(7), 0);
    EXPECT_EQ(list.hasKey(7), 0);

    EXPECT_EQ(list.setDouble(1, 2.5), 1);  // appended
    EXPECT_EQ(list.setDouble(1, 3.5), 0);  // the index of the existing entry
    EXPECT_EQ(list.getDouble(1, 0), 3.5);
    EXPECT_EQ(list.setFloat(2, 1.25f), 1);
    // A result of 1 means two things: appended in the line before, and here the index of the
    // existing entry, since key 1 holds index 0.
    EXPECT_EQ(list.setFloat(2, 0.5f), 1);  // index 1
    // The second argument, when 1, takes the entry out of the list, so the key is gone afterwards;
    // with 0 it stays.
    EXPECT_EQ(list.getFloat(2, 1), 0.5f);
    EXPECT_EQ(list.hasKey(2), 0);

    const char* first = list.setText(3, "one");
    EXPECT_STREQ(first, "one");
    const char* second = list.setText(3, "two");  // the old copy freed (LSan checks)
    EXPECT_STREQ(second, "two");
    EXPECT_STREQ(list.getText(3, 0), "two");
    EXPECT_EQ(list.getText(99, 1), nullptr);
    const int before = list.entries.count;
    // The text can still be read after its entry has left the list, and the test has nothing to
    // free for it.
    EXPECT_STREQ(list.getText(3, 1), "two");
    EXPECT_EQ(list.entries.count, before - 1);

    void* block = malloc(16);
    // The last argument hands the block to the list, which frees it, so it has to come from
    // malloc.
    list.setPointer(4, block, 1);
    list.setInt(4, 11);  // the owned block is freed when the entry changes type
    EXPECT_EQ(list.getInt(4, 0), 11);
    void* kept = malloc(8);
    list.addPointer(5, kept, 1);
    EXPECT_EQ(list.getPointer(5, 1), kept);  // handed over, not freed with the entry
    free(kept);
    list.addText(6, "owned");
    list.clearEntries();
    EXPECT_EQ(list.entries.count, 0);
    // Clearing a list that is already empty has to do no harm.
    list.clearEntries();
    // Asking to remove a key that is absent gives 0, or null for a pointer.
    EXPECT_EQ(list.getInt(6, 1), 0);
    EXPECT_EQ(list.getPointer(6, 1), nullptr);
}

}  // namespace
