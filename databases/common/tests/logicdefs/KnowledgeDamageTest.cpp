// Damaged knowledge and behaviour-tree input: the loader answers 0 with its message or
// reads a field cut at its bound, and the readers, driven over a byte buffer as a fuzz
// harness drives them, read nothing past the bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "logicdefs/tests/KnowledgeTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/RuntimeFileMode.h"

using namespace lgtest;
using namespace kntest;

namespace {

using Edit = std::function<std::string(const std::string&)>;

// The damage is a function over the section text, so one table serves both the loader test, which
// puts the result into a file, and the reader test, which reads it from a buffer.
struct Damage {
    const char* what;
    Edit apply;
    bool fileEndsThere;  // the file ends right after the damaged section
    bool loads;          // the damage is read, cut at its bound
};

// The text cut a few bytes into the line that starts with the marker.
Edit cutInside(const std::string& marker)
{
    // The marker is captured by copy because the returned function is kept in a static table, long
    // after the argument is gone.
    return [marker](const std::string& section) {
        const size_t at = section.find(marker);
        EXPECT_NE(at, std::string::npos) << marker;
        // Two characters of the marker survive: a cut at "return seen;" ends the text with "re". A
        // marker that is not found is reported as a failure and gives an empty text, so substr is
        // never called with npos.
        return section.substr(0, at == std::string::npos ? 0 : at + 2);
    };
}

Edit replaceFirst(const std::string& from, const std::string& to)
{
    // The section is taken by value, so the fixture's text remains whole for the next entry. A
    // pattern that is not found leaves the text as it was and fails the test.
    return [from, to](std::string section) {
        const size_t at = section.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            section.replace(at, from.size(), to);
        return section;
    };
}

// Far longer than the rule's time field, which keeps nine characters of it.
const std::string kLongTime(40, '7');

const std::vector<Damage>& damages()
{
    // The patterns carry the text around a count so that they hit the intended one: in the first
    // entry the 2 between 16777215 and the first context becomes 9. Entries with too high a count
    // or a cut end the file there, since the sections that follow would otherwise offer the reader
    // more text to go on with.
    static const std::vector<Damage> table = {
        {"context count past the end", replaceFirst("16777215\n2\n1\t15.000000", "16777215\n9\n1\t15.000000"), true,
         false},
        {"negative context count", replaceFirst("16777215\n2\n1\t15.000000", "16777215\n-2\n1\t15.000000"), false,
         false},
        {"rule count past the end", replaceFirst("PatrolDone\n3\n", "PatrolDone\n40\n"), true, false},
        {"negative rule count", replaceFirst("PatrolDone\n3\n", "PatrolDone\n-3\n"), false, false},
        {"cut in the record's head", cutInside("100\t150\n"), true, false},
        {"cut in a context", cutInside("150\t200\t120\t60\n"), true, false},
        {"cut in a rule", cutInside("2.500000\t10\t60\t0\n"), true, false},
        {"cut code block", cutInside("return seen;"), true, false},
        {"cut in the user interface", cutInside("radius\n"), true, false},
        {"40-character rule time token", replaceFirst("00:00:05", kLongTime), false, true},
    };
    return table;
}

class DamagedKnowledge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The former counter is kept for TearDown. Each load in this fixture first points the
        // global counter at the database being filled.
        previous = idSetCounter(&db.idCounter);
        // The editor's files keep code text and text boxes: their section is the fullest.
        copySplit(dir.path());
        ASSERT_EQ(db.loadDb(dir.str().c_str(), "sentry"), 1);
        // A null folder makes the list write its records inline, which is the form a runtime file
        // needs.
        section = writeToString([&](FILE* f) { databaseKnowledge(&db)->write(f, nullptr); });
        // The runtime file with that section in place of its own.
        fixture = readAll(fixturePath("sentry_687.rt"));
        Database runtime;
        idSetCounter(&runtime.idCounter);
        writeFile(dir.path() / "sentry.rt", fixture);
        ASSERT_EQ(runtime.loadRt(dir.str().c_str(), "sentry"), 1);
        // The mode is global. It is 1 just while the section is written as a runtime file holds
        // it, so that the text can be found in the fixture, and goes back to 0 for the writes that
        // follow.
        setRuntimeFileMode(1);
        const std::string rtSection = writeToString([&](FILE* f) { databaseKnowledge(&runtime)->write(f, nullptr); });
        setRuntimeFileMode(0);
        // Runtime ends with this function, so the global counter must not go on pointing into it.
        idSetCounter(&db.idCounter);
        const size_t rtAt = fixture.find(rtSection);
        ASSERT_NE(rtAt, std::string::npos);
        fixture.replace(rtAt, rtSection.size(), section);
        // From here on the section occupies the range from at to at plus section.size() in the
        // fixture, and load cuts the file at those two places.
        at = rtAt;
    }
    // Runs before the member db is destroyed, so the global pointer does not outlive the counter
    // it refers to.
    void TearDown() override { idSetCounter(previous); }

    // Loads the file of the fixture whose knowledge section is the given one.
    int load(const std::string& damaged, bool fileEndsThere, Database& into, std::string* out)
    {
        // The text before the section is always intact, so a failed load stems from the damaged
        // part. The text after it is added only for damage that is to be noticed with more
        // sections following.
        std::string file = fixture.substr(0, at) + damaged;
        if (!fileEndsThere)
            file += fixture.substr(at + section.size());
        writeFile(dir.path() / "bad.rt", file);
        idSetCounter(&into.idCounter);
        ::testing::internal::CaptureStdout();
        const int loaded = into.loadRt(dir.str().c_str(), "bad");
        *out = ::testing::internal::GetCapturedStdout();
        // The caller's database may end before the next load, so the counter returns to the
        // fixture's own.
        idSetCounter(&db.idCounter);
        return loaded;
    }

    TempDir dir;
    Database db;
    int* previous = nullptr;
    std::string fixture;
    std::string section;
    size_t at = 0;
};

}  // namespace

