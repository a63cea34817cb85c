/*
 * Holds the tables of an SQL database as diagram nodes with columns, saves and loads them, and
 * turns a column's SQL type into pieces of C code. TableList creates and reads tables, and each
 * TableRep takes in its columns through addColumn, which refuses empty and repeated names. Box
 * edges depend on the name, position, scale and columns, so layout must run after any of these
 * change; relink and copyTo do that. The three text functions at the end share one type table, so
 * declaration, format and assignment of a column fit together.
 */
#include "dbmodel/SqlTable.h"
#include "dbmodel/RecordWord.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

namespace {
constexpr int kTableKind = 103;

template <size_t N>
void copyText(char (&dest)[N], const char* text)
{
    if (!text)
        text = "";
    const size_t len = strnlen(text, N - 1);
    memmove(dest, text, len);
    dest[len] = '\0';
}

// Empty text is stored as null, so a column has one form for "no text" and later code can test the
// pointer alone.
char* dupOrNull(const char* text) { return (text && *text) ? strDup(text) : nullptr; }

void writeBlock(FILE* file, const char* text)
{
    // dbWriteText is given a scratch copy, so the column's own text stays out of its reach. Null
    // is written as an empty block, which readBlock turns back into null.
    std::string copy = text ? text : "";
    dbWriteText(file, copy.data());
}

// A block read from the file, kept when not empty.
char* readBlock(FILE* file)
{
    char* block = dbReadText(file);
    // The block belongs to this function until it is returned; an empty one is freed here, any
    // other is freed by the column's destructor.
    if (block && !*block) {
        free(block);
        return nullptr;
    }
    return block;
}
}  // namespace

// The four texts are released with free, so they must come from an allocator that matches it, not
// from new. referenceLink is not owned and is left alone.
TableColumn::~TableColumn()
{
    free(sizeText);
    free(columnText2);
    free(reference);
    free(columnText3);
}

// The source must be a different column, because each old text is freed before the source's text
// is duplicated.
void TableColumn::copyFrom(const TableColumn& source)
{
    copyText(name, source.name);
    copyText(sqlType, source.sqlType);
    copyText(columnText1, source.columnText1);
    free(sizeText);
    sizeText = source.sizeText ? strDup(source.sizeText) : nullptr;
    free(columnText2);
    columnText2 = source.columnText2 ? strDup(source.columnText2) : nullptr;
    free(reference);
    reference = source.reference ? strDup(source.reference) : nullptr;
    free(columnText3);
    columnText3 = source.columnText3 ? strDup(source.columnText3) : nullptr;
    selected = source.selected;
    hasReference = source.hasReference;
    memcpy(flags, source.flags, sizeof flags);
    word1 = source.word1;
    word2 = source.word2;
    // The link is not copied; a copied table may belong to another list, where the source's link
    // would have no meaning.
    referenceLink = nullptr;
}

TableRep::TableRep(int x_, int y_, const char* text, TableList* owner)
    : SimpleObj(kTableKind, x_, y_, text), list(owner)
{}

TableRep::TableRep(int x_, int y_, TableList* owner) : SimpleObj(kTableKind, x_, y_, nullptr), list(owner) {}

TableRep::TableRep(TableRep* source) : SimpleObj(kTableKind, 0, 0, nullptr)
{
    if (source)
        source->copyTo(this);
}

// Inside a destructor a virtual call does not reach a subclass; the qualified name makes that
// plain.
TableRep::~TableRep() { TableRep::clear(); }

void TableRep::copyTo(BaseObj* targetRecord)
{
    // A target that is not a table, or is null, goes to the base copy, since it has no columns to
    // fill.
    auto* target = dynamic_cast<TableRep*>(targetRecord);
    if (!target) {
        SimpleObj::copyTo(targetRecord);
        return;
    }
    // Copying a table onto itself would delete its points and columns before they were read.
    if (target == this)
        return;
    target->deletePoints();
    SimpleObj::copyTo(target);
    target->tableReal = tableReal;
    target->off = off;
    target->tableWord1 = tableWord1;
    target->tableWord2 = tableWord2;
    target->tableWord3 = tableWord3;
    target->left = left;
    target->top = top;
    target->right = right;
    target->bottom = bottom;
    // The copy starts out tied to the source's list. TableList::copyTo changes this to the target
    // list right after making the copy.
    target->list = list;
    target->id = -1;
    target->columns.clear(1);
    for (int i = 0; i < columns.count; ++i) {
        // Each column is duplicated with the target as its table, so the two tables share no
        // column and can be deleted in any order.
        auto* column = new TableColumn(target);
        column->copyFrom(*columns.items[i]);
        if (!target->columns.add(column))
            delete column;
    }
    // Replaces the edges copied above with ones worked out from the target's own scale, and needs
    // the copied columns to be in place.
    target->layout(target->scale);
}

