/*
 * Checks how lists of SQL databases, their tables and columns are written, read back and edited.
 * The text helpers build records by hand for a chosen version, so a test can sit on both sides of
 * a layout change, while fill builds a list through the model's own calls. Most reads end on a
 * marker word, "tail" or "next": if the reader takes one word too many or too few, the marker is
 * not what comes out next. Other tests work in memory on layout, cloning, lookup and the C texts
 * made from column types.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/GisViewer.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/SqlDatabase.h"

using namespace dbtest;

namespace {
// The record-base part of a version between 138 and 409: no description, name, id and
// kind, display words, an empty code block and five empty snippets.
std::string baseObjText(const char* name, int kind)
{
    return std::string("NULL\n") + name + "\n-1\t" + std::to_string(kind) + "\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n";
}

std::string columnText(int version, const char* name)
{
    // Seven flag words follow the third text; the last is 7 so that a shift in the reading order
    // shows up in flags[6].
    std::string text = std::string(name) + "\nINT\n***\n1\t0\t0\t0\t0\t0\t7\n***\n***\n1\t1\n";
    // From 179 on a size text follows, led by its length. The 2 makes the reader take "10" and
    // leave the "0" appended next, although the two stand together as "100" on one line.
    if (version > 178)
        text += "2\n10";
    return text + "0\n";
}

std::string tableText(int version, int columns)
{
    std::string text = "0\t0\t0\t0\nNULL\nNULL\n" + baseObjText("Orders", 103);
    // Versions above 176 have three more words on this line. The older form leaves the table's own
    // starting values in place, which the gate test expects to be 0 and 1.
    text += version > 176 ? "1\t5.000000\t7\t8\t9\n" : "1\t5.000000\n";
    text += std::to_string(columns) + "\n";
    // Column 1 repeats the name c0, so three columns give c0, c0 and c2, of which a table keeps
    // two.
    for (int i = 0; i < columns; ++i)
        text += columnText(version, i == 1 ? "c0" : std::string("c").append(std::to_string(i)).c_str());
    return text;
}

// Gives an empty string when the file cannot be opened, so a side file that was not written fails
// the comparison instead of crashing the test.
std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}

// Fills a list with the cases that are hard to store: a line break inside a text, a size apart
// from its type, a flag in the middle of the flag words, a reference to a table created later, and
// a second database without tables.
void fill(SqlDbList& list)
{
    strcpy(list.host, "db.example");
    strcpy(list.user, "reader");
    strcpy(list.password, "s3cret");
    list.disabled = 0;
    SqlDbRep* shop = list.addNew("Shop");
    shop->sqlOption = 4;
    shop->off = 1;
    auto* orders = static_cast<TableRep*>(shop->createChild(103, 10, 20, "Orders"));
    TableColumn* id = orders->newColumn();
    strcpy(id->name, "id");
    strcpy(id->sqlType, "INT");
    id->flags[2] = 1;
    orders->addColumn(id);
    TableColumn* note = orders->newColumn();
    strcpy(note->name, "note");
    strcpy(note->sqlType, "VARCHAR()");
    note->sizeText = strDup("40");
    note->reference = strDup("Customers");
    note->columnText2 = strDup("free\ntext");
    orders->addColumn(note);
    shop->createChild(103, 30, 40, "Customers");
    list.addNew("Archive");
}
}  // namespace

TEST(SqlDatabase, InlineAndSideFileListsRoundTrip)
{
    IdCounter counter;
    TempDir dir;
    SqlDbList list;
    fill(list);
    // Without a folder the records are written into the list's own stream; with one, a record goes
    // to a .ptn file named after it.
    const std::string inlineText = writeToString([&](FILE* f) { list.write(f, nullptr); });
    // The head is host, user, password, the disabled word and the number of records.
    EXPECT_EQ(inlineText.rfind("db.example\nreader\ns3cret\n0\n2\n", 0), 0u);
    SqlDbList back;
    FILE* in = streamOf(inlineText + "tail\n");
    back.read(in, kDbFormatVersion, nullptr);
    EXPECT_EQ(readRecordWord(in), "tail");
    fclose(in);
    ASSERT_EQ(back.records.count, 2);
    // Comparing a second write with the first covers the fields that have no check of their own
    // below.
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f, nullptr); }), inlineText);
    auto* shop = static_cast<SqlDbRep*>(back.find("Shop"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->sqlOption, 4);
    auto* orders = static_cast<TableRep*>(shop->findByName(103, "Orders"));
    ASSERT_NE(orders, nullptr);
    ASSERT_EQ(orders->columns.count, 2);
    EXPECT_STREQ(orders->columns.items[1]->sizeText, "40");
    EXPECT_STREQ(orders->columns.items[1]->columnText2, "free\ntext");
    EXPECT_EQ(orders->columns.items[0]->flags[2], 1);

    const std::string side = dir.str();
    const std::string mainText = writeToString([&](FILE* f) { list.write(f, side.c_str()); });
    // A side file opens with the record's kind and the format version. The 4 after them is the
    // sqlOption set in fill.
    EXPECT_EQ(fileText(side + "/Shop.ptn").rfind("102\t687\n4\n", 0), 0u);
    SqlDbList sideBack;
    in = streamOf(mainText);
    sideBack.read(in, kDbFormatVersion, side.c_str());
    fclose(in);
    // Both lists have to be linked before their texts are compared, since a layout done on one
    // side alone could show up as a difference.
    sideBack.link();
    ASSERT_EQ(sideBack.records.count, 2);
    list.link();  // linking lays the tables out
    EXPECT_EQ(writeToString([&](FILE* f) { sideBack.write(f, nullptr); }),
              writeToString([&](FILE* f) { list.write(f, nullptr); }));
}

TEST(SqlDatabase, ASideFileOfAnotherKindIsRefused)
{
    TempDir dir;
    const std::string side = dir.str();
    FILE* f = fopen((side + "/Pat.ptn").c_str(), "w");
    // The first word is 98 where a database's side file has 102. The sqlOption of 4 behind it must
    // not reach the record, which the check for 0 proves.
    fputs("98\t687\n4\n100\t100\t0\n", f);
    fclose(f);
    SqlDbList list;
    // Pat has a side file of the wrong kind and Missing has none. Both names still count as
    // records, so one bad file does not shift or drop the others.
    FILE* in = streamOf("localhost\nroot\n***\n0\n2\nPat\nMissing\n");
    // The refusal is reported on standard output, so the capture has to begin before the read and
    // be fetched after it.
    testing::internal::CaptureStdout();
    list.read(in, kDbFormatVersion, side.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    fclose(in);
    EXPECT_NE(out.find("Pat"), std::string::npos);
    ASSERT_EQ(list.records.count, 2);
    EXPECT_EQ(static_cast<SqlDbRep*>(list.records.items[0])->sqlOption, 0);  // stays empty
    EXPECT_EQ(static_cast<SqlDbRep*>(list.records.items[1])->iconY, 150);
}

TEST(SqlDatabase, ListAndRecordGates)
{
    struct Case {
        const char* name;
        int version;
        std::string text;
        const char* host;
        int disabled;
    };
    // The rows sit in pairs around two layout changes. At 392 the 0 after "p" is the record count;
    // at 393 the same place holds the disabled word, so "1\n0\n" means disabled and no records. At
    // 177 the lone 0 is the count and the host keeps its starting value.
    const std::vector<Case> cases = {
        {"177 has no connection", 177, "0\n", "localhost", 0},
        {"178 reads it", 178, "h\nu\np\n0\n", "h", 0},
        {"392 has no disabled word", 392, "h\nu\np\n0\n", "h", 0},
        {"393 reads it", 393, "h\nu\np\n1\n0\n", "h", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqlDbList list;
        FILE* in = streamOf(c.text + "tail\n");
        list.read(in, c.version, nullptr);
        EXPECT_EQ(readRecordWord(in), "tail");
        fclose(in);
        EXPECT_STREQ(list.host, c.host);
        EXPECT_EQ(list.disabled, c.disabled);
    }

    for (int version : {174, 175}) {
        SCOPED_TRACE(version);
        // The third word, which sets off, exists from 175 on. At 174 off has to stay 0 and the
        // record base must begin right after the 8.
        const std::string icons = version > 174 ? "7\t8\t1\n" : "7\t8\n";
        FILE* in = streamOf("3\n" + icons + baseObjText("Shop", 102) + "0\ntail\n");
        SqlDbRep record("");
        record.read(in, version);
        EXPECT_EQ(readRecordWord(in), "tail");
        fclose(in);
        EXPECT_EQ(record.iconY, 8);
        EXPECT_EQ(record.off, version > 174 ? 1 : 0);
        EXPECT_STREQ(record.name, "Shop");
    }
}

TEST(SqlDatabase, TableGatesAndRepeatedColumns)
{
    // Two changes are covered: 176 to 177 adds the table words, 178 to 179 adds the size text of a
    // column.
    for (int version : {176, 177, 178, 179}) {
        SCOPED_TRACE(version);
        TableList list;
        TableRep table(0, 0, &list);
        FILE* in = streamOf(tableText(version, 3) + "tail\n");
        table.read(in, version);
        EXPECT_EQ(readRecordWord(in), "tail");
        fclose(in);
        EXPECT_EQ(table.off, 1);
        EXPECT_FLOAT_EQ(table.tableReal, 5.0f);
        EXPECT_EQ(table.tableWord1, version > 176 ? 7 : 0);
        EXPECT_EQ(table.tableWord2, version > 176 ? 8 : 1);
        ASSERT_EQ(table.columns.count, 2);  // the repeated "c0" is dropped
        EXPECT_STREQ(table.columns.items[0]->name, "c0");
        EXPECT_STREQ(table.columns.items[1]->name, "c2");
        EXPECT_EQ(table.columns.items[0]->selected, 0);
        // The three column texts differ in nothing but their names, so it is the read that leaves
        // just the last kept column selected.
        EXPECT_EQ(table.columns.items[1]->selected, 1);
        EXPECT_EQ(table.columns.items[0]->flags[6], 7);
        if (version > 178) {
            ASSERT_NE(table.columns.items[0]->sizeText, nullptr);
            EXPECT_STREQ(table.columns.items[0]->sizeText, "10");
        } else {
            EXPECT_EQ(table.columns.items[0]->sizeText, nullptr);
        }
    }
}

// A table whose flags word is set keeps its columns through a clear and frees them when
// it goes: the sanitizer build reports the columns of such a table read from a file as
// leaked otherwise.
TEST(SqlDatabase, ATableWithItsFlagsWordSetFreesItsColumnsWhenItGoes)
{
    TableList list;
    TableRep source(0, 0, "Orders", &list);
    source.flags = 1;
    for (const char* name : {"id", "note"}) {
        TableColumn* column = source.newColumn();
        strcpy(column->name, name);
        // An allocated text in the column lets the leak check notice a column's texts as well as
        // the column itself.
        column->reference = strDup("Customers");
        ASSERT_EQ(source.addColumn(column), 1);
    }
    const std::string text = writeToString([&](FILE* f) { source.write(f); });
    // Held by pointer so that the table can be destroyed at a chosen point, while the list it was
    // built with still exists.
    auto table = std::make_unique<TableRep>(0, 0, &list);
    FILE* in = streamOf(text);
    table->read(in, kDbFormatVersion);
    fclose(in);
    EXPECT_EQ(table->flags, 1);
    ASSERT_EQ(table->columns.count, 2);
    table->clear();
    EXPECT_EQ(table->columns.count, 2) << "a set flags word keeps the columns through a clear";
    table.reset();
}

TEST(SqlDatabase, LayoutAnchorsParentsAndActivity)
{
    IdCounter counter;
    SqlDbRep db("Shop");
    auto* small = static_cast<TableRep*>(db.createChild(103, 200, 100, "T"));
    ASSERT_NE(small, nullptr);
    TableColumn* ab = small->newColumn();
    strcpy(ab->name, "ab");
    small->addColumn(ab);
    small->layout(1.0f);
    EXPECT_EQ(small->w, 100);
    EXPECT_EQ(small->h, 45);
    Point2i corner;
    small->getAnchor(0, &corner);
    // The table's position is its centre. With x 200 and width 100 the left edge is 150 and the
    // right edge 250; anchor 0 is the top left corner and anchor 2 the bottom right, at 100 +
    // 22.5, cut to 122.
    EXPECT_EQ(corner.x, 150);
    EXPECT_EQ(corner.y, 77);  // 100 - 22.5, cut toward zero
    small->getAnchor(2, &corner);
    EXPECT_EQ(corner.x, 250);
    EXPECT_EQ(corner.y, 122);
    for (const char* name : {"c2", "c3"}) {
        TableColumn* c = small->newColumn();
        strcpy(c->name, name);
        small->addColumn(c);
    }
    // Layout has to run again once columns are added. The two new ones raise the height by 48,
    // from 45 to 93.
    small->layout(1.0f);
    EXPECT_EQ(small->h, 93);
    TableColumn* empty = small->newColumn();
    // A column whose name was left unfilled is refused with 0. The table has not taken it, so the
    // caller still has to delete it.
    EXPECT_EQ(small->addColumn(empty), 0);
    delete empty;

    EXPECT_EQ(small->parent, &db);
    EXPECT_STREQ(small->qualifiedName(), "Shop::T");
    // A database is its own parent, so code that climbs the parent links cannot count on reaching
    // null at the top.
    EXPECT_EQ(db.parent, &db);
    EXPECT_EQ(db.createChild(5, 0, 0, "X"), nullptr);
    auto copy = std::unique_ptr<SqlDbRep>(static_cast<SqlDbRep*>(db.clone()));
    EXPECT_EQ(copy->iconX, 110);
    EXPECT_EQ(copy->id, -1);
    ASSERT_EQ(copy->count(), 1);
    EXPECT_NE(copy->tables.tables.items[0], small);
    // The cloned tables have to point to the cloned database. Left on the original, they would
    // refer to a record that can go away before them.
    EXPECT_EQ(copy->tables.tables.items[0]->parent, copy.get());

    SqlDbList list;
    list.addNew("A");
    list.addNew("B")->off = 1;
    // B is switched off by its own word, which leaves A. The list's disabled word then overrides
    // both and gives 0.
    EXPECT_EQ(list.countActive(), 1);
    list.disabled = 1;
    EXPECT_EQ(list.countActive(), 0);
    // Renaming to a name already in the list is refused and A keeps its name, which is why the
    // next rename still finds it.
    EXPECT_EQ(list.rename("A", "B"), 0);
    EXPECT_EQ(list.rename("A", "C"), 1);
    EXPECT_NE(list.find("C"), nullptr);
    EXPECT_EQ(list.getAll(102), nullptr);
}

TEST(SqlDatabase, GisViewerSectionReadsBackWhatItWrites)
{
    GisViewer viewer;
    const std::string text = writeToString([&](FILE* f) { viewer.write(f); });
    EXPECT_EQ(text, "0\n0\n0\n");
    // The section has two words up to version 81 and three from 82 on.
    for (int version : {81, 82, 687}) {
        FILE* in = streamOf(version > 81 ? text + "next\n" : "0\n0\nnext\n");
        viewer.read(in, version);
        EXPECT_EQ(readRecordWord(in), "next") << version;
        fclose(in);
    }
    // The second word is a count of texts: with 2, the reader has to pass over A and B before it
    // takes the closing 0.
    FILE* in = streamOf("0\n2\nA\nB\n0\nnext\n");
    viewer.read(in, 687);
    EXPECT_EQ(readRecordWord(in), "next");
    fclose(in);
}

TEST(SqlDatabase, ColumnTypeTexts)
{
    struct Case {
        const char* type;
        const char* declaration;
        const char* format;
        const char* assignment;
    };
    // Type names match in either case, and the "()" matters: INT gives int, int() gives long. The
    // column's size of 12 shows up just for VARBINARY() and VARCHAR(), while DATE has a fixed 100.
    // GEOMETRY is handled as text but has no usable format.
    const std::vector<Case> cases = {
        {"INT", "int col", "'%d'", "v = atoi(s)"},
        {"int()", "long col", "'%ld'", "v = atol(s)"},
        {"DECIMAL()", "double col", "'%f'", "v = atof(s)"},
        {"BINARY", "bool col", "'%d'", "v = (bool) atoi(s)"},
        {"VARBINARY()", "bool col[12]", "'%d'", "// unsupported yet!"},
        {"CHAR", "char col", "'%c'", "v = (char)atoi(s)"},
        {"VARCHAR()", "char col[12]", "'%s'", "snprintf(v, sizeof(v), \"%s\", s)"},
        {"TEXT", "char* col", "'%s'", "v = strAlloc(s)"},
        {"BLOB", "char* col", "'%s'", "v = strAlloc(s)"},
        {"DATE", "char col[100]", "'%s'", "snprintf(v, sizeof(v), \"%s\", s)"},
        {"DATETIME", "long col", "'%ld'", "v = atol(s)"},
        {"TIMESTAMP", "long col", "'%ld'", "v = atol(s)"},
        {"YEAR", "int col", "'%d'", "v = atoi(s)"},
        {"SET", "char* col", "'%s'", "v = strAlloc(s)"},
        {"GEOMETRY", "char* col", "???", "v = strAlloc(s)"},
    };
    TableColumn column(nullptr);
    strcpy(column.name, "col");
    column.sizeText = strDup("12");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        strcpy(column.sqlType, c.type);
        EXPECT_STREQ(columnDeclaration(column), c.declaration);
        EXPECT_STREQ(columnValueFormat(column), c.format);
        EXPECT_STREQ(columnAssignment(c.type, "v", "s"), c.assignment);
    }
}

TEST(SqlDatabase, TableCopiesReferencesAndChildLists)
{
    IdCounter counter;
    SqlDbRep db("Shop");
    auto* orders = static_cast<TableRep*>(db.createChild(103, 0, 0, "Orders"));
    db.createChild(103, 0, 0, "Alpha");
    TableColumn* ref = orders->newColumn();
    strcpy(ref->name, "customer");
    ref->reference = strDup("Customers");
    ref->columnText3 = strDup("note");
    orders->addColumn(ref);
    TableColumn* plain = orders->newColumn();
    strcpy(plain->name, "amount");
    orders->addColumn(plain);
    EXPECT_EQ(orders->check(), 1);
    // The database holds Orders and Alpha but no Customers, so the flag follows the reference text
    // and not the existence of the table it names.
    EXPECT_EQ(ref->hasReference, 1);
    EXPECT_EQ(plain->hasReference, 0);
    orders->selectColumn(ref);
    EXPECT_EQ(ref->selected, 1);
    EXPECT_EQ(plain->selected, 0);

    auto copy = std::unique_ptr<TableRep>(static_cast<TableRep*>(orders->clone()));
    ASSERT_EQ(copy->columns.count, 2);
    EXPECT_NE(copy->columns.items[0], ref);
    // The texts are duplicated, not shared, so either table can be changed or destroyed without
    // touching the other.
    EXPECT_NE(copy->columns.items[0]->reference, ref->reference);
    EXPECT_STREQ(copy->columns.items[0]->columnText3, "note");
    EXPECT_EQ(copy->columns.items[0]->table, copy.get());
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->h, 77);

    orders->removeColumn(plain);
    EXPECT_EQ(orders->columns.count, 1);

    KArray<BaseObj>* all = db.getObjList();
    ASSERT_EQ(all->count, 2);
    EXPECT_STREQ(all->items[0]->name, "Alpha");  // sorted by name
    EXPECT_EQ(db.getObjList(103)->count, 2);
    EXPECT_EQ(db.getObjList(5)->count, 0);
    EXPECT_EQ(db.findByName(5, "Alpha"), nullptr);
    EXPECT_NE(db.findByName(kAnyKind, "Alpha"), nullptr);
    // The array from getAll is the caller's to delete, unlike the lists from getObjList above,
    // which the test uses without taking them over.
    std::unique_ptr<KArray<BaseObj>> tables(db.tables.getAll(103));
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->count, 2);
    db.removeChild(db.tables.find("Alpha"));
    EXPECT_EQ(db.count(), 1);
}
