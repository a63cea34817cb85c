/*
 * Builds batch lists, saves and reads them, walks their chains, and compares the texts, pointers
 * and flags that come out. Batches are joined by link or by a target name on the arrow; relink
 * turns such names into pointers, so it runs after a read and before successor is asked. A save is
 * checked by reading it and writing it again, which must give the same bytes. The log is shared by
 * the whole program, so the one test that needs it borrows it through LogToFile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/BatchList.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/DbTextCodec.h"

using namespace dbtest;

namespace {
// A file that cannot be opened gives an empty text, so the failure shows in the caller's own
// comparison.
std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "r")) {
        // The character is held as int so that EOF stays apart from the byte 0xFF; in a char the
        // two could not be told from each other.
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}

// Joins two batches by pointer, so the chain can be walked without a relink.
void link(BatchRep* from, BatchRep* to) { from->arrow->setTarget(to, 4); }

// The flags come in the order of the argument, not of the list: an expected {0, 0, 0, 1} reads as
// a, b, c, d however the list is arranged.
std::vector<int> skips(const std::vector<BatchRep*>& batches)
{
    std::vector<int> out;
    for (BatchRep* batch : batches)
        out.push_back(batch->skip);
    return out;
}

// Points the log at a file of the test's own and detaches it at the end.
class LogToFile {
public:
    // setSimOutLog returns the log it replaces, and former_ keeps that one for the destructor.
    LogToFile() : file_(tmpfile()) { former_ = setSimOutLog(file_); }
    ~LogToFile()
    {
        // The former log goes back before the close, so the log is at no time left holding a
        // closed stream.
        setSimOutLog(former_);
        fclose(file_);
    }
    std::string text()
    {
        // Reading after writing on the same stream needs a flush or a repositioning in between;
        // the rewind also takes the reading back to the first byte.
        fflush(file_);
        rewind(file_);
        std::string out;
        for (int ch = fgetc(file_); ch != EOF; ch = fgetc(file_))
            out.push_back(static_cast<char>(ch));
        return out;
    }

private:
    FILE* file_;
    FILE* former_;
};
}  // namespace

// A fresh batch belongs to no chain: skip is 1, start is 0 and findStart has nothing to return.
// Its arrow is there from the constructor on, which is why link can use it without a check. An
// empty name is replaced by "Bat".
TEST(Batches, ConstructorSetsTheArrowForBatchRuns)
{
    BatchList list;
    BatchRep* batch = list.addNew(10, 20, "");
    EXPECT_STREQ(batch->name, "Bat");
    EXPECT_EQ(batch->skip, 1);
    EXPECT_EQ(batch->start, 0);
    EXPECT_EQ(batch->runs, 0);
    EXPECT_EQ(batch->list, &list);
    ASSERT_NE(batch->arrow, nullptr);
    EXPECT_EQ(batch->arrow->anchor, 4);
    EXPECT_EQ(batch->arrow->react.type, 15);
    EXPECT_EQ(batch->arrow->flagWord1, 1);
    EXPECT_EQ(batch->isDisabled(), 1);
    EXPECT_EQ(list.findStart(), nullptr);
    // The caller owns the array that getAll returns. A kind the list does not hold, 38 below,
    // gives null and not an empty array.
    std::unique_ptr<KArray<BaseObj>> all(list.getAll(81));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count, 1);
    EXPECT_EQ(list.getAll(38), nullptr);
}

TEST(Batches, InlineAndSideFileRoundTrips)
{
    IdCounter counter;
    TempDir dir;
    BatchList list;
    BatchRep* a = list.addNew(10, 20, "A");
    BatchRep* b = list.addNew(60, 20, "B");
    strcpy(a->reference, "Scenario One");
    a->runs = 3;
    link(a, b);
    a->makeStart();
    // Set to 1 so that both outcomes show: the inline text carries it along, while the save to a
    // side file resets it to 0.
    list.protection = 1;

    // A null folder puts the records into the stream itself. With a folder, as further down, the
    // stream gets one line with the file's name and the records go into that file.
    const std::string inlineText = writeToString([&](FILE* f) { list.write(f, nullptr); });
    BatchList inlineBack;
    FILE* in = streamOf(inlineText);
    inlineBack.read(in, kDbFormatVersion, nullptr);
    fclose(in);
    inlineBack.relink();
    ASSERT_EQ(inlineBack.count(), 2);
    EXPECT_STREQ(inlineBack.at(0)->reference, "Scenario One");
    EXPECT_EQ(inlineBack.at(0)->successor(), inlineBack.at(1));
    EXPECT_EQ(inlineBack.at(0)->start, 1);
    EXPECT_EQ(inlineBack.protection, 1);
    // Equal bytes also cover the fields that no expectation above looks at.
    EXPECT_EQ(writeToString([&](FILE* f) { inlineBack.write(f, nullptr); }), inlineText);

    const std::string mainText = writeToString([&](FILE* f) { list.write(f, dir.str().c_str()); });
    EXPECT_EQ(mainText, "batchs.db\n");
    const std::string side = fileText(dir.str() + "/batchs.db");
    // Limited to position 0, rfind can match only at the very start, so this is a test of the
    // prefix.
    EXPECT_EQ(side.rfind("81\t687\n", 0), 0u);
    // Opening the side file takes the list's protection from the file (never protected).
    EXPECT_EQ(list.protection, 0);
    // The header is seven characters long: two digits, a tab, three digits and the line end. The
    // inline text starts with its protection, "1\n", where the side file has "0\n"; after these
    // two characters both must be the same.
    EXPECT_EQ(side.substr(7), "0\n" + inlineText.substr(2));
    BatchList sideBack;
    in = streamOf(mainText);
    sideBack.read(in, kDbFormatVersion, dir.str().c_str());
    fclose(in);
    EXPECT_EQ(sideBack.count(), 2);

    // A named side file that is not in the folder leaves the list empty.
    BatchList missing;
    in = streamOf("nothing.db\n");
    missing.read(in, kDbFormatVersion, dir.str().c_str());
    fclose(in);
    EXPECT_EQ(missing.count(), 0);
}

// Each fixture begins with its version, which is handed to read and chooses the layout. The files
// lie on both sides of a change: batches_286.txt gives no reference and batches_287.txt does,
// batches_72.txt leaves protection alone and batches_73.txt sets it.
TEST(Batches, LegacyLayouts)
{
    struct Row {
        const char* file;
        const char* name;
        const char* reference;
        int protection;
    };
    const std::vector<Row> rows = {
        {"batches_286.txt", "BatA", "", 0},           {"batches_287.txt", "BatA", "Ref X", 1},
        {"batches_287_crlf.txt", "BatA", "Ref X", 1}, {"batches_72.txt", "BatOld", "", 9},
        {"batches_73.txt", "BatOld", "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        FILE* in = fopen(fixturePath(row.file).c_str(), "r");
        ASSERT_NE(in, nullptr);
        int version = 0;
        // The line end in the format skips whitespace of every kind, so the carriage return of a
        // CRLF file goes with it.
        ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
        BatchList list;
        // A mark to be overwritten: the row that expects 9 shows that reading did not touch
        // protection.
        list.protection = 9;
        list.read(in, version, nullptr);
        // The word after the list must be next in the stream, which shows that the reader took
        // neither too little nor too much.
        EXPECT_EQ(readRecordWord(in), "END");
        fclose(in);
        ASSERT_EQ(list.count(), 1);
        EXPECT_STREQ(list.at(0)->name, row.name);
        EXPECT_STREQ(list.at(0)->reference, row.reference);
        EXPECT_EQ(list.protection, row.protection);
        EXPECT_EQ(list.at(0)->x, 10);
    }
}

// A name of a file before version 138 holding what a saved token spells otherwise ('@',
// 0xA3, 0xAC, "***") is held as the saved name reads back: the save reads back to the
// same list and saves the same bytes again.
TEST(Batches, AnOldNameComesBackFromASaveAsItWasRead)
{
    struct Row {
        const char* label;
        std::string word;
        const char* held;
    };
    // "\243" is 0xA3 in octal, which ends after three digits. A hex escape takes every hex digit
    // that follows, so "\xA3Bat" would swallow the B and the a; "\xAC" can be hex because it ends
    // its string.
    const std::vector<Row> rows = {
        {"blank", "Bat@One", "Bat_One"}, {"carriage return", "\243Bat", "Bat"}, {"line feed", "Bat\xAC", "Bat"},
        {"no name", "***", ""},          {"plain", "BatOld", "BatOld"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        IdCounter counter;
        // The word is the one field that differs between the rows. The text starts with the count,
        // with no protection line ahead of it.
        const std::string old = "1\n81\n0\t1\t0\t0\nNULL\n10\t20\t0\t0\nNULL\nNULL\nNULL\n" + row.word +
                                "\n6\t81\t0\t0\n0\n-1\n0\n0\n0\n0\n0\n";
        BatchList first;
        FILE* in = streamOf(old);
        first.read(in, 72, nullptr);
        fclose(in);
        first.relink();
        ASSERT_EQ(first.count(), 1);
        EXPECT_STREQ(first.at(0)->name, row.held);
        const std::string saved = writeToString([&](FILE* f) { first.write(f, nullptr); });
        BatchList again;
        in = streamOf(saved);
        again.read(in, kDbFormatVersion, nullptr);
        fclose(in);
        again.relink();
        ASSERT_EQ(again.count(), 1);
        EXPECT_STREQ(again.at(0)->name, first.at(0)->name);
        EXPECT_EQ(writeToString([&](FILE* f) { again.write(f, nullptr); }), saved);
    }
}

// A batch record giving another kind is still a batch: were it taken for an entry point,
// the arrow leading to it would be saved with the batch's id in place of its name.
TEST(Batches, ABatchKeepsItsKindWhateverItsRecordGives)
{
    struct Row {
        const char* label;
        int kind;
    };
    const std::vector<Row> rows = {{"an entry point's", 2}, {"an exit point's", 3}, {"none", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        IdCounter counter;
        BatchList list;
        BatchRep* a = list.addNew(10, 20, "A");
        BatchRep* b = list.addNew(60, 20, "B");
        link(a, b);
        std::string text = writeToString([&](FILE* f) { list.write(f, nullptr); });
        // B's own record gives the kind; A's arrow still names B.
        const std::string own = "\nB\n" + std::to_string(b->id) + "\t81\t";
        const std::size_t at = text.find(own);
        ASSERT_NE(at, std::string::npos);
        // Only the kind is exchanged: for the first row "81" becomes "2" while the name and the id
        // stay.
        text.replace(at, own.size(), "\nB\n" + std::to_string(b->id) + "\t" + std::to_string(row.kind) + "\t");
        // The first pass reads the altered text, whose bytes cannot come back because the kind is
        // put right. The second pass reads the first one's save, and from there on the bytes must
        // stay the same.
        for (int save = 0; save < 2; ++save) {
            BatchList back;
            FILE* in = streamOf(text);
            back.read(in, kDbFormatVersion, nullptr);
            fclose(in);
            back.relink();
            ASSERT_EQ(back.count(), 2);
            EXPECT_EQ(back.at(1)->kind, 81);
            EXPECT_EQ(back.at(0)->successor(), back.at(1)) << "save " << save;
            const std::string saved = writeToString([&](FILE* f) { back.write(f, nullptr); });
            if (save == 1) {
                EXPECT_EQ(saved, text);
            }
            text = saved;
        }
    }
}

TEST(Batches, ResetRunsClearsSkipExactlyAlongTheChain)
{
    BatchList list;
    BatchRep* a = list.addNew(0, 0, "A");
    BatchRep* b = list.addNew(0, 0, "B");
    BatchRep* c = list.addNew(0, 0, "C");
    BatchRep* d = list.addNew(0, 0, "D");
    link(a, b);
    link(b, c);
    // The chain is a, b, c, with d outside it. All four start with skip 1, so the 1 left on d
    // shows that the reset did not simply clear the whole list.
    a->start = 1;
    EXPECT_EQ(list.resetRuns(), 1);
    EXPECT_EQ(skips({a, b, c, d}), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(list.findStart(), a);

    // A chain that loops back ends every walk.
    link(c, a);
    EXPECT_EQ(list.resetRuns(), 1);
    EXPECT_EQ(skips({a, b, c, d}), (std::vector<int>{0, 0, 0, 1}));
    // A loop has no last batch, and chainEnd answers 0 for it.
    EXPECT_EQ(a->chainEnd(), 0);
    list.selectStart(b);
    EXPECT_EQ(list.findStart(), b);
    // From b the loop runs b, c, a, so the same three flags are cleared as from a.
    EXPECT_EQ(skips({a, b, c, d}), (std::vector<int>{0, 0, 0, 1}));
    list.orderByChain();
    // In a loop no order can put each batch before its successor, so only this is asked: the
    // ordering ends and loses no batch.
    EXPECT_EQ(list.count(), 4);
}

// The names sort as c, b, a, which is also the order of adding. Only following the arrows gives a,
// b, c.
TEST(Batches, OrderByChainPutsEveryBatchBeforeItsSuccessor)
{
    BatchList list;
    BatchRep* c = list.addNew(0, 0, "A_c");
    BatchRep* b = list.addNew(0, 0, "B_b");
    BatchRep* a = list.addNew(0, 0, "C_a");
    link(a, b);
    link(b, c);
    list.orderByChain();
    EXPECT_EQ(list.at(0), a);
    EXPECT_EQ(list.at(1), b);
    EXPECT_EQ(list.at(2), c);
}

TEST(Batches, AnUnresolvedArrowIsReportedToTheLogOnly)
{
    LogToFile log;
    BatchList list;
    BatchRep* a = list.addNew(0, 0, "A");
    BatchRep* b = list.addNew(0, 0, "B");
    // Both arrows hold just a name and no target. No batch is called Nobody, while the name on b's
    // arrow leads to a.
    a->arrow->targetName = strDup("Nobody");
    b->arrow->targetName = strDup("A");
    testing::internal::CaptureStdout();
    list.relink();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The message names the batch whose arrow failed, not the target that was looked for.
    EXPECT_EQ(log.text(), "Cannot link Batch <A>!!\n");
    EXPECT_EQ(b->successor(), a);
    EXPECT_EQ(b->arrow->anchor, 4);

    // The destructor of LogToFile still puts the former log back, so this null does not outlast
    // the test.
    setSimOutLog(nullptr);
    list.relink();  // no log open: nothing to write, nothing breaks
}

// A point hits when it lies within 10 on both axes, a square and not a circle: (610, 610) hits the
// handle at (600, 600). Results 1 to 4 stand for the anchors, 5 and 6 for the handles. The
// fraction counts: 190 is 10.5 away from 200.5 and misses, though it would hit if the anchor were
// first cut to 200.
TEST(Batches, HitAnchorBoundsIncluded)
{
    BatchRep batch(nullptr, 0, 0, "H");
    batch.anchors[0] = {100.0f, 100.0f};
    batch.anchors[1] = {200.5f, 100.0f};
    batch.anchors[2] = {300.0f, 300.0f};
    batch.anchors[3] = {400.0f, 400.0f};
    batch.handles[0] = {500, 500};
    batch.handles[1] = {600, 600};
    struct Row {
        int x, y, anchor;
    };
    for (const Row& row : std::vector<Row>{{110, 90, 1},
                                           {111, 100, -1},
                                           {210, 100, 2},
                                           {190, 100, -1},
                                           {510, 490, 5},
                                           {610, 610, 6},
                                           {611, 600, -1}}) {
        EXPECT_EQ(batch.hitAnchor(row.x, row.y), row.anchor) << row.x << "," << row.y;
    }
    Point2i out{-1, -1};
    batch.getAnchor(2, &out);
    EXPECT_EQ(out.x, 200);
    // The number 5 is a handle to hitAnchor, but getAnchor leaves out untouched for it: 200 is
    // still the cut 200.5 of the call before, not the handle's 500.
    batch.getAnchor(5, &out);
    EXPECT_EQ(out.x, 200);
}

TEST(Batches, CopiesBelongToTheTargetList)
{
    BatchList source;
    BatchRep* a = source.addNew(0, 0, "A");
    a->runs = 7;
    strcpy(a->reference, "R");
    a->id = 12;
    BatchList target;
    target.addNew(0, 0, "Old");
    source.copyTo(&target);
    // Copying replaces what the target held, so "Old" is gone.
    ASSERT_EQ(target.count(), 1);
    EXPECT_STREQ(target.at(0)->name, "A");
    EXPECT_EQ(target.at(0)->runs, 7);
    EXPECT_STREQ(target.at(0)->reference, "R");
    EXPECT_EQ(target.at(0)->list, &target);
    EXPECT_EQ(target.at(0)->id, -1);
    EXPECT_NE(target.at(0), a);

    TestObj gone(1, "R");
    // A reference is held by name, so an object called "R" is enough to empty it.
    a->forget(&gone);
    EXPECT_STREQ(a->reference, "");
}