void TableRep::clear()
{
    // A set flags word keeps the columns as they are; they go with the table's own list
    // when it goes. Dropping them from the list here lost them: a table read from a file
    // with the word set never freed the columns it made.
    if (flags == 0)
        columns.clear(1);
    SimpleObj::clear();
}

void TableRep::write(FILE* file)
{
    SimpleObj::write(file);
    fprintf(file, "%d\t%f\t%d\t%d\t%d\n", off, tableReal, tableWord1, tableWord2, tableWord3);
    fprintf(file, "%d\n", columns.count);
    for (int i = 0; i < columns.count; ++i) {
        const TableColumn* c = columns.items[i];
        dbWriteToken(file, c->name);
        dbWriteToken(file, c->sqlType);
        dbWriteToken(file, c->columnText1);
        // The flags are 16-bit values that widen to int when passed to fprintf, so %d fits here;
        // the matching read stores through pointers and needs %hd.
        fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", c->flags[0], c->flags[1], c->flags[2], c->flags[3], c->flags[4],
                c->flags[5], c->flags[6]);
        dbWriteToken(file, c->reference);
        dbWriteToken(file, c->columnText3);
        fprintf(file, "%d\t%d\n", c->word1, c->word2);
        // These two go out as text blocks, not tokens, and read must take them with readBlock in
        // the same order.
        writeBlock(file, c->sizeText);
        writeBlock(file, c->columnText2);
    }
}

void TableRep::read(FILE* file, int version)
{
    // Comes before anything is read, so that a table read twice does not mix old columns with new
    // ones when its flags word is 0.
    clear();
    SimpleObj::read(file, version);
    // Versions up to 176 have only the first two values on this line; the three table words then
    // keep what they had.
    if (version > 176) {
        if (dbScan(file, "%d\t%f\t%d\t%d\t%d\n", &off, &tableReal, &tableWord1, &tableWord2, &tableWord3) != 5)
            return;
    } else if (dbScan(file, "%d\t%f\n", &off, &tableReal) != 2) {
        return;
    }
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    // The end-of-file test keeps a count larger than the file's content from producing columns
    // without end.
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* c = new TableColumn(this);
        copyText(c->name, dbReadToken(file));
        copyText(c->sqlType, dbReadToken(file));
        copyText(c->columnText1, dbReadToken(file));
        if (dbScan(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &c->flags[0], &c->flags[1], &c->flags[2], &c->flags[3],
                   &c->flags[4], &c->flags[5], &c->flags[6]) != 7) {
            // A column is handed to the table only when complete. One cut short is deleted, while
            // those added before it stay.
            delete c;
            return;
        }
        c->reference = dupOrNull(dbReadToken(file));
        c->columnText3 = dupOrNull(dbReadToken(file));
        if (dbScan(file, "%d\t%d\n", &c->word1, &c->word2) != 2) {
            delete c;
            return;
        }
        // sizeText is absent from files up to version 178; reading it there would take the block
        // that belongs to columnText2.
        if (version > 178)
            c->sizeText = readBlock(file);
        c->columnText2 = readBlock(file);
        // addColumn refuses a column with an empty or repeated name and does not take it over, so
        // it is deleted here.
        if (!addColumn(c))
            delete c;
    }
}

// Anchors 0 to 3 are the corners, clockwise from the top left. Any other number leaves *out as the
// caller set it.
void TableRep::getAnchor(int number, Point2i* out)
{
    if (!out)
        return;
    switch (number) {
    case 0: *out = {left, top}; break;
    case 1: *out = {right, top}; break;
    case 2: *out = {right, bottom}; break;
    case 3: *out = {left, bottom}; break;
    default: break;
    }
}

void TableRep::relink()
{
    SimpleObj::relink();
    // References come before the layout, though the box itself depends only on the name and the
    // columns.
    resolveReferences();
    layout(scale);
}

int TableRep::check()
{
    resolveReferences();
    return 1;
}