TEST_F(DamagedKnowledge, LoaderAnswersZeroWithItsMessageOrReadsTheFieldCut)
{
    {
        // The undamaged section is loaded through the same path first. Without this check a fault
        // in the splicing could pass for a refused damage below.
        Database whole;
        std::string out;
        ASSERT_EQ(load(section, false, whole, &out), 1) << out;
        expectSentry(databaseKnowledge(&whole), true);
    }
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        Database bad;
        std::string out;
        const int loaded = load(damage.apply(section), damage.fileEndsThere, bad, &out);
        if (damage.loads) {
            EXPECT_EQ(loaded, 1) << out;
            ASSERT_EQ(databaseKnowledge(&bad)->count(), 1);
            // Nine of the forty digits are kept. The load still answers 1, so the remaining 31 do
            // not upset the fields after the time.
            EXPECT_STREQ(databaseKnowledge(&bad)->at(0)->contexts.at(0)->ruleAt(0)->timeText, "777777777");
        } else {
            EXPECT_EQ(loaded, 0);
            EXPECT_NE(out.find("Cannot load " + dir.str() + "/bad.rt"), std::string::npos) << out;
            // A refused section leaves no half-read record in the list.
            EXPECT_EQ(databaseKnowledge(&bad)->count(), 0);
        }
    }
}

TEST_F(DamagedKnowledge, ReaderOverABufferStopsAtItsEnd)
{
    {
        MemoryFile whole(section);
        KnowList list;
        EXPECT_EQ(list.read(whole.get(), kDbFormatVersion, nullptr), 1);
        EXPECT_EQ(list.count(), 1);
    }
    // Here nothing follows the section, so fileEndsThere plays no part and the end of the buffer
    // is the one limit for the reader.
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        MemoryFile bytes(damage.apply(section));
        KnowList list;
        EXPECT_EQ(list.read(bytes.get(), kDbFormatVersion, nullptr), damage.loads ? 1 : 0);
    }
    // These are no count at all, a count with no record after it, a word in place of the count,
    // and the largest 32-bit signed count.
    for (const std::string& bytes :
         {std::string(), std::string("1\n"), std::string("x\n"), std::string("2147483647\n")}) {
        MemoryFile in(bytes);
        KnowList list;
        EXPECT_EQ(list.read(in.get(), kDbFormatVersion, nullptr), 0) << bytes;
        BhvTreeList trees;
        // The first stream has already been read from, so the tree list gets a fresh one over the
        // same bytes.
        MemoryFile again(bytes);
        EXPECT_EQ(trees.read(again.get(), kDbFormatVersion, nullptr), 0) << bytes;
    }
}

