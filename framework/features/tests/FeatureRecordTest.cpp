// The common part of every feature record at each level and version, the data-model
// link of a record, and what copies and renames keep.
#include <gtest/gtest.h>

#include "FeatureTestSupport.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/SimOutLog.h"

using namespace ftest;

namespace {

// Replaces left to right and resumes after the inserted text, so a replacement that contains the
// searched text is not matched again: turning "\n" into "\r\n" relies on this. The searched text
// must not be empty, or the loop would never end.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Members are built in the order declared and destroyed in reverse. The hooks are therefore in
// place before the database and the manager exist and outlast both, and the manager, which holds
// the database's address, goes before the database.
class FeatureRecord : public ::testing::Test {
protected:
    void SetUp() override { radar = addRadarDefinition(db); }
    // A failed ASSERT leaves a test at once and skips its own clean-up. Clearing the log here
    // keeps a later test from writing to a stream that such a test left behind.
    void TearDown() override { setSimOutLog(nullptr); }

    // A feature file of that kind and version holding the records.
    std::string file(int fileKind, int version, const std::vector<std::string>& records)
    {
        std::string text = std::to_string(fileKind) + "\n" + std::to_string(version) + "\n";
        // Headers past version 581 have one more line between the version and the record count:
        // for kind 301, version 687 and three records the text starts "301\n687\n1\n3\n", while
        // version 499 goes straight from the version to the count.
        if (version > 581)
            text += "1\n";
        text += std::to_string(records.size()) + "\n";
        for (const std::string& r : records)
            text += r;
        return text;
    }

    TestHooks hooks;
    Database db;
    DModRep* radar = nullptr;
    TestMgr mgr{FT_LocPoint, "Points", &db};
};

}  // namespace

