#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/BaseList.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/DiagramOwner.h"
#include "dbmodel/SelectionSet.h"
#include "dbmodel/SideFiles.h"
#include "foundation/DbTextCodec.h"

using namespace dbtest;

namespace {
// The smallest list that BaseList's shared functions can run on: it supplies a lookup and its
// array. Records made by add are handed to that array, and the tests don't delete them.
class TestList : public BaseList {
public:
    BaseObj* find(const char* name) override { return objListFind(records, name); }
    ObjList* items() override { return &records; }
    TestObj* add(const char* name)
    {
        auto* record = new TestObj(1, name);
        records.add(record, 1);
        return record;
    }
    DArray<BaseObj> records;
};

std::vector<std::string> namesOf(const ObjList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i)
        names.emplace_back(list.items[i]->name);
    return names;
}

// A file that can't be opened reads as empty text, so a comparison fails instead of the helper
// stopping the test.
std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "r")) {
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}
}  // namespace

TEST(ObjListSort, CollationOrderAndStableTies)
{
    TestList list;
    TestObj* firstB = list.add("B");
    list.add("c");
    list.add("A");
    TestObj* secondB = list.add("B");
    list.add("a");
    objListSortByName(list.records);
    // Capitals come before small letters because names are ordered by character code: 'B' is 66
    // and 'a' is 97.
    EXPECT_EQ(namesOf(list.records), (std::vector<std::string>{"A", "B", "B", "a", "c"}));
    // The two equal names keep the order in which they were added, which only the pointers can
    // show.
    EXPECT_EQ(list.records.items[1], firstB);
    EXPECT_EQ(list.records.items[2], secondB);
}

