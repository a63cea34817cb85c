/*
 * Checks the model list through whole round trips: a small list is filled, written to text, read
 * back and written again, and the two texts must match byte for byte. Further tests read stored
 * files of older format versions, run the list's edits and lookups, and follow a clone after its
 * source is gone. Reading and writing take a folder argument: null keeps every model inside the
 * one stream, a folder puts each model into its own .mdl file and leaves the names and trailing
 * fields in the main stream.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/TextRep.h"

using namespace dbtest;

namespace {
// A new item takes its class's name; the tests name it.
BaseObj* named(BaseObj* item, const char* text)
{
    // addNew answers null for a kind the model has no list for, so a null item passes through and
    // the caller can still test the result.
    if (item)
        item->Root::setName(text);
    return item;
}

std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "r")) {
        // ch is an int so that EOF stays distinct from the byte 0xFF. A path that can't be opened
        // gives empty text, which then fails the caller's comparison.
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}

void fillModel(ModelList& list)
{
    // One item goes into each of five sub-lists: 18 components, 40 data models, 46 Matlab files,
    // 105 Simulink models, 106 GL Studio components. A reader that loses one sub-list therefore
    // shows up in the total of 5.
    ModelRep* a = list.addNew("Engine");
    named(a->addNew(18, 10, 10, "Pump"), "Pump");
    named(a->addNew(40, 10, 40, "State"), "State");
    named(a->addNew(46, 10, 70, "Mat"), "Mat");
    named(a->addNew(105, 10, 90, "Sim"), "Sim");
    named(a->addNew(106, 10, 110, "Gls"), "Gls");
    a->header = 3;
    // The blank matters: it is written as an underscore, so the description reads back as
    // "main_engine".
    a->setDescription("main engine");
    list.addNew("Wheel");
    // In text1 a blank is written as '@' instead, so the main text shows "first@text".
    strcpy(list.text1, "first text");
    list.setPath1("C:\\Orv\\7\\lib");
    list.setPath2("D:\\x");
    strcpy(list.text2, "second");
    // Any value but 0 and 1 would do: the flag reads back as 1, and writing that 1 gives the same
    // text as writing the 5.
    list.flag = 5;
    strcpy(list.text3, "third");
}
}  // namespace

TEST(Models, InlineAndSideFileRoundTripsAreByteIdentical)
{
    IdCounter counter;
    TempDir dir;
    ModelList list;
    fillModel(list);

    const std::string inlineText = writeToString([&](FILE* f) { list.write(f, nullptr); });
    ModelList inlineBack;
    FILE* in = streamOf(inlineText);
    inlineBack.read(in, kDbFormatVersion, nullptr);
    // An empty word means the stream is used up, so the read took in the trailing fields and left
    // nothing behind.
    EXPECT_EQ(readRecordWord(in), "");
    fclose(in);
    ASSERT_EQ(inlineBack.count(), 2);
    EXPECT_EQ(inlineBack.at(0)->countKind(kAnyKind), 5);
    EXPECT_EQ(inlineBack.flag, 1);
    EXPECT_STREQ(inlineBack.path1, "C:\\Orv\\7\\lib");
    // Comparing the second writing with the first covers the fields that have no check of their
    // own here.
    EXPECT_EQ(writeToString([&](FILE* f) { inlineBack.write(f, nullptr); }), inlineText);

    const std::string mainText = writeToString([&](FILE* f) { list.write(f, dir.str().c_str()); });
    // rfind with position 0 can match only at the start of the text, so this is a prefix test: the
    // count, the two names, then text1 as the first trailing field.
    EXPECT_EQ(mainText.rfind("2\nEngine\nWheel\nfirst@text\n", 0), 0u) << mainText;
    const std::string side = fileText(dir.str() + "/Engine.mdl");
    // The side file opens with the kind code 38 and the format version 687, followed by the
    // model's header word, set to 3 in fillModel.
    EXPECT_EQ(side.rfind("38\t687\n3\n", 0), 0u);
    ModelList sideBack;
    in = streamOf(mainText);
    sideBack.read(in, kDbFormatVersion, dir.str().c_str());
    fclose(in);
    ASSERT_EQ(sideBack.count(), 2);
    EXPECT_STREQ(sideBack.at(0)->description, "main_engine");
    // This writes Engine.mdl again in the same folder, so the first contents had to be kept in
    // side beforehand; the next check compares the two.
    EXPECT_EQ(writeToString([&](FILE* f) { sideBack.write(f, dir.str().c_str()); }), mainText);
    EXPECT_EQ(fileText(dir.str() + "/Engine.mdl"), side);
}

TEST(Models, LegacyLayoutsReadIntoTheExpectedFields)
{
    // One file version and what it must yield. Neighbouring rows stand on both sides of a version
    // gate: 179 gives no Matlab record and 180 gives one, 307 leaves path2 null and 308 fills it.
    // A gate moved by one version breaks one of the pair.
    struct Row {
        int version;
        int boxY;    // of the second model
        int matlab;  // records of each late sub-list in the first model
        int simulink;
        int glStudio;
        const char* text1;
        // Null means the field must stay null, which is not the same as an empty text.
        const char* path2;
        int flag;
        const char* text3;
    };
    const std::vector<Row> rows = {
        {38, 150, 0, 0, 0, "", nullptr, 0, ""},
        {39, 400, 0, 0, 0, "", nullptr, 0, ""},
        {65, 400, 0, 0, 0, "", nullptr, 0, ""},
        {66, 400, 0, 0, 0, "", nullptr, 0, ""},
        {179, 400, 0, 0, 0, "", nullptr, 0, ""},
        {180, 400, 1, 0, 0, "", nullptr, 0, ""},
        {181, 400, 1, 0, 0, "Text one", nullptr, 0, ""},
        {183, 400, 1, 0, 0, "Text one", nullptr, 0, ""},
        {184, 400, 1, 0, 0, "Text one", nullptr, 1, ""},
        {185, 400, 1, 1, 0, "Text one", nullptr, 1, ""},
        {193, 400, 1, 1, 0, "Text one", nullptr, 1, ""},
        {194, 400, 1, 1, 1, "Text one", nullptr, 1, ""},
        {307, 400, 1, 1, 1, "Text one", nullptr, 1, ""},
        {308, 400, 1, 1, 1, "Text one", "D:\\Orv\\7\\x", 1, ""},
        {520, 400, 1, 1, 1, "Text one", "D:\\Orv\\7\\x", 1, ""},
        {521, 400, 1, 1, 1, "Text one", "D:\\Orv\\7\\x", 1, "Text three"},
    };
    for (const Row& row : rows) {
        // Adds the version to each failure message, since all rows share the same checks.
        SCOPED_TRACE(row.version);
        const std::string file = fixturePath(("models_" + std::to_string(row.version) + ".txt").c_str());
        FILE* in = fopen(file.c_str(), "r");
        ASSERT_NE(in, nullptr);
        int version = 0;
        // The version stands on the file's first line and is consumed here, because list.read
        // takes it as an argument and starts at the records.
        ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
        ModelList list;
        list.read(in, version, nullptr);
        // The word END follows the last field in each fixture. A reader that takes one field too
        // many or too few for its version meets some other word here.
        EXPECT_EQ(readRecordWord(in), "END");
        fclose(in);
        ASSERT_EQ(list.count(), 2);
        ModelRep* a = list.at(0);
        EXPECT_STREQ(a->name, "ModelA");
        EXPECT_EQ(a->components.records.count, 1);
        EXPECT_EQ(a->dataModels.records.count, 1);
        EXPECT_EQ(a->texts.count, 0) << "text boxes in a model file are dropped";
        EXPECT_EQ(a->matlabFiles.records.count, row.matlab);
        EXPECT_EQ(a->simulinkModels.records.count, row.simulink);
        EXPECT_EQ(a->glStudioComponents.records.count, row.glStudio);
        EXPECT_EQ(list.at(1)->y, row.boxY);
        EXPECT_STREQ(list.text1, row.text1);
        // path1 is compared from version 181 on, the same version at which text1 first appears;
        // for older rows it is left unchecked.
        if (row.version > 180) {
            EXPECT_STREQ(list.path1, "C:\\Orv\\7\\lib");
        }
        if (row.path2)
            EXPECT_STREQ(list.path2, row.path2);
        else
            EXPECT_EQ(list.path2, nullptr);
        EXPECT_EQ(list.flag, row.flag);
        EXPECT_STREQ(list.text3, row.text3);
        // A record that was read must point back to the model holding it, not just sit in its
        // list.
        EXPECT_EQ(a->components.records.items[0]->model, a);
    }
}

TEST(Models, TrailingFieldsFollowTheLastSideFileAndAMissingFileIsReported)
{
    FILE* log = tmpfile();
    // The log is a process-wide setting, so the former one is kept and put back before this
    // temporary file is closed; later messages would otherwise go to a closed stream.
    FILE* former = setSimOutLog(log);
    FILE* in = fopen(fixturePath("models_main_side.txt").c_str(), "r");
    ASSERT_NE(in, nullptr);
    int version = 0;
    ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
    ModelList list;
    // Starts catching standard output, as the missing file is reported there as well as in the
    // log. GetCapturedStdout must follow to end the catching.
    testing::internal::CaptureStdout();
    list.read(in, version, fixturePath("models_side").c_str());
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(readRecordWord(in), "END");
    fclose(in);
    setSimOutLog(former);

    // The model whose side file is missing still takes its place between the other two, so the
    // order of the main file holds.
    ASSERT_EQ(list.count(), 3);
    EXPECT_STREQ(list.at(0)->name, "First");
    EXPECT_STREQ(list.at(1)->name, "Missing") << "the model keeps the name the database gives it";
    EXPECT_STREQ(list.at(2)->name, "Second");
    EXPECT_EQ(list.at(0)->glStudioComponents.records.count, 1);
    EXPECT_STREQ(list.text1, "Text one");
    EXPECT_EQ(list.flag, 1);
    // path2 begins at version 308. The last side file is of version 300, and that version governs
    // the fields after it, so path2 is not read.
    EXPECT_EQ(list.path2, nullptr) << "read at the version of the last side file (300)";
    EXPECT_NE(console.find("Missing.mdl"), std::string::npos) << console;
    // The stream was just written to, and C requires a flush or a repositioning before the same
    // stream is read.
    fflush(log);
    rewind(log);
    char line[512] = {};
    ASSERT_NE(fgets(line, sizeof line, log), nullptr);
    EXPECT_NE(std::string(line).find("Missing.mdl"), std::string::npos);
    fclose(log);
}

TEST(Models, ListOperations)
{
    IdCounter counter;
    ModelList list;
    ModelRep* first = list.addNew("M");
    EXPECT_EQ(first->y, 150);
    EXPECT_EQ(first->x, 100);
    ModelRep* second = list.addNew("N");
    // Each new model is placed 100 below the one before: 150, then 250.
    EXPECT_EQ(second->y, 250);
    // The pump gets the same name as the first model on purpose, so the lookups below must tell
    // them apart by kind.
    BaseObj* pump = named(first->addNew(18, 0, 0, "M"), "M");
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(list.findByName(kAnyKind, "M"), pump) << "kind 1112 never answers a model";
    EXPECT_EQ(list.findByName(38, "M"), first);
    EXPECT_EQ(list.findByKindId(18, pump->id), pump);
    EXPECT_EQ(list.hasRecords(18), 1);
    EXPECT_EQ(list.hasRecords(46), 0);
    // "M" is taken by the first model, so the rename is refused with 0 and the second model can
    // still be found as "N" in the next call.
    EXPECT_EQ(list.renameModel("N", "M"), 0);
    EXPECT_EQ(list.renameModel("N", "Other"), 1);
    EXPECT_STREQ(second->name, "Other");
    // The list is given only the record; it finds the model that holds it, and that model's count
    // drops to 0.
    list.removeRecord(pump);
    EXPECT_EQ(first->components.records.count, 0);
    EXPECT_EQ(first->addNew(99, 0, 0, "X"), nullptr);
    // The caller owns the array that getAll answers, hence the unique_ptr. The array holds
    // pointers only, and the models stay with the list.
    std::unique_ptr<KArray<BaseObj>> all(list.getAll(38));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count, 2);
    EXPECT_EQ(list.getAll(18), nullptr);
    list.removeModel(second);
    EXPECT_EQ(list.count(), 1);
}

TEST(Models, CloneOwnsItsRecordsAndOutlivesItsSource)
{
    IdCounter counter;
    auto source = std::make_unique<ModelRep>("Src");
    source->x = 100;
    source->y = 50;
    source->id = 8;
    named(source->addNew(18, 1, 2, "Pump"), "Pump");
    named(source->addNew(106, 1, 2, "Panel"), "Panel");
    source->addNew(71, 5, 5, "");
    auto copy = std::unique_ptr<ModelRep>(static_cast<ModelRep*>(source->clone()));
    // A clone is moved by 10 in both directions, from (100, 50) to (110, 60). It has no id of its
    // own yet, shown by -1, and remembers the source's 8 in sourceId.
    EXPECT_EQ(copy->x, 110);
    EXPECT_EQ(copy->y, 60);
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->sourceId, 8);
    ASSERT_EQ(copy->components.records.count, 1);
    EXPECT_NE(copy->components.records.items[0], source->components.records.items[0]);
    // The copied record must point to the copy. If it still pointed to the source, that pointer
    // would dangle after the reset below.
    EXPECT_EQ(copy->components.records.items[0]->model, copy.get());
    EXPECT_EQ(copy->texts.count, 1);
    // Destroying the source first makes the name checks below read freed memory if the clone
    // shared any record with it.
    source.reset();
    EXPECT_STREQ(copy->components.records.items[0]->name, "Pump");
    EXPECT_STREQ(copy->glStudioComponents.records.items[0]->name, "Panel");
}

TEST(Models, UniqueNamesTryTheNextNumbers)
{
    IdCounter counter;
    ModelRep model("M");
    named(model.addNew(18, 0, 0, "Stem3"), "Stem3");
    named(model.addNew(18, 0, 0, "Stem4"), "Stem4");
    CompRep probe(0, 0, "Stem3");
    probe.Root::setName("Stem3");
    // Stem3 and Stem4 are both taken, so counting up from the name's own number first finds 5
    // free. The probe itself is not in the model.
    EXPECT_STREQ(model.uniqueName(&probe), "Stem5");
    CompRep fresh(0, 0, "Fresh");
    fresh.Root::setName("Fresh");
    EXPECT_STREQ(model.uniqueName(&fresh), "Fresh");
    EXPECT_STREQ(model.nextName("Stem3"), "Stem5");
    // nextName moves on even when the name is free: nothing is called "Other", yet the answer is
    // "Other2", while uniqueName above gives "Fresh" back unchanged.
    EXPECT_STREQ(model.nextName("Other"), "Other2");
    EXPECT_EQ(model.countName(kAnyKind, "Stem4"), 1);
    EXPECT_EQ(model.getObjList(18)->count, 2);
    EXPECT_EQ(model.getObjList()->count, 2);
}