// Walks the versions on both sides of each layout change, so a field read one version too early or
// too late shifts the numbers after it. Fields a layout lacks are expected at their defaults:
// visible 1, flags 0, label not hidden, line width 1.
TEST_F(FeatureRecord, CommonPartOfEveryLevel)
{
    struct Row {
        const char* label;
        int fileKind, version;
        // In the row for 190, "5\t1\t2\t255" is id, kind, status and colour, and the 3 before
        // "x=1" is the length of the code. From 269 on the identity token 48 follows the id and
        // the rest moves to the next line.
        const char* record;  // NAME stands for the record's name
        int featureKind, flags, visible, hideLabel, lineWidth;
    } rows[] = {
        {"190 reads no display numbers", 11, 190, "NAME\n5\t1\t2\t255\n3\nx=1\n", 1, 0, 1, 0, 1},
        {"191 reads visible", 11, 191, "NAME\n5\t1\t2\t255\n0\n3\nx=1\n", 1, 0, 0, 0, 1},
        {"268 has the name as a word, the id first", 11, 268, "NAME\n5\t1\t2\t255\n0\n3\nx=1\n", 1, 0, 0, 0, 1},
        {"269 reads the identity as a token", 11, 269, "NAME\n5\t48\n1\t2\t255\n0\n3\nx=1\n", 1, 0, 0, 0, 1},
        {"270 adds the data-model token", 11, 270, "NAME\n5\t48\n1\t2\t255\n0\n3\nx=1\nnull\n", 1, 0, 0, 0, 1},
        {"279", 11, 279, "NAME\n5\t48\n1\t2\t255\n0\n3\nx=1\nnull\n", 1, 0, 0, 0, 1},
        {"280 adds the line width", 11, 280, "NAME\n5\t48\n1\t2\t255\n0\t3\n3\nx=1\nnull\n", 1, 0, 0, 0, 3},
        {"300", 11, 300, "NAME\n5\t48\n1\t2\t255\n0\t3\n3\nx=1\nnull\n", 1, 0, 0, 0, 3},
        {"301 at 499: no flags", 301, 499, "NAME\n5\t48\n1\t2\t255\n0\t1\t3\n3\nx=1\nnull\n", 1, 0, 0, 1, 3},
        {"301 at 500: flags", 301, 500, "NAME\n5\t48\t4\n1\t2\t255\n0\t1\t3\n3\nx=1\nnull\n", 1, 4, 0, 1, 3},
        {"301 at 687", 301, 687, "NAME\n5\t48\t4\n1\t2\t255\n0\t1\t3\n3\nx=1\n***\n0\t0\t0\n***\nnull\n", 1, 4, 0, 1,
         3},
        {"301 at 687, CRLF", 301, 687,
         "NAME\r\n5\t48\t4\r\n1\t2\t255\r\n0\t1\t3\r\n3\r\nx=1\r\n***\r\n0\t0\t0\r\n***\r\nnull\r\n", 1, 4, 0, 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Two records are needed to show that a read stops exactly at the end of its record. One
        // word too many or too few in the first would spoil the name of the second.
        std::string text = file(row.fileKind, row.version,
                                {replaced(row.record, "NAME", "First"), replaced(row.record, "NAME", "Second")});
        // The header from file() ends its lines with "\n" but this row's records already have
        // "\r\n". Folding everything to "\n" first gives each line one carriage return, where a
        // single replacement would give the record lines two.
        if (std::string(row.label).find("CRLF") != std::string::npos)
            text = replaced(replaced(text, "\r\n", "\n"), "\n", "\r\n");
        // The same manager reads each row's text, and the count stays at 2, so a read replaces the
        // features of the row before instead of adding to them.
        ASSERT_EQ(mgr.readFeaBytes(text.data(), text.size(), "table"), 1);
        ASSERT_EQ(mgr.features.count, 2);
        for (int i = 0; i < 2; ++i) {
            const VFeature* f = mgr.features.items[i];
            EXPECT_STREQ(f->name, i == 0 ? "First" : "Second");
            EXPECT_EQ(f->featureKind, row.featureKind);
            EXPECT_EQ(f->status, 2);
            EXPECT_EQ(f->color, 255);
            EXPECT_EQ(f->flags, row.flags);
            EXPECT_EQ(f->visible, row.visible);
            EXPECT_EQ(f->hideLabel, row.hideLabel);
            EXPECT_EQ(f->lineWidth, row.lineWidth);
            EXPECT_STREQ(f->codeBlock.getText(), "x=1");
            // Both records store id 5, so 1 and 2 can't come from the text. A direct load()
            // without the manager does keep the stored id, as the write and read-back test shows
            // with 7.
            EXPECT_EQ(f->id, i + 1);  // numbered by the add
        }
    }
}

// Reads through the file path instead of from bytes in memory. The link to the definition is
// checked because it depends on a name comparison, which a carriage return left on the word would
// spoil.
TEST_F(FeatureRecord, CrlfFixtureReads)
{
    ASSERT_EQ(mgr.readFea("Crlf", ORV_FIXTURES_DIR, "."), 1);
    ASSERT_EQ(mgr.features.count, 2);
    EXPECT_STREQ(mgr.features.items[1]->name, "Tower");
    EXPECT_EQ(mgr.features.items[1]->definition, radar);
}

TEST_F(FeatureRecord, DataModelLink)
{
    // Real saved values are produced here so that the record of an unknown data model carries a
    // full block after its name. The reader has to get past that block although no definition can
    // take it.
    const std::string values = written([&](FILE* f) {
        UsrInterface ui(nullptr, "Sonar");
        auto* g = new CInterface("Sonar");
        g->setVariable("depth", "40");
        ui.addGroup(g);
        ui.save(f);
    });
    // The part between a record's name and its data-model token in the layout of 687: id 5,
    // identity 48, no flags, then kind, display numbers and a code length of 0 with no code after
    // it.
    const std::string head = "5\t48\t0\n1\t0\t0\n1\t0\t1\n0\n***\n0\t0\t0\n***\n";
    const std::string known = "Known\n" + head + "Radar\nRadar\n0\n";
    const std::string unknown = "Lost\n" + head + "Sonar\n" + values;
    const std::string none = "Plain\n" + head + "null\n";

    FILE* log = std::tmpfile();
    // The log must be set before the read, since the message about the missing data model is
    // written while the record is being read.
    setSimOutLog(log);
    const std::string text = file(301, 687, {known, unknown, none});
    ASSERT_EQ(mgr.readFeaBytes(text.data(), text.size(), "links"), 1);
    ASSERT_EQ(mgr.features.count, 3);

    VFeature* k = mgr.features.items[0];
    EXPECT_EQ(k->definition, radar);
    ASSERT_NE(k->userData, nullptr);
    EXPECT_NE(k->userData, radar->userData);  // its own clone
    // The clone points back to the feature that holds it, not to the definition it was cloned
    // from.
    EXPECT_EQ(k->userData->owner, k);
    ASSERT_NE(k->dataModel, nullptr);
    // The cast holds because the installed hook makes nothing but TestDataModel, and it does so
    // for class 78, the id of the Radar definition. The text kept in it shows that the new model
    // was handed the feature's values.
    EXPECT_EQ(static_cast<TestDataModel*>(k->dataModel)->given, "Radar");

    VFeature* u = mgr.features.items[1];
    // An unknown data model does not fail the read: the feature stays in the list with its common
    // part and without definition, values or model.
    EXPECT_EQ(u->definition, nullptr);
    EXPECT_EQ(u->userData, nullptr);
    EXPECT_EQ(u->dataModel, nullptr);
    EXPECT_STREQ(mgr.features.items[2]->name, "Plain");  // the values were read past
    std::fflush(log);
    std::rewind(log);
    char buffer[512] = {};
    // Reading one byte less than the zeroed buffer holds keeps a terminator at the end, which the
    // string comparison needs.
    std::fread(buffer, 1, sizeof buffer - 1, log);
    EXPECT_STREQ(buffer, "Feature Lost error!\nCannot retreive DataModel Sonar!\n");
    std::fclose(log);
    // The stream is closed by now, so the log has to be cleared before the next load.
    setSimOutLog(nullptr);

    // Without the log the record reads the same, and "null" drops values a feature holds.
    TestFeature held(FT_LocPoint, "Held", &mgr);
    held.setDefinition(radar);
    ASSERT_NE(held.userData, nullptr);
    TextStream in(none);
    ASSERT_EQ(held.load(in.file, 301, 687), 1);
    EXPECT_EQ(held.userData, nullptr);
}

// Each field gets a value unlike that of a new feature, so a field that is not written or not read
// shows up as a difference. The second write then compares whole texts, which also covers parts
// that have no check of their own.
TEST_F(FeatureRecord, WrittenRecordReadsBackAndRewritesTheSameBytes)
{
    TestFeature f(FT_LocPoint, "Mast two", &mgr);
    f.id = 7;
    f.flags = 2;
    f.status = 3;
    f.color = 0x00ff8040;
    f.visible = 0;
    f.hideLabel = 1;
    f.lineWidth = 4;
    f.codeBlock.append("if (a) b();");
    f.setDefinition(radar);
    // The change goes to the feature's clone, so the definition keeps its 100. Reading back 250
    // therefore proves that the value came from the record and not from a fresh clone.
    ASSERT_GE(f.userData->getGroup("Radar")->setValue("range", "250"), 0);
    const std::string first = written([&](FILE* file) { f.write(file); });

    TestFeature back(FT_Void, nullptr, &mgr);
    TextStream in(first);
    ASSERT_EQ(back.load(in.file, 301, 687), 1);
    EXPECT_STREQ(back.name, "Mast_two");
    EXPECT_EQ(back.id, 7);
    EXPECT_EQ(back.flags, 2);
    EXPECT_EQ(back.featureKind, FT_LocPoint);
    EXPECT_EQ(back.status, 3);
    EXPECT_EQ(back.color, 0x00ff8040);
    EXPECT_EQ(back.visible, 0);
    EXPECT_EQ(back.hideLabel, 1);
    EXPECT_EQ(back.lineWidth, 4);
    EXPECT_STREQ(back.codeBlock.getText(), "if (a) b();");
    EXPECT_EQ(back.definition, radar);
    ASSERT_NE(back.getVariable("Radar", "range"), nullptr);
    EXPECT_STREQ(back.getVariable("Radar", "range")->value, "250");
    EXPECT_EQ(written([&](FILE* file) { back.write(file); }), first);

    // The runtime file leaves the code out.
    setRuntimeFileMode(1);
    const std::string rt = written([&](FILE* file) { f.write(file); });
    // The mode is global to the program. It is put back before the check, so later writes include
    // the code again even when the check fails.
    setRuntimeFileMode(0);
    EXPECT_EQ(rt.find("if (a)"), std::string::npos);
}

// An old record's name is a plain word but is written back as a token: each word reads
// into the name its token gives back, so that a record named "***" and a nameless one
// share their name from the first read, as they do in the written file.
TEST_F(FeatureRecord, OldWordNamesReadAsTheirWrittenTokens)
{
    struct Row {
        const char* label;
        // A std::string with its length given is needed for the word that starts with a zero byte.
        // As a plain literal it would end before its first character and "tail" would never reach
        // the reader.
        std::string word;
        const char* name;
    } rows[] = {
        {"three stars are the empty name", "***", ""},
        {"a zero byte ends the name", std::string("\0tail", 5), ""},
        {"stars among other bytes stay", "a***", "a***"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TestFeature f(FT_Void, nullptr, &mgr);
        TextStream in(row.word + "\n5\t1\t2\t255\n0\n3\nx=1\n");
        ASSERT_EQ(f.load(in.file, 268, 268), 1);
        EXPECT_STREQ(f.name, row.name);
        const std::string first = written([&](FILE* file) { f.write(file); });
        TestFeature back(FT_Void, nullptr, &mgr);
        TextStream again(first);
        // Writing uses the layout of 301 and 687 whatever layout the record was read from, so the
        // second load takes those numbers and not 268.
        ASSERT_EQ(back.load(again.file, 301, 687), 1);
        EXPECT_STREQ(back.name, f.name);
    }
}

// A copy takes over what describes the feature, such as name, colour, kind and definition, and
// starts without its identity and state: id -1, no code, not fixed, status 0. Values and data
// model are separate objects, so a change to the copy leaves the source alone.
TEST_F(FeatureRecord, CopiesStartAfresh)
{
    TestFeature source(FT_LocPoint, "Source", &mgr);
    source.id = 4;
    source.fixed = 1;
    source.status = 2;
    source.color = 99;
    source.codeBlock.append("code");
    source.setDefinition(radar);
    source.dataModel = testDataModel(78);
    Ov_DataModel* sourceModel = source.dataModel;
    UsrInterface* sourceValues = source.userData;

    TestFeature copy(FT_Void, nullptr, nullptr);
    source.copyTo(&copy);
    EXPECT_EQ(copy.id, -1);
    EXPECT_STREQ(copy.name, "Source");
    EXPECT_STREQ(copy.codeBlock.getText(), "");
    EXPECT_EQ(copy.fixed, 0);
    EXPECT_EQ(copy.status, 0);
    EXPECT_EQ(copy.color, 99);
    EXPECT_EQ(copy.featureKind, FT_LocPoint);
    EXPECT_EQ(copy.definition, radar);
    ASSERT_NE(copy.userData, nullptr);
    EXPECT_NE(copy.userData, sourceValues);
    EXPECT_EQ(copy.userData->owner, &copy);
    ASSERT_NE(copy.dataModel, nullptr);
    EXPECT_NE(copy.dataModel, sourceModel);
    // The source keeps its own parts.
    EXPECT_EQ(source.id, 4);
    EXPECT_EQ(source.fixed, 1);
    EXPECT_STREQ(source.codeBlock.getText(), "code");
    EXPECT_EQ(source.userData, sourceValues);
    EXPECT_EQ(source.dataModel, sourceModel);
}

// The constructor replaces an empty or null name by "Fea" and blanks by underscores. The default
// belongs to construction: a loaded record may well end up with an empty name.
TEST_F(FeatureRecord, Naming)
{
    struct Row {
        const char* label;
        const char* given;
        const char* name;
    } rows[] = {{"empty", "", "Fea"}, {"null", nullptr, "Fea"}, {"blanks", "North gate", "North_gate"}};
    for (const Row& row : rows) {
        TestFeature f(FT_LocPoint, row.given, nullptr);
        EXPECT_STREQ(f.name, row.name) << row.label;
    }

    TestFeature f(FT_LocPoint, "Mast", &mgr);
    f.setDefinition(radar);
    // The values' name is put out of step first. Without this the next check would pass even if
    // rename() returned early on an unchanged name.
    f.userData->setName("Other");
    EXPECT_EQ(f.rename("Mast", 0), 1);
    EXPECT_STREQ(f.userData->name, "Mast");  // the current name still renames the values
    EXPECT_EQ(f.rename("Mast 2", 0), 1);
    EXPECT_STREQ(f.name, "Mast_2");
    // The feature was never added to the manager, so it has no number yet and the test gives it
    // one. The id is joined with an underscore: "Mast_2" and 3 give "Mast_2_3".
    f.id = 3;
    f.appendIdToName();
    EXPECT_STREQ(f.name, "Mast_2_3");

    // Look-ups: the name exactly, and the definition by name, kind and id.
    EXPECT_EQ(f.findByName("mast_2_3"), nullptr);
    EXPECT_EQ(f.findByName("Radar"), radar);
    // These look-ups cover the feature itself as well as its definition, which is why the kind is
    // passed along with the id. They work although the manager's list does not hold this feature.
    EXPECT_EQ(f.findByKindId(FT_LocPoint, 3), &f);
    EXPECT_EQ(f.findByKindId(DModRep::kKind, 78), radar);
    EXPECT_EQ(f.findById(78), radar);
    // Forgetting the definition clears the link and reports 1, so the feature keeps no pointer to
    // a definition that is about to go.
    EXPECT_EQ(f.forget(radar), 1);
    EXPECT_EQ(f.definition, nullptr);
}