namespace {
// The order of the neighbour exchange these lists were sorted with before: neighbours
// swapped while out of order, an empty slot swapped with nothing; answers the swaps.
template <class T>
int exchangeOrder(std::vector<T*>& items)
{
    int swaps = 0;
    std::size_t i = 0;
    // Written as i + 1 < size, since size() - 1 would wrap around to a huge number for an empty
    // list.
    while (i + 1 < items.size()) {
        // Strictly greater, so equal names are never swapped and keep their order. A null on
        // either side blocks the swap, so an empty slot divides the list into parts that are
        // sorted separately.
        if (items[i] && items[i + 1] && std::strcoll(items[i]->name, items[i + 1]->name) > 0) {
            std::swap(items[i], items[i + 1]);
            ++swaps;
            // After a swap the smaller item may also belong before its new neighbour, so the walk
            // steps back. For c, a, b: the first swap gives a, c, b, the second gives a, b, c, and
            // the answer is 2. At index 0 there is nothing to step back to.
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
    return swaps;
}

// Copies the pointers, not the records, so the result keeps the old order when the list itself is
// sorted later.
template <class T>
std::vector<T*> itemsOf(const Array<T>& list)
{
    return std::vector<T*>(list.items, list.items + list.count);
}
}  // namespace

TEST(ObjListSort, RecordsScenariosAndEntitiesAsTheNeighbourExchangeSortedThem)
{
    // Few names, so that most lists hold equal ones; empty slots in the record list.
    const char* const names[] = {"a", "b", "B", "a_1", "ab", "On_Hit", "a", ""};
    // A fixed seed: the standard defines this generator's sequence, so every run sees the same
    // lists and a failing round can be repeated.
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // From 0 to 39 records, so empty and one-item lists occur too.
        const int count = static_cast<int>(rng() % 40);
        // Owns the records, because the KArray only points to them. A slot set to null below
        // therefore loses no object.
        std::vector<std::unique_ptr<TestObj>> held;
        KArray<BaseObj> records;  // holds, owns nothing
        Database db;
        // Holds the entities of the round and is itself one of the scenarios being sorted.
        auto* scenario = new ScnRep(&db);
        db.addScenario(scenario);
        for (int i = 0; i < count; ++i) {
            const char* name = names[rng() % std::size(names)];
            held.push_back(std::make_unique<TestObj>(1, name));
            records.add(held.back().get());
            if (rng() % 6 == 0)
                records.items[records.count - 1] = nullptr;
            auto* scn = new ScnRep(&db);
            scn->setNameRaw(name, 0);
            db.scenarios.add(scn);
            auto* e = new EntRep(scenario, 14);
            e->setNameRaw(name, 0);
            scenario->entities.add(e);
        }
        // The order of each list as the exchange leaves it, with equal names in the order
        // they came and nothing crossing an empty slot.
        auto wantedRecords = itemsOf(records);
        // These copies must be taken before the sorts below, which reorder the lists in place.
        auto wantedScenarios = itemsOf(db.scenarios);
        auto wantedEntities = itemsOf(scenario->entities);
        exchangeOrder(wantedRecords);
        exchangeOrder(wantedScenarios);
        // Only the entity list has its change counter checked, so only here does it matter whether
        // anything was swapped.
        const bool entitiesMove = exchangeOrder(wantedEntities) > 0;
        const int changes = scenario->entities.changes;

        objListSortByName(records);
        db.sortScenarios();
        scenario->sortEntities();
        EXPECT_EQ(itemsOf(records), wantedRecords);
        EXPECT_EQ(itemsOf(db.scenarios), wantedScenarios);
        EXPECT_EQ(itemsOf(scenario->entities), wantedEntities);
        // The counter goes up by one for a sort that moved something, however many items moved,
        // and stays as it was when the order was already right.
        EXPECT_EQ(scenario->entities.changes, changes + (entitiesMove ? 1 : 0));
    }
}

TEST(ObjListFinds, NamesKindsIdsAndDescriptions)
{
    TestList list;
    TestObj* a = list.add("Alpha");
    TestObj* b = list.add("Beta");
    // Shares its name with b but has another kind, id and description, so each finder below must
    // use its own key to pick the right one.
    auto* c = new TestObj(28, "Beta");
    c->setDescription("inner");
    list.records.add(c);
    a->id = 5;
    c->id = 9;
    EXPECT_EQ(objListFind(list.records, "Beta"), b);
    EXPECT_EQ(objListFind(list.records, "beta"), nullptr);
    EXPECT_EQ(objListFindById(list.records, 9), c);
    // Id 9 exists, but on a record of kind 28; both kind and id have to match.
    EXPECT_EQ(objListFindByKindId(list.records, 1, 9), nullptr);
    EXPECT_EQ(objListFindByName(list.records, 28, "Beta"), c);
    // With any kind allowed, the first match in list order wins, which is b.
    EXPECT_EQ(objListFindByName(list.records, kAnyKind, "Beta"), b);
    EXPECT_EQ(objListFindByNameDescr(list.records, "Beta", "inner"), c);
    EXPECT_EQ(objListFindByNameDescr(list.records, "Beta", ""), b);
    EXPECT_EQ(objListCountName(list.records, "Beta"), 2);
}

TEST(ObjListRemove, RemovesEveryOccurrenceAndDisposesOnce)
{
    TestList list;
    list.add("A");
    auto* twice = new TestObj(1, "Twice");
    twice->setDescription("gone");
    list.records.add(twice);
    list.add("C");
    // The same pointer is now in the list twice, although there is only one object to dispose of.
    list.records.add(twice, 0);
    const int changesBefore = list.records.changes;
    // Answers the number of slots removed, 2, while the change counter below rises by just 1 for
    // the whole call.
    EXPECT_EQ(objListRemove(list.records, twice, -1), 2);
    EXPECT_EQ(list.records.changes, changesBefore + 1);
    EXPECT_EQ(namesOf(list.records), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(objListRemove(list.records, nullptr, -1), 0);
    // Lives on the stack: a removal that disposed of a record without finding it in the list would
    // free memory that was never allocated.
    TestObj stranger(1, "S");
    EXPECT_EQ(objListRemove(list.records, &stranger, -1), 0);
}

TEST(ObjListCopy, DestinationGetsClonesOnTheDefaults)
{
    IdCounter counter;
    TestList list;
    list.add("A")->id = 3;
    list.add("B");
    // Given an odd step on purpose; copying must set it back to the default of 100.
    DArray<BaseObj> dest(nullptr, 1000000, 1000000);
    objListCopyInto(list.records, dest);
    ASSERT_EQ(dest.count, 2);
    EXPECT_EQ(dest.step, 100);
    EXPECT_NE(dest.items[0], list.records.items[0]);
    EXPECT_STREQ(dest.items[0]->name, "A");
    // As with any clone here, the new record has no id and keeps the old one, 3, in sourceId.
    EXPECT_EQ(dest.items[0]->id, -1);
    EXPECT_EQ(dest.items[0]->sourceId, 3);
}

TEST(BaseListNames, MakeUniqueNameTriesNumberedCandidates)
{
    TestList list;
    list.add("Task3");
    list.add("Task4");
    list.add("Task");
    // Task3 and Task4 are taken, so counting on from 3 arrives at 5.
    EXPECT_STREQ(list.makeUniqueName("Task3", nullptr), "Task5");
    // A name without a number is tried with 2 first.
    EXPECT_STREQ(list.makeUniqueName("Task", nullptr), "Task2");
    // Nothing in the list is called "42", so the name comes back unchanged although it consists of
    // digits only.
    EXPECT_STREQ(list.makeUniqueName("42", nullptr), "42");
    const std::string longStem(120, 's');
    list.add(longStem.c_str());
    // 120 characters plus the digit: a long name must not be cut to make room for the number.
    EXPECT_EQ(std::string(list.makeUniqueName(longStem.c_str(), nullptr)), longStem + "2");

    TestList full;
    full.add("N1");
    full.add("N2");
    full.add("N3");
    EXPECT_STREQ(full.makeUniqueName("N1", nullptr), "N4");
    full.add("N4");
    full.add("N5");
    EXPECT_STREQ(full.makeUniqueName("N1", nullptr), "N6");
}

TEST(BaseListHeader, ProtectionWordFromItsGate)
{
    struct Row {
        int version;
        const char* text;
        int protection;
    };
    // The word is read from version 73 on. At 72 the stream holds a 1, yet protection keeps its
    // preset 7, which shows that nothing was read.
    for (const Row& row : std::vector<Row>{{72, "1\n", 7}, {73, "1\n", 1}, {687, "0\n", 0}}) {
        TestList list;
        list.protection = 7;
        list.spare = 3;
        FILE* in = dbtest::streamOf(row.text);
        list.readHeader(in, row.version);
        fclose(in);
        EXPECT_EQ(list.protection, row.protection) << row.version;
        // spare is cleared at each version, whether or not the protection word was read.
        EXPECT_EQ(list.spare, 0) << row.version;
    }
    TestList list;
    list.protection = 1;
    EXPECT_EQ(dbtest::writeToString([&](FILE* f) { list.writeHeader(f); }), "1\n");
    list.toggleProtection();
    EXPECT_EQ(list.protection, 1) << "no file yet";
}

TEST(SideFiles, MultiFileFormAndTheSideFileVersion)
{
    TempDir dir;
    TestList list;
    TestObj* p = list.add("P");
    p->setDescription("first");
    list.add("Q");
    const std::string main =
        writeToString([&](FILE* f) { objListWriteFiles(f, list.records, dir.str().c_str(), "lgk", 1); });
    // The main text holds just the count and the names; each record's content goes to a file named
    // after it.
    EXPECT_EQ(main, "2\nP\nQ\n");
    EXPECT_EQ(std::string(p->getFilePath()), dir.str() + "/P.lgk");
    const std::string side = fileText(dir.str() + "/P.lgk");
    // The header line gives the kind code and the format version, followed by the description and
    // the name.
    EXPECT_EQ(side.rfind("1\t687\nfirst\nP\n", 0), 0u) << side;

    TestObj back;
    // Answers the version found in the side file's header, which callers need for whatever
    // follows; -1 means the file could not be opened.
    EXPECT_EQ(back.readSideFile(dir.str().c_str(), "lgk", "P"), 687);
    EXPECT_STREQ(back.description, "first");
    EXPECT_EQ(back.readSideFile(dir.str().c_str(), "lgk", "Missing"), -1);
    // The path is kept even though the file was not found, so a message can name it.
    EXPECT_EQ(std::string(back.getFilePath()), dir.str() + "/Missing.lgk");

    // A side file headed 545 holds code blocks of that version (text only),
    // whatever version the main file has.
    if (FILE* old = fopen((dir.str() + "/Old.lgk").c_str(), "w")) {
        fprintf(old, "1\t545\nNULL\nOld\n4\t1\t0\n0\t0\n3\nx=1\n4\n0\n0\n0\n0\n0\n");
        fclose(old);
    }
    TestObj old;
    EXPECT_EQ(old.readSideFile(dir.str().c_str(), "lgk", "Old"), 545);
    EXPECT_STREQ(old.name, "Old");
    EXPECT_EQ(old.id, 4);
    EXPECT_STREQ(old.code.getText(), "x=1");
    EXPECT_EQ(old.option, 4);
    EXPECT_EQ(old.colour, 0xffffff);

    // Folders of files written on Windows hold '\'.
    EXPECT_EQ(joinSidePath("D:\\data\\db", "P.lgk"), "D:/data/db/P.lgk");
    // Without a folder there is no path to build: the open fails, and the path kept from the
    // earlier write is dropped.
    EXPECT_EQ(p->openFile("r", nullptr, "lgk", nullptr), nullptr);
    EXPECT_EQ(p->getFilePath(), nullptr);
}

// The path a record keeps from openFile is the folder's side path of its file name: a
// separator added only where the folder has none, every '\\' written as '/', the record's
// own name where no file name is given.
TEST(SideFiles, AKeptPathIsTheSidePathOfItsName)
{
    struct Row {
        const char* folder;
        const char* fileName;  // null: the record's name
        const char* kept;
    };
    // A folder ending in a separator gets no second one, and an empty folder gets none at all. A
    // null file name falls back to the record's name, while an empty one is used as it is and
    // leaves just ".lgk".
    const Row rows[] = {
        {"/no/such/db", "P", "/no/such/db/P.lgk"},
        {"/no/such/db/", "P", "/no/such/db/P.lgk"},
        {"D:\\no\\db\\", "P", "D:/no/db/P.lgk"},
        {"D:\\no\\db", "sub\\P", "D:/no/db/sub/P.lgk"},
        {"", "P", "P.lgk"},
        {"/no/such/db", nullptr, "/no/such/db/Rec_With_A_Long_Name_Past_A_Short_String.lgk"},
        {"/no/such/db", "", "/no/such/db/.lgk"},
    };
    for (const Row& row : rows) {
        TestObj record(1, "Rec_With_A_Long_Name_Past_A_Short_String");
        // Opening for reading creates nothing, and the files do not exist, so each call fails; the
        // path must be kept all the same.
        EXPECT_EQ(record.openFile("r", row.folder, "lgk", row.fileName), nullptr) << row.kept;
        ASSERT_NE(record.getFilePath(), nullptr) << row.kept;
        EXPECT_STREQ(record.getFilePath(), row.kept);
        EXPECT_EQ(std::string(record.getFilePath()),
                  joinSidePath(row.folder, (std::string(row.fileName ? row.fileName : record.name) + ".lgk").c_str()));
    }
}

TEST(Selections, PurgeAndSelectAll)
{
    TestObj a(1, "A");
    TestObj b(5, "B");
    TestObj c(1, "C");
    c.deleted = 1;
    SelectionSet set;
    set.addRecord(&a);
    set.addRecord(&b);
    set.addRecord(&c);
    set.addRecord(nullptr);
    // The null is ignored, so four calls leave three records.
    EXPECT_EQ(set.records.count, 3);
    // Takes out b, whose kind is 5, and c, which is marked deleted; only a remains.
    set.purge(5);
    ASSERT_EQ(set.records.count, 1);
    EXPECT_EQ(set.records.items[0], &a);
    set.selectAll();
    EXPECT_EQ(a.selectCount, 1);
    c.deleted = 0;
}

TEST(SideFiles, KindCodesOfTheSideFileHeaders)
{
    TempDir dir;
    struct Row {
        SideFileKind side;
        const char* header;
    };
    const std::vector<Row> rows = {
        {kLogicSideFile, "1\t687\n"},   {kKnowledgeSideFile, "28\t687\n"}, {kBhvTreeSideFile, "1\t687\n"},
        {kModelSideFile, "38\t687\n"},  {kGraphSideFile, "41\t687\n"},     {kPatternSideFile, "98\t687\n"},
        {kSqlDbSideFile, "102\t687\n"},
    };
    // The record's own kind is 1 in each round, so a header such as 28 or 102 shows that the code
    // passed in is written, not the record's kind.
    for (const Row& row : rows) {
        TestObj record(1, "R");
        ASSERT_EQ(record.writeSideFile(dir.str().c_str(), row.side.extension, row.side.kindCode), 1);
        const std::string text = fileText(dir.str() + "/R." + row.side.extension);
        EXPECT_EQ(text.rfind(row.header, 0), 0u) << row.side.extension;
    }
}

TEST(SideFiles, LongPathsAreNotCut)
{
    TempDir dir;
    // The path grows past 300 characters while each folder name stays at 150, as file systems
    // commonly limit a single name to 255.
    const std::string deep = dir.str() + "/" + std::string(150, 'a') + "/" + std::string(150, 'b');
    std::filesystem::create_directories(deep);
    TestObj record(1, "Rec");
    FILE* file = record.openFile("w", deep.c_str(), "lgk", nullptr);
    ASSERT_NE(file, nullptr);
    fclose(file);
    EXPECT_EQ(std::string(record.getFilePath()), deep + "/Rec.lgk");
    TestList list;
    FILE* listFile = list.openFile("w", deep.c_str(), "batchs.db");
    ASSERT_NE(listFile, nullptr);
    fclose(listFile);
    EXPECT_EQ(std::string(list.filePath), deep + "/batchs.db");
}

namespace {
// A logic holding its records and links, as the diagram containers answer.
class FakeLogic : public TestObj, public DiagramOwner {
public:
    FakeLogic() : TestObj(1, "Logic") {}
    KArray<BaseObj>* viewRecords(int) override { return &view; }
    KArray<BaseObj>* recordsOfKind(int kind) override
    {
        // The answer is rebuilt in one shared array, so a result is good only until the next call.
        ofKind.removeAll();
        for (int i = 0; i < view.count; ++i)
            if (view.items[i]->kind == kind)
                ofKind.add(view.items[i]);
        return &ofKind;
    }
    KArray<BaseObj> view;
    KArray<BaseObj> ofKind;
};

class FakeLink : public TestObj, public TransitionNode {
public:
    FakeLink(const BaseObj* from, const BaseObj* to) : TestObj(8, "Link"), from_(from), to_(to) {}
    // Compares addresses, so a record of the same name does not count as the target.
    int leadsTo(const BaseObj* record) const override { return record == to_; }
    const BaseObj* transitionSource() const override { return from_; }

private:
    const BaseObj* from_;
    const BaseObj* to_;
};
}  // namespace

TEST(OwnerQueries, NamesInputsAndOutputsComeFromTheOwningLogic)
{
    FakeLogic logic;
    TestState task(5, 0, 0, "Task");
    TestState other(5, 0, 0, "Other");
    TestNode target(6, 0, 0, "Act");
    FakeLink link(&target, &task);
    // The list type is spelled out because the addresses have different types, from which the
    // compiler could not deduce a common one.
    for (BaseObj* record : std::initializer_list<BaseObj*>{&task, &other, &target, &link})
        logic.view.add(record);
    task.setLogic(&logic);
    target.setLogic(&logic);
    // This arrow makes the other state an input of the target; the link added above runs from the
    // target to the task.
    other.arrow->setTarget(&target, 1);

    EXPECT_EQ(target.isNameFreeInOwner("Other"), 1) << "another kind";
    EXPECT_EQ(task.isNameFreeInOwner("Other"), 0);
    EXPECT_EQ(task.rename("Other", 1), 0);
    // The second argument decides whether the name is checked: with 1 a taken name is refused,
    // with 0 it is set regardless. The task is called "Other" until the next call names it back.
    EXPECT_EQ(task.rename("Other", 0), 1);
    EXPECT_EQ(task.rename("Task", 1), 1);

    // The qualified call runs BaseObj's own version, whatever the derived class does under that
    // name.
    KArray<BaseObj>* inputs = target.BaseObj::inputList();
    ASSERT_EQ(inputs->count, 1);
    EXPECT_EQ(inputs->items[0], &other);
    EXPECT_EQ(task.BaseObj::inputList()->count, 1) << "the link leads to the task";
    EXPECT_EQ(target.outputList()->count, 1);
    // The link counts as an output of the target because its transitionSource is the target.
    EXPECT_EQ(target.outputList()->items[0], &link);

    // Has no owning logic, so there are no other records to clash with or to lead to it.
    TestObj loose(5, "Loose");
    EXPECT_EQ(loose.isNameFreeInOwner("Task"), 1);
    EXPECT_EQ(loose.inputList()->count, 0);
}