// Sizes the box from its text, then places it around x, y. With name "customer", three columns,
// the longest "description", scale 1 and centre 200, 100: the length is 11 + 3 = 14, so w is 126
// and h is 93. The edges become 137, 53, 263 and 146, as the cast drops the fraction.
void TableRep::layout(float scaleValue)
{
    const int n = columns.count;
    int length = static_cast<int>(strlen(name ? name : ""));
    for (int i = 0; i < n; ++i) {
        const int columnLength = static_cast<int>(strlen(columns.items[i]->name)) + 3;
        if (columnLength > length)
            length = columnLength;
    }
    int width = 9 * length;
    // Tables with no column or one column share the height 45; from two on each column counts 16,
    // so two give 77.
    const int height = n < 2 ? 45 : 16 * n + 45;
    // The least width matters for up to 11 characters, as 9 * 11 is 99; 12 give 108.
    if (width < 100)
        width = 100;
    // The size is kept unscaled; only the four edges below carry the scale.
    w = width;
    h = height;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    left = static_cast<int32_t>(fx - fw * 0.5f * scaleValue);
    top = static_cast<int32_t>(fy - fh * 0.5f * scaleValue);
    right = static_cast<int32_t>(fw * 0.5f * scaleValue + fx);
    bottom = static_cast<int32_t>(fh * 0.5f * scaleValue + fy);
}

void TableRep::deselectAll()
{
    for (int i = 0; i < columns.count; ++i)
        columns.items[i]->selected = 0;
}

// Returns 0 without taking the column if it is null, unnamed or repeats a name, and the caller
// then still has to delete it. Otherwise the result is that of the list's add.
int TableRep::addColumn(TableColumn* column)
{
    if (!column || !column->name[0])
        return 0;
    for (int i = 0; i < columns.count; ++i)
        if (strEqual(columns.items[i]->name, column->name))
            return 0;
    // Runs after the tests, so a refused column leaves the selection as it was.
    deselectAll();
    column->selected = 1;
    column->table = this;
    return columns.add(column);
}

void TableRep::removeColumn(TableColumn* column) { columns.remove(column, 1, 1); }

// A column that is not in this table, or null, leaves nothing selected.
void TableRep::selectColumn(TableColumn* column)
{
    for (int i = 0; i < columns.count; ++i)
        columns.items[i]->selected = columns.items[i] == column ? 1 : 0;
}

TableColumn* TableRep::newColumn()
{
    deselectAll();
    // The new column is not in the list yet: the caller names it and passes it to addColumn, or
    // deletes it. addColumn would refuse it while it has no name.
    return new TableColumn(this);
}

void TableRep::resolveReference(TableColumn* column)
{
    if (!column)
        return;
    column->referenceLink = nullptr;
    column->hasReference = 0;
    if (column->reference && *column->reference && list) {
        list->find(column->reference);
        column->hasReference = 1;
    }
}

void TableRep::resolveReferences()
{
    for (int i = 0; i < columns.count; ++i)
        resolveReference(columns.items[i]);
}

TableList::~TableList() { tables.clear(1); }

TableRep* TableList::add(TableRep* record)
{
    if (!record)
        return nullptr;
    objListAddSorted(tables, record);
    return record;
}

TableRep* TableList::addNew(BaseObj* parent, int x, int y, const char* name)
{
    auto* table = new TableRep(x, y, name, this);
    table->setParent(parent);
    return add(table);
}

int TableList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* record = find(oldName))
        record->Base::rename(newName, 0);
    return 1;
}

void TableList::setParent(BaseObj* parent)
{
    // Reaches just the tables held now; a table added later needs its own setParent, as addNew
    // does.
    for (int i = 0; i < tables.count; ++i)
        tables.items[i]->setParent(parent);
}

// Appends to the tables already held, in file order and without sorting; SqlDbRep::relink sorts
// them later.
void TableList::read(FILE* file, int version)
{
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file); ++i) {
        // Tied to this list from the start, so the table can look up references once all tables
        // are read.
        auto* table = new TableRep(0, 0, this);
        table->setNameRaw("", 0);
        const long before = ftell(file);
        table->read(file, version);
        if (!streamMovedOn(file, before)) {  // a table that takes no byte ends the list
            delete table;
            break;
        }
        if (!tables.add(table))  // made just now: no search for it
            delete table;
    }
}

void TableList::write(FILE* file)
{
    fprintf(file, "%d\n", tables.count);
    for (int i = 0; i < tables.count; ++i)
        tables.items[i]->write(file);
}

void TableList::copyTo(TableList* target) const
{
    if (!target || target == this)
        return;
    target->tables.removeAll();
    for (int i = 0; i < tables.count; ++i) {
        // The cast relies on the list holding nothing but TableRep objects, which add ensures by
        // its parameter type.
        auto* copy = new TableRep(static_cast<TableRep*>(tables.items[i]));
        // The constructor copied the source's list pointer; without this line the copy would look
        // up references among the source's tables.
        copy->list = target;
        if (!target->tables.add(copy))
            delete copy;
    }
}

