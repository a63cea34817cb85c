/*
 * Keeps the descriptions of SQL databases and saves or loads them, either inside the main file or,
 * when a directory is given, as one side file per database. SqlDbList holds the records and the
 * connection settings; each SqlDbRep hands its table work to its TableList member. Reading appends
 * records and tables in file order, so link has to follow a read: it relinks every record, which
 * sorts its tables, and then sorts the records by name.
 */
#include "dbmodel/SqlDatabase.h"
#include "dbmodel/RecordWord.h"

#include <cstring>
#include <string>

#include "dbmodel/SideFiles.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kSqlDbKind = 102;
constexpr int kTableKind = 103;
// The host of a description that names none: the local machine.
constexpr const char* kDefaultHost = "localhost";

// A null text becomes an empty one and a long text is cut: host[80] takes at most 79 characters.
// memmove allows text to lie inside dest.
template <size_t N>
void copyText(char (&dest)[N], const char* text)
{
    if (!text)
        text = "";
    const size_t len = strnlen(text, N - 1);
    memmove(dest, text, len);
    dest[len] = '\0';
}

// One array serves all SqlDbRep objects, so a result lasts only until the next getObjList() call
// on any of them. The call with a kind fills the other array, unless the kind is kAnyKind, which
// ends up here.
KArray<BaseObj>& sharedAll()
{
    static KArray<BaseObj> list("SqlDbRep::getObjList1");
    return list;
}

KArray<BaseObj>& sharedTables()
{
    static KArray<BaseObj> list("SqlDbRep::getObjList2");
    return list;
}
}  // namespace

SqlDbRep::SqlDbRep(const char* text) : BaseObj(kSqlDbKind, text) { linkTables(); }

SqlDbRep::SqlDbRep(SqlDbRep* source) : BaseObj(kSqlDbKind, nullptr)
{
    if (source) {
        source->BaseObj::copyTo(this);
        // Set after the base copy, so whatever that put into id is replaced and the copy does not
        // share the source's id.
        id = -1;
        // The copy's icon is shifted so that it does not cover the source: 100, 100 becomes 110,
        // 110.
        iconX = source->iconX + 10;
        iconY = source->iconY + 10;
        off = source->off;
        sqlOption = source->sqlOption;
        source->tables.copyTo(&tables);
    }
    // Done last, because the copied tables must exist before they can be given this record as
    // parent.
    linkTables();
}

SqlDbRep::~SqlDbRep() { tables.deleteAll(); }

// Only tables in the list at the time of the call get their parent set, so this is repeated after
// each copy, read and relink.
void SqlDbRep::linkTables()
{
    setParent(this);
    tables.owner = this;
    tables.setParent(this);
}

void SqlDbRep::assignId()
{
    Root::assignId();
    objListAssignIds(tables.tables);
}

void SqlDbRep::clear()
{
    tables.deleteAll();
    BaseObj::clear();
}

void SqlDbRep::write(FILE* file)
{
    // read takes the parts in this same order: option, icon line, base record, tables. A change
    // here needs a version test there.
    fprintf(file, "%d\n", sqlOption);
    fprintf(file, "%d\t%d\t%d\n", iconX, iconY, off);
    BaseObj::write(file);
    tables.write(file);
}

void SqlDbRep::read(FILE* file, int version)
{
    if (dbScan(file, "%d\n", &sqlOption) != 1)
        return;
    // Files up to version 174 have no off value on this line; off then keeps what it had, 0 in a
    // new record.
    if (version > 174) {
        if (dbScan(file, "%d\t%d\t%d\n", &iconX, &iconY, &off) != 3)
            return;
    } else if (dbScan(file, "%d\t%d\n", &iconX, &iconY) != 2) {
        return;
    }
    BaseObj::read(file, version);
    tables.read(file, version);
    linkTables();
}

void SqlDbRep::getAnchor(int, Point2i* out)
{
    if (out)
        *out = {0, 0};
}

Base* SqlDbRep::getSelected(int kind)
{
    if (kind == kSqlDbKind && selectCount > 0)
        return this;
    return nullptr;
}

void SqlDbRep::relink()
{
    linkTables();
    BaseObj::relink();
    objListRelink(tables.tables);
    // TableList::read appends in file order, so the order by name is restored here.
    objListSortByName(tables.tables);
}

BaseObj* SqlDbRep::findByName(int kind, const char* wanted)
{
    if (kind != kTableKind && kind != kAnyKind)
        return nullptr;
    return tables.find(wanted);
}

BaseObj* SqlDbRep::findByKindId(int kind, int wanted) { return objListFindByKindId(tables.tables, kind, wanted); }

KArray<BaseObj>* SqlDbRep::getObjList()
{
    KArray<BaseObj>& all = sharedAll();
    all.removeAll();
    for (int i = 0; i < tables.tables.count; ++i)
        all.add(tables.tables.items[i]);
    objListSortByName(all);
    return &all;
}

// A kind other than 103 or kAnyKind gives an empty array, not null, so callers can loop over the
// result without a test.
KArray<BaseObj>* SqlDbRep::getObjList(int kind)
{
    if (kind == kAnyKind)
        return getObjList();
    KArray<BaseObj>& kept = sharedTables();
    kept.removeAll();
    if (kind == kTableKind) {
        for (int i = 0; i < tables.tables.count; ++i)
            kept.add(tables.tables.items[i]);
        objListSortByName(kept);
    }
    return &kept;
}