TEST(DamagedTrees, TreeSectionPastItsBytesIsRefused)
{
    IdCounter ids;
    BhvTreeList list;
    // Written in decimal this is 51 * 65536 + 102 * 256 + 153 = 3368601, the line searched for
    // below.
    list.addNew("Guard")->colour = 0x336699;
    const std::string section = writeToString([&](FILE* f) { list.write(f, nullptr); });
    // The count must be a single digit, because a case below swaps the first character for 5 to
    // claim five trees.
    ASSERT_EQ(section.rfind("1\n", 0), 0u);
    // The search runs from the end, so an equal number earlier in the record would not be taken
    // for the colour.
    const size_t colourLine = section.rfind("3368601\n");
    ASSERT_NE(colourLine, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
        int read;
    };
    const std::vector<Case> cases = {
        {"whole", section, 1},
        {"tree count past the end", "5" + section.substr(1), 0},
        {"cut before the colour line", section.substr(0, colourLine), 0},
        {"cut in the name", section.substr(0, 8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile in(c.bytes);
        BhvTreeList back;
        EXPECT_EQ(back.read(in.get(), kDbFormatVersion, nullptr), c.read);
        if (c.read) {
            EXPECT_EQ(back.count(), 1);
        }
    }
}

TEST(DamagedTrees, DamagedSideFileFailsTheLoadAndSaysSo)
{
    struct Case {
        const char* file;
        const char* what;
    };
    for (const Case& c : std::vector<Case>{{"Sentry.knw", "knowledge"}, {"Guard.bvt", "behaviour tree"}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        copySplit(dir.path());
        const std::string side = readAll(dir.path() / "sentry" / c.file);
        // Half of the file still opens and starts correctly, so the failure comes from reading the
        // content. A side file that does not open at all is treated differently: the load then
        // succeeds.
        writeFile(dir.path() / "sentry" / c.file, side.substr(0, side.size() / 2));
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        // Starts at -1 so that a load that never ran cannot pass for the expected 0.
        int loaded = -1;
        std::string console;
        captureLog([&] { loaded = db.loadDb(dir.str().c_str(), "sentry"); }, &console);
        EXPECT_EQ(loaded, 0);
        const std::string line =
            std::string("Cannot read ") + c.what + " file <" + dir.str() + "/sentry/" + c.file + ">!!\n";
        // The message about the side file has to come first, at position 0; the general one of the
        // loader may stand anywhere in the output.
        EXPECT_EQ(console.rfind(line, 0), 0u) << console;
        EXPECT_NE(console.find("Cannot load "), std::string::npos) << console;
    }
}

TEST(DamagedTrees, NodeReaderRefusesCountsPastTheEndAndTreesTooDeep)
{
    // A chain of nodes, each the only child of the one before.
    auto chain = [](int levels) {
        BhvTreeNode root(138, 0, 0, "Root");
        BhvTreeNode* last = &root;
        // The root counts as the first level, so the loop starts at 1: chain(3) makes Root, N1 and
        // N2.
        for (int i = 1; i < levels; ++i) {
            auto* child = new BhvTreeNode(141, 5, 5, ("N" + std::to_string(i)).c_str());
            last->attachChild(child);
            last = child;
        }
        return writeToString([&](FILE* f) { root.write(f); });
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool damaged;
    };
    IdCounter ids;
    const std::string three = chain(3);
    // The text ends with the child count of the last node. The cases below replace that 0 with 4
    // or -1 and leave everything before it valid.
    ASSERT_EQ(three.substr(three.size() - 2), "0\n");
    // A chain of exactly kMaxDepth levels must still be read, so the limit is inclusive; 50 levels
    // go beyond it.
    const std::vector<Case> cases = {
        {"three levels", three, false},
        {"child count past the end", three.substr(0, three.size() - 2) + "4\n", true},
        {"negative child count", three.substr(0, three.size() - 2) + "-1\n", true},
        {"cut inside a child", three.substr(0, three.size() / 2), true},
        {"as deep as a reader walks", chain(BhvTreeNode::kMaxDepth), false},
        {"50 levels", chain(50), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile in(c.bytes);
        BhvTreeNode node(141, 0, 0, "");
        node.read(in.get(), kDbFormatVersion);
        // The test takes no answer from read itself; the damage is asked for afterwards from the
        // node at the top, even when it lies in a child.
        EXPECT_EQ(node.readDamaged(), c.damaged ? 1 : 0);
    }
}