KArray<BaseObj>* TableList::getAll(int kind) const
{
    if (kind != kTableKind)
        return nullptr;
    // The caller deletes the array, but the tables in it still belong to this list.
    auto* all = new KArray<BaseObj>;
    for (int i = 0; i < tables.count; ++i)
        all->add(tables.items[i]);
    return all;
}

namespace {
struct SqlTypeText {
    const char* type;
    const char* declaration;  // before the name
    int sized;                // 1: "[size]", 2: "[100]" after the name
    // The single quotes are part of the text, so a printed value comes out as a quoted SQL
    // literal.
    const char* format;
    int assignment;  // 0 atoi, 1 atol, 2 atof, 3 bool, 4 char, 5 none, 6 bounded copy, 7 heap copy
};

// In the order of the lookup: the first match wins. Formats and copies follow the
// declared type, so a generated program prints and fills each variable soundly.
constexpr SqlTypeText kSqlTypes[] = {
    {"INT", "int ", 0, "'%d'", 0},         {"INT()", "long ", 0, "'%ld'", 1},
    {"DECIMAL", "float ", 0, "'%f'", 2},   {"DECIMAL()", "double ", 0, "'%f'", 2},
    {"FLOAT", "float ", 0, "'%f'", 2},     {"DOUBLE", "double ", 0, "'%f'", 2},
    {"BINARY", "bool ", 0, "'%d'", 3},     {"VARBINARY()", "bool ", 1, "'%d'", 5},
    {"CHAR", "char ", 0, "'%c'", 4},       {"VARCHAR()", "char ", 1, "'%s'", 6},
    {"TEXT", "char* ", 0, "'%s'", 7},      {"LONGTEXT", "char* ", 0, "'%s'", 7},
    {"BLOB", "char* ", 0, "'%s'", 7},      {"LONGBLOB", "char* ", 0, "'%s'", 7},
    {"BIT", "bool ", 0, "'%d'", 3},        {"DATE", "char ", 2, "'%s'", 6},
    {"DATETIME", "long ", 0, "'%ld'", 1},  {"TIME", "long ", 0, "'%ld'", 1},
    {"TIMESTAMP", "long ", 0, "'%ld'", 1}, {"YEAR", "int ", 0, "'%d'", 0},
    {"ENUM", "char* ", 0, "'%s'", 7},      {"SET", "char* ", 0, "'%s'", 7},
};

// Matches the whole type text, so "INT" and "INT()" are different rows, giving int and long. Null
// means an unknown type, and each caller has its own fallback.
const SqlTypeText* sqlTypeOf(const char* type)
{
    for (const SqlTypeText& row : kSqlTypes)
        if (strEqual(row.type, type))
            return &row;
    return nullptr;
}
}  // namespace

// Builds a C declaration without the semicolon. A VARCHAR() column "city" of size 40 gives "char
// city[40]", a DATE column "born" gives "char born[100]", and an unknown type gives a char
// pointer.
const char* columnDeclaration(const TableColumn& column)
{
    const SqlTypeText* row = sqlTypeOf(column.sqlType);
    std::string text = row ? row->declaration : "char* ";
    text += column.name;
    if (row && row->sized == 1)
        text += std::string("[") + (column.sizeText ? column.sizeText : "") + "]";
    else if (row && row->sized == 2)
        text += "[100]";
    // The local string ends with this function, so the caller gets the copy made by strGetCopy.
    return strGetCopy(text.c_str());
}

const char* columnValueFormat(const TableColumn& column)
{
    const SqlTypeText* row = sqlTypeOf(column.sqlType);
    return strGetCopy(row ? row->format : "???");
}

const char* columnAssignment(const char* sqlType, const char* target, const char* source)
{
    const SqlTypeText* row = sqlTypeOf(sqlType);
    const std::string t = target ? target : "";
    const std::string s = source ? source : "";
    std::string text;
    // An unknown type takes the heap copy, which fits the char pointer that columnDeclaration
    // gives it.
    switch (row ? row->assignment : 7) {
    case 0: text = t + " = atoi(" + s + ")"; break;
    case 1: text = t + " = atol(" + s + ")"; break;
    case 2: text = t + " = atof(" + s + ")"; break;
    case 3: text = t + " = (bool) atoi(" + s + ")"; break;
    case 4: text = t + " = (char)atoi(" + s + ")"; break;
    case 5: text = "// unsupported yet!"; break;
    // sizeof works here because the types using this case are declared as arrays. Target city and
    // source row[2] give snprintf(city, sizeof(city), "%s", row[2]).
    case 6: text = "snprintf(" + t + ", sizeof(" + t + "), \"%s\", " + s + ")"; break;
    default: text = t + " = strAlloc(" + s + ")"; break;
    }
    return strGetCopy(text.c_str());
}
