// The manager base: adding and numbering, removing, temporary features, unique names,
// hit tests, GUI messages, and the feature file.
#include <gtest/gtest.h>

#include "FeatureTestSupport.h"

using namespace ftest;

namespace {

// Each feature becomes "name#id" in list order, so one comparison checks order, names and
// numbering together. Features taken out of the list do not show up here even while they are still
// allocated.
std::vector<std::string> names(const FeatureMgr& mgr)
{
    std::vector<std::string> out;
    for (int i = 0; i < mgr.features.count; ++i)
        out.push_back(std::string(mgr.features.items[i]->name) + "#" + std::to_string(mgr.features.items[i]->id));
    return out;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(FeatureMgr, AddAndRemove)
{
    TestMgr mgr(FT_LocPoint, "Points");
    TestFeature* a = mgr.make("A");
    mgr.make("B");
    mgr.add(a);  // the same pointer again: one entry, the id of the count
    // Adding A again renumbered it to the count, 2, without moving it, so A and B both bear 2
    // until a later change renumbers the list.
    EXPECT_EQ(names(mgr), (Names{"A#2", "B#2"}));

    TestFeature* twinOne = mgr.make("Twin");
    mgr.make("C");
    TestFeature* twinTwo = mgr.make("Twin");
    mgr.removeByName("Twin");
    // Every feature named Twin goes, not just the first match, and the remaining ones are numbered
    // from 1 without gaps: C was added as the fourth entry and is now 3.
    EXPECT_EQ(names(mgr), (Names{"A#1", "B#2", "C#3"}));
    // Both stay allocated, unlisted; the manager deletes them with itself.
    EXPECT_EQ(twinOne->listed, 0);
    EXPECT_EQ(twinTwo->listed, 0);
    EXPECT_STREQ(twinTwo->name, "Twin");

    // A goes from first to second place and back. The next moveUp finds it at the front already
    // and returns 0.
    EXPECT_EQ(mgr.moveDown(a), 1);
    EXPECT_EQ(mgr.moveUp(a), 1);
    EXPECT_EQ(mgr.moveUp(a), 0);
    mgr.removeAll();
    EXPECT_EQ(mgr.features.count, 0);
}

TEST(FeatureMgr, FeaturesAddedWhileRunningGoAtStop)
{
    TestMgr mgr(FT_LocPoint, "Points");
    mgr.make("Before");
    mgr.start();
    EXPECT_EQ(mgr.running, 1);
    EXPECT_EQ(mgr.starting, 0);
    TestFeature* during = mgr.make("During");
    EXPECT_EQ(during->temporary, 1);
    mgr.stop();
    EXPECT_EQ(mgr.running, 0);
    // Only the feature made between start and stop is dropped; the earlier one keeps its place and
    // number.
    EXPECT_EQ(names(mgr), (Names{"Before#1"}));
}

TEST(FeatureMgr, PastedClonesTakeTheNextFreeNumber)
{
    // Each row lists the names already in the manager, the name of the feature pasted and the name
    // its copy must get. With Point7 and Point8 held, pasting Point7 counts past 8 to Point9. A
    // name made only of digits is not counted up to 13 but extended, giving 122.
    struct Row {
        const char* label;
        Names held;
        const char* pasted;
        const char* copy;
    } rows[] = {
        {"number taken", {"Point7", "Point8"}, "Point7", "Point9"},
        {"no number", {"Point"}, "Point", "Point1"},
        {"digits only", {"12"}, "12", "122"},
        {"free name kept", {"Other"}, "Point", "Point"},
    };
    for (const Row& row : rows) {
        TestMgr mgr(FT_LocPoint, "Points");
        for (const std::string& n : row.held)
            mgr.make(n.c_str());
        // The source is not in the manager's list, so only the held names can clash with the copy;
        // that is why Point stays Point in the last row.
        TestFeature source(FT_LocPoint, row.pasted, &mgr);
        VFeature* copy = mgr.pasteClone(&source, 5, 5);
        ASSERT_NE(copy, nullptr) << row.label;
        EXPECT_STREQ(copy->name, row.copy) << row.label;
        EXPECT_EQ(copy->id, mgr.features.count) << row.label;
    }
    TestMgr mgr(FT_LocPoint, "Points");
    TestFeature refusing(FT_LocPoint, "Fixed", &mgr);
    refusing.cloneable = 0;
    EXPECT_EQ(mgr.pasteClone(&refusing, 0, 0), nullptr);
    EXPECT_EQ(mgr.pasteClone(nullptr, 0, 0), nullptr);
}

TEST(FeatureMgr, CopyAllToNamesUniquelyUnlessStarting)
{
    TestMgr source(FT_LocPoint, "Points");
    source.make("A");
    source.make("B");
    TestMgr other(FT_LocPoint, "Points");
    other.make("A");
    source.copyAllTo(&other);
    // A is taken in the target and becomes A1, while B is free and keeps its name. Numbers follow
    // the target's count.
    EXPECT_EQ(names(other), (Names{"A#1", "A1#2", "B#3"}));
    // With the source marked as starting, names are copied unchanged, so the target ends up with
    // duplicates of A and B.
    source.starting = 1;
    source.copyAllTo(&other);
    EXPECT_EQ(names(other), (Names{"A#1", "A1#2", "B#3", "A#4", "B#5"}));
}

TEST(FeatureMgr, HitTestAsksTheLastFirstAndMessagesGoByKindAndName)
{
    TestMgr mgr(FT_LocPoint, "Points");
    TestFeature* first = mgr.make("Gate");
    TestFeature* second = mgr.make("Gate");
    TestFeature* third = mgr.make("gate");
    first->hitFrom = second->hitFrom = 0;
    first->hitTo = second->hitTo = 10;
    // Both Gate features cover 0 to 10, so the later one in the list wins at 5.
    EXPECT_EQ(mgr.hitTest(Coord2D{5, 0}), second);
    EXPECT_EQ(mgr.hitTest(Coord2D{50, 0}), nullptr);

    // The name "gate" now belongs only to a feature of another kind. The last message below must
    // reach nobody: the two Gate features match its kind but differ in case.
    third->featureKind = FT_Path;
    calls().clear();
    FeatureMessage m;
    m.featureKind = FT_LocPoint;
    m.code = 12;
    m.setName("Gate");
    mgr.onGuiMessage(m);
    EXPECT_EQ(calls(), (Names{"gui Gate 12", "gui Gate 12"}));
    calls().clear();
    m.setName("gate");
    mgr.onGuiMessage(m);  // the kind must match too
    EXPECT_TRUE(calls().empty());
}

TEST(FeatureMgr, FeatureFileRoundTrip)
{
    TempDir dir;
    // The folder has to exist first, since writeFea returns 0 for a missing one, as the last check
    // shows.
    std::filesystem::create_directories(dir.path() / "Sc");
    TestMgr mgr(FT_LocPoint, "Points");
    mgr.fileFlags = 3;
    TestFeature* a = mgr.make("Alpha");
    a->color = 0x0000ff;
    a->codeBlock.append("go();");
    mgr.make("Beta")->lineWidth = 5;
    ASSERT_EQ(mgr.writeFea("Abc", dir.str().c_str(), "Sc"), 1);
    const std::string path = dir / "Sc/Points_Abc.fea";
    const std::string text = orvtest::readFile(path);
    // The twelve bytes are the header lines: kind 301, version 687, the flags 3 and the feature
    // count 2.
    EXPECT_EQ(text.substr(0, 12), "301\n687\n3\n2\n");

    TestMgr back(FT_LocPoint, "Points");
    ASSERT_EQ(back.readFea("Abc", dir.str().c_str(), "Sc"), 1);
    EXPECT_EQ(back.fileFlags, 3);
    EXPECT_EQ(names(back), (Names{"Alpha#1", "Beta#2"}));
    EXPECT_EQ(back.features.items[0]->color, 0x0000ff);
    EXPECT_STREQ(back.features.items[0]->codeBlock.getText(), "go();");  // code kept in .fea
    EXPECT_EQ(back.features.items[1]->lineWidth, 5);
    // Writing what was just read must give the same bytes, so a written field that reading drops
    // or alters shows up as a difference.
    ASSERT_EQ(back.writeFea("Again", dir.str().c_str(), "Sc"), 1);
    EXPECT_EQ(orvtest::readFile(dir / "Sc/Points_Again.fea"), text);

    // The runtime file's section: appended, without code, read by the set.
    TestHooks hooks;
    ASSERT_EQ(mgr.appendRt(dir.str().c_str(), "db"), 1);
    const std::string section = orvtest::readFile(dir / "db.rt");
    EXPECT_EQ(section.find("go();"), std::string::npos);
    EXPECT_EQ(section.substr(0, 19), "Points\n301\n687\n3\n2\n");
    FeatureSet set;
    // The set expects the number of managers ahead of the sections, and appendRt writes only the
    // section, so the count is put in front here.
    const std::string withCount = "1\n" + section;
    ASSERT_EQ(set.readRtBytes(withCount.data(), withCount.size()), 1);
    EXPECT_EQ(names(*set.managers->items[0]), (Names{"Alpha#1", "Beta#2"}));

    EXPECT_EQ(back.readFea("Absent", dir.str().c_str(), "Sc"), 0);
    EXPECT_EQ(back.writeFea("Abc", dir.str().c_str(), "NoSuchFolder"), 0);
}

TEST(FeatureMgr, FlagsLineAndLevelOfTheFileHeader)
{
    const std::string record269 = "P\n1\t48\n1\t0\t0\n1\n0\n";  // level 269, version below 500
    // The second header line decides whether a flags line follows: at 582 the 7 is read as flags
    // and the 1 after it as the count, while at 269 the count comes directly. Rows without a flags
    // line expect fileFlags to be 1.
    struct Row {
        const char* label;
        std::string text;
        int ok;
        short flags;
    } rows[] = {
        {"581 has no flags line", "11\n269\n1\n" + record269, 1, 1},
        {"582 has one", "301\n582\n7\n1\nP\n1\t48\t0\n1\t0\t0\n1\t0\t1\n0\n***\n0\t0\t0\n***\nnull\n", 1, 7},
        {"kind 11 takes the version as level", "11\n269\n1\n" + record269, 1, 1},
        {"kind 301 takes 301 as level (the 269 record does not fit)", "301\n269\n1\n" + record269, 0, 1},
    };
    for (const Row& row : rows) {
        TestMgr mgr(FT_LocPoint, "Points");
        EXPECT_EQ(mgr.readFeaBytes(row.text.data(), row.text.size(), "header"), row.ok) << row.label;
        EXPECT_EQ(mgr.fileFlags, row.flags) << row.label;
    }
}

TEST(FeatureMgr, DamagedFilesStopWithTheirPlace)
{
    // One complete record. Its first 20 characters end just before the line break of the fourth
    // line, so the cut row lacks everything from there on.
    const std::string good = "P\n1\t48\t0\n1\t0\t0\n1\t0\t1\n0\n***\n0\t0\t0\n***\nnull\n";
    struct Row {
        const char* label;
        std::string text;
    } rows[] = {
        {"negative count", "301\n687\n1\n-1\n"},
        {"count past the end", "301\n687\n1\n1000000000\n" + good},
        {"cut in a record", "301\n687\n1\n1\n" + good.substr(0, 20)},
        {"no header", "abc"},
        {"empty", ""},
    };
    for (const Row& row : rows) {
        TestMgr mgr(FT_LocPoint, "Points");
        // The report goes to standard output, so capturing has to begin before the read.
        testing::internal::CaptureStdout();
        EXPECT_EQ(mgr.readFeaBytes(row.text.data(), row.text.size(), "bad.fea"), 0) << row.label;
        const std::string out = testing::internal::GetCapturedStdout();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. The byte number after the prefix is left open because it differs between
        // rows.
        EXPECT_EQ(out.rfind("Cannot read bad.fea: reading stopped at byte ", 0), 0u) << row.label << ": " << out;
    }
}
