// The DIS frame: its settings page against the DIS section, and the entity-type map.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "GuiSupport.h"
#include "forms/DisPropFrm.h"
#include "net/LocalAddress.h"

using namespace edtest;

namespace {

// Runs each test on a freshly reset database with a real main window whose DIS frame is docked.
// The tests edit through the controls, undock the frame to make it save, and then compare the
// shared database section.
class DisFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetDatabase();
        window = std::make_unique<TMainApp>();
        ASSERT_TRUE(showWindow(*window));
        clickNode(*window, "DIS");
        ASSERT_EQ(window->currentFrame(), window->DisPropFrm);
    }
    template <class T>
    T* get(const char* name)
    {
        // findChild matches the class as well as the name, so a control that exists under another
        // type is also reported as missing.
        T* control = window->DisPropFrm->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QTabWidget* pages() { return window->DisPropFrm->findChild<QTabWidget*>("PageControl"); }
    void showMapping()
    {
        // The mapping is the second tab, index 1. A real click on the tab bar switches to it as a
        // user would.
        QTest::mouseClick(pages()->tabBar(), Qt::LeftButton, {}, pages()->tabBar()->tabRect(1).center());
    }
    // What the user types into a field, over what it showed.
    void type(QLineEdit* edit, const char* text)
    {
        // The old text has to go first, because key clicks would otherwise add to it. The keys
        // arrive as events, so they pass through the edit's own input handling.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The user's choice of an item.
    void choose(QComboBox* combo, int at)
    {
        combo->setCurrentIndex(at);
        // setCurrentIndex() doesn't raise activated, so it is sent by hand to run the frame's
        // handler for a user's choice.
        emit combo->activated(at);
    }
    // Gives -1 for a text that is not offered, which choose() would turn into an empty choice.
    int find(QComboBox* combo, const char* text) { return combo->findText(text); }
    void clickLine(int row)
    {
        auto* list = get<QListWidget>("lb_typeList");
        // Mouse events of a list belong to its viewport, and visualItemRect() gives its rectangle
        // in the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Clicking another node takes the DIS frame out of the window, and that is the moment its
    // fields are saved.
    void release() { clickNode(*window, "CIGI"); }
    QStringList lines()
    {
        QStringList out;
        auto* list = get<QListWidget>("lb_typeList");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Declared before the window and so destroyed after it: the test home outlasts the window that
    // runs on it.
    TestHome home;
    std::unique_ptr<TMainApp> window;
};

TEST_F(DisFrame, LoadShowsTheSectionAndLeavesUnknownChoicesEmpty)
{
    // Version 5, byte order 3 and coordinates 5 have no item.
    EXPECT_EQ(get<QComboBox>("cb_disver")->currentIndex(), -1);
    EXPECT_EQ(get<QComboBox>("cb_disver")->currentText(), "");
    EXPECT_EQ(get<QComboBox>("cb_endian")->currentIndex(), -1);
    EXPECT_EQ(get<QComboBox>("cb_cType")->currentIndex(), -1);
    EXPECT_EQ(get<QLineEdit>("tf_ip_addr")->text(), "239.9.9.9");
    EXPECT_EQ(get<QLineEdit>("tf_port")->text(), "3100");
    EXPECT_EQ(get<QLineEdit>("tf_siteId")->text(), "5");
    EXPECT_EQ(get<QLineEdit>("tf_appId")->text(), "6");
    EXPECT_EQ(get<QLineEdit>("tf_exoId")->text(), "7");
    EXPECT_EQ(get<QLineEdit>("tf_ghost")->text(), "120");
    EXPECT_FALSE(get<QCheckBox>("cb_DisDisabled")->isChecked());

    luDis& dis = editorDatabase().dis;
    dis.disVersion = 7;
    dis.endianness = 1;
    dis.coordType = 2;
    release();
    dis.disVersion = 7;  // the release saved the empty choices as they were
    dis.endianness = 1;
    dis.coordType = 2;
    // Docking the frame again loads it, so the values just set in the section must now show up as
    // chosen items.
    clickNode(*window, "DIS");
    EXPECT_EQ(get<QComboBox>("cb_disver")->currentText(), "7");
    EXPECT_EQ(get<QComboBox>("cb_endian")->currentText(), "Little");
    EXPECT_EQ(get<QComboBox>("cb_cType")->currentText(), "LLA");
}

TEST_F(DisFrame, SaveReadsDecimalNumbersAndCutsTheAddress)
{
    struct Case {
        const char* field;
        const char* typed;
        int expected;
    };
    luDis& dis = editorDatabase().dis;
    // Numbers are read as decimal up to the first character that doesn't fit: "010" is 10, " 12x"
    // is 12, and "0x10" stops at the x and gives 0. The port keeps 70000, while the site keeps
    // only the low 16 bits, 70000 - 65536 = 4464. The ghost time is signed, so 65535 becomes -1.
    const Case cases[] = {
        {"tf_port", "08080", 8080}, {"tf_port", "70000", 70000}, {"tf_siteId", "70000", 4464},
        {"tf_siteId", "010", 10},   {"tf_appId", "abc", 0},      {"tf_appId", " 12x", 12},
        {"tf_exoId", "-2", -2},     {"tf_ghost", "65535", -1},   {"tf_ghost", "0x10", 0},
    };
    // Any name not tested above falls through to the ghost time, so a case for another field needs
    // a branch of its own.
    auto value = [&](const std::string& field) -> int {
        if (field == "tf_port")
            return dis.port;
        if (field == "tf_siteId")
            return dis.site;
        if (field == "tf_appId")
            return dis.application;
        if (field == "tf_exoId")
            return dis.exercise;
        return dis.ghostTime;
    };
    for (const Case& c : cases) {
        // Each case docks, types and releases anew, because the value reaches the section only on
        // release.
        clickNode(*window, "DIS");
        type(get<QLineEdit>(c.field), c.typed);
        release();
        EXPECT_EQ(value(c.field), c.expected) << c.field << " " << c.typed;
    }

    clickNode(*window, "DIS");
    // Of the 23 characters typed, the first 19 are expected to be kept.
    type(get<QLineEdit>("tf_ip_addr"), "239.100.200.250.1234567");
    type(get<QComboBox>("cb_disver")->lineEdit(), "7");
    choose(get<QComboBox>("cb_endian"), 1);
    choose(get<QComboBox>("cb_cType"), 0);
    // Comes last because ticking it disables the fields used above. Their values are still
    // expected to be saved on release.
    click(get<QCheckBox>("cb_DisDisabled"));
    release();
    EXPECT_STREQ(dis.ip, "239.100.200.250.123");
    EXPECT_EQ(dis.disVersion, 7);
    EXPECT_EQ(dis.endianness, 1);
    EXPECT_EQ(dis.coordType, 0);
    EXPECT_EQ(dis.disabled, 1);

    // A version typed that is not offered is stored as its number, or 0.
    dis.disabled = 0;
    for (const auto& [typed, stored] : {std::pair{"9", 9}, std::pair{"six", 0}}) {
        clickNode(*window, "DIS");
        type(get<QComboBox>("cb_disver")->lineEdit(), typed);
        release();
        EXPECT_EQ(dis.disVersion, stored) << typed;
    }
}

TEST_F(DisFrame, DisabledHidesTheGroupsAndTheMapping)
{
    auto* disabled = get<QCheckBox>("cb_DisDisabled");
    const char* const fields[] = {"cb_disver", "tf_ip_addr", "bt_ip", "tf_port", "cb_endian"};
    // The link starts enabled, so the first click disables it and the second one restores
    // everything.
    click(disabled);
    EXPECT_FALSE(get<QGroupBox>("gb_settings")->isVisible());
    EXPECT_FALSE(get<QGroupBox>("gb_options")->isVisible());
    EXPECT_FALSE(pages()->isTabVisible(1));
    for (const char* name : fields)
        EXPECT_FALSE(get<QWidget>(name)->isEnabled()) << name;
    click(disabled);
    EXPECT_TRUE(get<QGroupBox>("gb_settings")->isVisible());
    EXPECT_TRUE(get<QGroupBox>("gb_options")->isVisible());
    EXPECT_TRUE(pages()->isTabVisible(1));
    for (const char* name : fields)
        EXPECT_TRUE(get<QWidget>(name)->isEnabled()) << name;

    // A database whose link is disabled docks with them hidden.
    release();
    // Set after the release, since a docked frame would save its own unticked box over it.
    editorDatabase().dis.disabled = 1;
    clickNode(*window, "DIS");
    EXPECT_FALSE(get<QGroupBox>("gb_settings")->isVisible());
    EXPECT_FALSE(pages()->isTabVisible(1));
}

TEST_F(DisFrame, LocalAddressButton)
{
    click(get<QToolButton>("bt_ip"));
    // The expected address is asked for at run time, so the test doesn't depend on the machine's
    // network.
    EXPECT_EQ(get<QLineEdit>("tf_ip_addr")->text().toStdString(), getLocalIp());
    EXPECT_EQ(get<QToolButton>("bt_ip")->toolTip(), "Use the actual local IP");
}

TEST_F(DisFrame, MappingShowsTheEntriesOfAKindAndEditsThem)
{
    luDatabase& db = editorDatabase();
    showMapping();
    auto* kind = get<QComboBox>("cb_kind");
    EXPECT_EQ(kind->count(), 10);
    EXPECT_EQ(kind->currentText(), "Platform");
    // A line reads kind, domain, country, category, sub-category, specific and extra, then the
    // model's name, which is empty for an entry without a model.
    EXPECT_EQ(lines(), (QStringList{"1-1-222-1-2-2-0 : tank", "1-2-225-20-2-10-0 : helo", "1-1-225-1-1-0-0 : "}));

    // An entry clicked shows its parts; the combos hold values.
    clickLine(1);
    // Row 1 is also entry 1 only because the entries before it are of the kind shown; the list
    // leaves out other kinds.
    EntityType* helo = db.dis.map.items[1];
    EXPECT_EQ(window->DisPropFrm->currentEntry(), helo);
    auto* domain = get<QComboBox>("cb_domain");
    auto* country = get<QComboBox>("cb_country");
    auto* category = get<QComboBox>("cb_category");
    auto* model = get<QComboBox>("cb_model");
    EXPECT_EQ(get<QLineEdit>("tf_kind")->text(), "Platform");
    EXPECT_EQ(domain->count(), 6);
    EXPECT_EQ(domain->currentText(), "(2) Air");
    EXPECT_EQ(domain->currentData().toInt(), 2);
    EXPECT_EQ(country->currentText(), "(225) United States");
    EXPECT_EQ(category->currentText(), "(20) Attack Helicopter");
    EXPECT_EQ(category->currentData().toInt(), 20);
    EXPECT_EQ(get<QLineEdit>("tf_sub_category")->text(), "2");
    EXPECT_EQ(get<QLineEdit>("tf_specific")->text(), "10");
    EXPECT_EQ(get<QLineEdit>("tf_extra")->text(), "0");
    EXPECT_EQ(model->currentText(), "helo");

    // A domain whose categories lack the entry's: no category chosen, Update keeps it.
    choose(domain, find(domain, "(4) Subsurface"));
    // The domain's handler writes to the entry at once, without waiting for Update.
    EXPECT_EQ(helo->domain, 4);
    EXPECT_EQ(category->count(), 8);
    // Category 20 is not among the eight of this domain, so nothing is selected, and the entry
    // must still hold 20 after Update.
    EXPECT_EQ(category->currentIndex(), -1);
    // Update runs the combos' handlers first: a country and a model chosen without them.
    country->setCurrentIndex(find(country, "(71) France"));
    // Set without activated, so only Update can carry these two choices into the entry.
    model->setCurrentIndex(find(model, "tank"));
    // The same "*" is expected to give different results: -1 for the sub-category, but 0 for the
    // specific part. The extra part is decimal and cut to 16 bits, so 070000 becomes 4464.
    type(get<QLineEdit>("tf_sub_category"), "*");
    type(get<QLineEdit>("tf_specific"), "*");
    type(get<QLineEdit>("tf_extra"), "070000");
    click(get<QPushButton>("bt_update"));
    EXPECT_EQ(helo->category, 20);
    EXPECT_EQ(helo->country, 71);
    EXPECT_EQ(helo->model, db.models.models.items[0]);
    EXPECT_EQ(helo->subcategory, -1);
    EXPECT_EQ(helo->specific, 0);
    EXPECT_EQ(helo->extra, 4464);
    // A part stored as -1 is written as "*" in the line, whereas the specific part shows its 0.
    EXPECT_EQ(lines()[1], "1-4-71-20-*-0-4464 : tank");

    // "*" typed as the domain stands for any.
    type(domain->lineEdit(), "*");
    click(get<QPushButton>("bt_update"));
    EXPECT_EQ(helo->domain, -1);
    EXPECT_EQ(lines()[1], "1-*-71-20-*-0-4464 : tank");
    EXPECT_EQ(category->currentText(), "Other") << "no categories without a domain";

    // A model item left unchosen unbinds it.
    model->setCurrentIndex(-1);
    // No Update follows: the handler alone has to clear the entry's model.
    emit model->activated(-1);
    EXPECT_EQ(helo->model, nullptr);
}

TEST_F(DisFrame, MappingNewDeleteAndKindChanges)
{
    luDatabase& db = editorDatabase();
    showMapping();
    auto* kind = get<QComboBox>("cb_kind");
    auto* list = get<QListWidget>("lb_typeList");
    // Taken before any edit, as the baseline for the later checks and as the index of the entry
    // added last.
    const int entries = db.dis.map.count;

    // A delete with no line chosen does nothing.
    click(get<QToolButton>("bt_del_type"));
    EXPECT_EQ(db.dis.map.count, entries);

    // A kind without domains: empty domain combo, "Other" as the category.
    choose(kind, 5);
    EXPECT_EQ(list->count(), 0);
    // The new entry takes its kind from the combo, here 5, and starts with zero in all other parts
    // and no model.
    click(get<QToolButton>("bt_new_type"));
    ASSERT_EQ(lines(), QStringList{"5-0-0-0-0-0-0 : "});
    EXPECT_EQ(window->DisPropFrm->currentEntry(), nullptr) << "a new entry is not current";
    // Creating an entry doesn't select it, so its line must be clicked before its fields show and
    // the delete below can find it.
    clickLine(0);
    EXPECT_EQ(get<QLineEdit>("tf_kind")->text(), "Cultural feature");
    EXPECT_EQ(get<QComboBox>("cb_domain")->count(), 0);
    EXPECT_EQ(get<QComboBox>("cb_category")->currentText(), "Other");

    // Deleting the only entry of the kind empties the list and the fields.
    click(get<QToolButton>("bt_del_type"));
    EXPECT_EQ(db.dis.map.count, entries);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(get<QLineEdit>("tf_kind")->text(), "");
    EXPECT_EQ(window->DisPropFrm->currentEntry(), nullptr);

    // A change of kind leaves no entry current: Update does nothing.
    choose(kind, 1);
    // Makes an entry current first, so that the null after the change of kind is caused by that
    // change.
    clickLine(0);
    choose(kind, 2);
    EXPECT_EQ(window->DisPropFrm->currentEntry(), nullptr);
    // The file is the reference: after the ignored Update the database is saved over it, and equal
    // contents show that no entry took the typed 9.
    const std::string before = readFile(home.db("Demo.lmb"));
    type(get<QLineEdit>("tf_specific"), "9");
    click(get<QPushButton>("bt_update"));
    db.save(home.db("Demo.lmb").c_str());
    EXPECT_EQ(readFile(home.db("Demo.lmb")), before);

    // A kind typed over: the new entry's kind is -1.
    type(kind->lineEdit(), "Foo");
    click(get<QToolButton>("bt_new_type"));
    ASSERT_EQ(db.dis.map.count, entries + 1);
    // New entries go to the end of the map, so the old count is the index of this one.
    EXPECT_EQ(db.dis.map.items[entries]->kind, -1);
    // The list follows the unknown kind as well: it shows just the entry of kind -1, printed as
    // "*".
    EXPECT_EQ(lines(), QStringList{"*-0-0-0-0-0-0 : "});

    // Load and New leave no entry current.
    choose(kind, 1);
    clickLine(0);
    // An entry is current at this point, so the null below can only come from New.
    window->MM_NewClick();
    EXPECT_EQ(window->DisPropFrm->currentEntry(), nullptr);
}

}  // namespace