BaseObj* SqlDbRep::createChild(int kind, int x, int y, const char* childName)
{
    if (kind != kTableKind)
        return nullptr;
    return tables.addNew(this, x, y, childName);
}

void SqlDbRep::addChild(BaseObj* record)
{
    // The cast comes first, so a null record stops here and its kind is not read. A record must be
    // a TableRep and also carry kind 103.
    if (auto* table = dynamic_cast<TableRep*>(record); table && record->kind == kTableKind) {
        // The table looks up its column references through list, so it must point to the list that
        // now holds it.
        table->list = &tables;
        tables.add(table);
    }
}

void SqlDbRep::removeChild(BaseObj* record)
{
    if (record && record->kind == kTableKind)
        objListRemove(tables.tables, record, 1);
}

SqlDbList::SqlDbList()
{
    // These values also stand after reading a file of version 177 or older, which has no
    // connection fields.
    copyText(host, kDefaultHost);
    copyText(user, "root");
}

SqlDbList::~SqlDbList() { records.clear(1); }

SqlDbRep* SqlDbList::add(SqlDbRep* record)
{
    if (!record)
        return nullptr;
    objListAddSorted(records, record);
    return record;
}

// The new icon goes 100 below the lowest one, with 50 as the least start: an empty list gives
// iconY 150, and a lowest icon at 250 gives 350.
SqlDbRep* SqlDbList::addNew(const char* name)
{
    int lowest = 50;
    for (int i = 0; i < records.count; ++i) {
        const auto* record = static_cast<const SqlDbRep*>(records.items[i]);
        if (record->iconY > lowest)
            lowest = record->iconY;
    }
    auto* record = new SqlDbRep(name);
    record->iconX = 100;
    record->iconY = 100 + lowest;
    return add(record);
}

int SqlDbList::rename(const char* oldName, const char* newName)
{
    // Returns 0 only when the new name is taken. The test is made here, so the qualified call
    // below goes straight to Base::rename and passes by any override.
    if (find(newName))
        return 0;
    if (BaseObj* record = find(oldName))
        record->Base::rename(newName, 0);
    return 1;
}

void SqlDbList::read(FILE* file, int version, const char* dir)
{
    deleteAll();
    if (version > 177) {
        copyText(host, dbReadToken(file));
        copyText(user, dbReadToken(file));
        copyText(password, dbReadToken(file));
        // disabled was added to the format after the three texts, so files of versions 178 to 392
        // go straight on to the count.
        if (version > 392)
            if (dbScan(file, "%d\n", &disabled) != 1)
                return;
    }
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* record = new SqlDbRep("");
        record->setNameRaw("", 0);
        record->iconX = 100;
        // A starting place for records whose own position is not read: 100, 150, 200 and so on
        // down the column.
        record->iconY = 100 + 50 * i;
        // A record that takes no byte would be made again and again up to the count.
        const long before = ftell(file);
        if (!dir) {
            record->read(file, version);
        } else {
            // The main file holds just the name here. The side file starts with its own kind and
            // version, and that version, not the main file's, decides how the record is read.
            const std::string sideName = dbReadToken(file);
            if (FILE* side = record->openFile("r", dir, kSqlDbSideFile.extension, sideName.c_str())) {
                int kind = 0;
                int sideVersion = 0;
                // Pattern records share the extension: read only what says it is an SQL database.
                if (dbScan(side, "%d\t%d\n", &kind, &sideVersion) == 2 && kind == kSqlDbSideFile.kindCode)
                    record->read(side, sideVersion);
                else
                    printf("Error SqlDbList::read(%s): not an SQL database file!\n", sideName.c_str());
                fclose(side);
            }
        }
        if (!streamMovedOn(file, before)) {
            delete record;
            break;
        }
        // A record made just now is in no list: appended without a search, so reading
        // any number of them takes linear time.
        if (!records.add(record))
            delete record;
    }
}

void SqlDbList::write(FILE* file, const char* dir)
{
    dbWriteToken(file, host);
    dbWriteToken(file, user);
    dbWriteToken(file, password);
    fprintf(file, "%d\n", disabled);
    fprintf(file, "%d\n", records.count);
    for (int i = 0; i < records.count; ++i) {
        BaseObj* record = records.items[i];
        if (!dir) {
            record->write(file);
            continue;
        }
        // Only the name goes into the main file; read uses it to find the side file again.
        dbWriteToken(file, record->name);
        record->writeSideFile(dir, kSqlDbSideFile.extension, kSqlDbSideFile.kindCode);
    }
}

void SqlDbList::link()
{
    objListRelink(records);
    objListSortByName(records);
}

int SqlDbList::countActive() const
{
    // The switch for the whole list outranks the off value of each record.
    if (disabled)
        return 0;
    int total = 0;
    for (int i = 0; i < records.count; ++i)
        if (static_cast<const SqlDbRep*>(records.items[i])->isActive())
            ++total;
    return total;
}

KArray<BaseObj>* SqlDbList::getAll(int kind) const { return kind == kSqlDbKind ? nullptr : new KArray<BaseObj>; }
