// Damaged logic sections: the loader answers 0 with its message, and the section reader,
// driven over a byte buffer as a fuzz harness drives it, reads nothing past the bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "logicdefs/tests/LogicTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/RuntimeFileMode.h"

using namespace lgtest;

namespace {

// One way to spoil the logic section, with the outcome expected from reading it. The change is a
// function because the section's text exists only once the fixture has been loaded.
struct Damage {
    const char* what;
    // The damaged section, and whether the file ends right after it.
    std::function<std::string(const std::string&)> apply;
    // When false, the loader test appends the rest of the original file behind the section. When
    // true, a count that is too large or a cut line runs into the real end of the file.
    bool fileEndsThere;
    // Read with a word cut at its bound instead of refused.
    bool loads = false;
};

// The text cut a few bytes into the line that starts with the marker.
std::function<std::string(const std::string&)> cutInside(const std::string& marker)
{
    // Two characters of the marker survive, so cutting at "range\n" leaves "ra" as the last text.
    // The marker is captured by value because the returned function outlives the parameter.
    return [marker](const std::string& section) {
        const size_t at = section.find(marker);
        // A non-fatal check is used since a fatal one cannot return a string. If the marker is
        // absent the test fails here and goes on with an empty section.
        EXPECT_NE(at, std::string::npos) << marker;
        return section.substr(0, at == std::string::npos ? 0 : at + 2);
    };
}

std::function<std::string(const std::string&)> replaceFirst(const std::string& from, const std::string& to)
{
    // Takes its own copy of the section to edit. If the text is not found the copy comes back
    // unchanged and the check above records the failure.
    return [from, to](std::string section) {
        const size_t at = section.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            section.replace(at, from.size(), to);
        return section;
    };
}

const std::vector<Damage>& damages()
{
    // Built once and shared by both table-driven tests. The search texts are literal pieces of the
    // section in patrol_687.rt, so changing that fixture means revising them too.
    static const std::vector<Damage> table = {
        {"negative logic count", replaceFirst("1\n0\t0\n0\t0\n???", "-1\n0\t0\n0\t0\n???"), false},
        {"logic count past the end", replaceFirst("1\n0\t0\n0\t0\n???", "3\n0\t0\n0\t0\n???"), true},
        {"negative task count", replaceFirst("16777215\n2\n1\t2.000000", "16777215\n-2\n1\t2.000000"), false},
        {"cut in the logic's head", cutInside("100\t150\n"), true},
        {"cut in a task", cutInside("100\t100\t60\t30\nEPOINT"), true},
        {"cut in a point", cutInside("5\t280\t80\t0\t0\t0\n"), true},
        {"cut in an arrow", cutInside("4\t1\t100\t250\t200\t400"), true},
        {"cut in an action", cutInside("100\t250\t60\t30\nNULL"), true},
        {"cut in a link", cutInside("3\t2\t160\t100\t300\t120"), true},
        {"cut in a choice", cutInside("202\t395\n"), true},
        {"cut in a splitter", cutInside("405\t395\n"), true},
        {"cut in a delay", cutInside("13\t2\t0\t0\t0\n"), true},
        {"cut in the user interface", cutInside("range\n"), true},
        {"cut in a state", cutInside("300\t100\t60\t40\n"), true},
        {"cut in a watcher", cutInside("15\t0\t50\t50\t65280"), true},
        {"5000-character token for the delay's radius",
         replaceFirst("16777215\n7\n13\t2", "16777215\n" + std::string(5000, 'x') + "\n13\t2"), false},
        {"group member count past the end", replaceFirst("3\n5\tA\n7\tG2\n", "2147483647\n5\tA\n7\tG2\n"), true},
        {"synchro input count past the end", replaceFirst("4\n2\tJoin\tG1::G2\n", "2147483647\n2\tJoin\tG1::G2\n"),
         true},
        {"cut in a member line", cutInside("7\tG2\n"), true},
        {"cut in an input line", cutInside("6\tX\tG1::G2\n"), true},
        {"cut in a synchro's exit point", cutInside("XPOINT\nJoin"), true},
        {"600-character member name", replaceFirst("5\tA\n7\tG2", "5\t" + std::string(600, 'n') + "\n7\tG2"), false,
         true},
        {"600-character input name and 2000-character description",
         replaceFirst("6\tX\tG1::G2", "6\t" + std::string(600, 'n') + "\t" + std::string(2000, 'd')), false, true},
        {"negative folder count", replaceFirst("10066329\t0\n0\n", "10066329\t0\n-1\n"), false},
        {"folder count beyond any list", replaceFirst("10066329\t0\n0\n", "10066329\t0\n10001\n"), false},
    };
    return table;
}

// Loads the fixture file, extracts its logic section as text and remembers where it sits, so that
// a test can put a damaged section back in the same place.
class DamagedSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter in use is global state. The earlier one is kept and restored in TearDown,
        // since the tests also point it at databases that are gone by then.
        previous = idSetCounter(&db.idCounter);
        fixture = readAll(fixturePath("patrol_687.rt"));
        writeFile(dir.path() / "patrol.rt", fixture);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "patrol"), 1);
        // The mode is switched on only around this write, so that the section comes out in its
        // runtime form, and is reset for whatever writes next.
        setRuntimeFileMode(1);
        section = writeToString([&](FILE* f) { databaseLogics(&db)->write(f, nullptr); });
        setRuntimeFileMode(0);
        // The section was written from the loaded data, so finding it in the file also proves that
        // the writer reproduces that text exactly.
        at = fixture.find(section);
        ASSERT_NE(at, std::string::npos);
    }
    void TearDown() override { idSetCounter(previous); }

    TempDir dir;
    Database db;
    int* previous = nullptr;
    std::string fixture;
    std::string section;
    size_t at = 0;
};

}  // namespace

TEST_F(DamagedSection, LoaderAnswersZeroWithItsMessage)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        const std::string damaged = damage.apply(section);
        // Everything before the section stays intact, so the damage is the only reason for the
        // load to fail.
        std::string file = fixture.substr(0, at) + damaged;
        if (!damage.fileEndsThere)
            file += fixture.substr(at + section.size());
        writeFile(dir.path() / "bad.rt", file);
        Database bad;
        IdCounter ids;
        idSetCounter(&bad.idCounter);
        ::testing::internal::CaptureStdout();
        const int loaded = bad.loadRt(dir.str().c_str(), "bad");
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (damage.loads) {
            // The long word is cut and names nothing: the member or input is dropped.
            EXPECT_EQ(loaded, 1);
            LogkRep* logic = databaseLogics(&bad)->at(0);
            EXPECT_EQ(logic->countObjects(kAnyKind), 17);
            const int members = logic->groups.findByPath("G1")->members.count;
            const int inputs = static_cast<SyncRep*>(logic->findObject(10, "Join", "G1::G2"))->inputs.count;
            // Undamaged, G1 has 3 members and Join has 4 inputs. Each loading row spoils one name
            // in one of the two lists, so the sum must be 6 whichever list lost its entry.
            EXPECT_EQ(members + inputs, 3 + 4 - 1);
            continue;
        }
        EXPECT_EQ(loaded, 0);
        EXPECT_NE(out.find("Cannot load " + dir.str() + "/bad.rt"), std::string::npos) << out;
        // A refused section must leave no partly read logic behind.
        EXPECT_EQ(databaseLogics(&bad)->count(), 0);
    }
}

// Runs the section reader alone on the same damages. The buffer always ends with the section here,
// so fileEndsThere plays no part.
TEST_F(DamagedSection, ReaderOverABufferStopsAtItsEnd)
{
    {
        // The undamaged section has to read first; otherwise the zeros expected below would prove
        // nothing.
        MemoryFile whole(section);
        LogkList list;
        EXPECT_EQ(list.read(whole.get(), kDbFormatVersion, nullptr), 1);
        EXPECT_EQ(list.count(), 1);
    }
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        MemoryFile bytes(damage.apply(section));
        LogkList list;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(list.read(bytes.get(), kDbFormatVersion, nullptr), damage.loads ? 1 : 0);
        ::testing::internal::GetCapturedStdout();
    }
    // The shortest inputs: nothing at all, a count without a record, a word instead of a count,
    // and the largest int as count with nothing behind it.
    for (const std::string& bytes :
         {std::string(), std::string("1\n"), std::string("x\n"), std::string("2147483647\n")}) {
        MemoryFile in(bytes);
        LogkList list;
        EXPECT_EQ(list.read(in.get(), kDbFormatVersion, nullptr), 0) << bytes;
    }
}

// A record's kind word is the list's, whatever the file says: a group read as kind 0
// would be written so, and its enclosing group could not find it again.
TEST_F(DamagedSection, ARecordKeepsTheKindOfItsList)
{
    std::string damaged = section;
    const size_t name = damaged.find("\nG2\n");
    ASSERT_NE(name, std::string::npos);
    // The search starts 4 characters on, just past the matched "\nG2\n", so it meets the kind word
    // of that record and not an earlier one.
    const size_t kindAt = damaged.find("\t7\t", name + 4);
    ASSERT_NE(kindAt, std::string::npos);
    damaged.replace(kindAt, 3, "\t0\t");
    ASSERT_NE(damaged, section);
    writeFile(dir.path() / "kind.rt", fixture.substr(0, at) + damaged + fixture.substr(at + section.size()));
    Database read;
    IdCounter ids;
    idSetCounter(&read.idCounter);
    ASSERT_EQ(read.loadRt(dir.str().c_str(), "kind"), 1);
    LogkRep* logic = databaseLogics(&read)->at(0);
    GroupRep* inner = logic->groups.findByPath("G1::G2");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->kind, 7);
    // All three members present means that G1 still found its inner group.
    EXPECT_EQ(logic->groups.findByPath("G1")->members.count, 3);
}

// A synchro whose kind word reads otherwise is still a synchro while it reads: the exit
// point read after that word joins its inputs as it does from an undamaged file, so the
// first save already holds the input and the saved file reads back and saves the same.
TEST_F(DamagedSection, ASynchroOfAnotherKindWordKeepsItsExitPointAnInput)
{
    std::string damaged = section;
    const size_t kindAt = damaged.find("\nJoin\n51\t10\t0\n");
    ASSERT_NE(kindAt, std::string::npos);
    // The 14 characters are the whole matched text, from the line break before Join to the one
    // after the last 0. Only the 10 in it changes.
    damaged.replace(kindAt, 14, "\nJoin\n51\t0\t0\n");
    writeFile(dir.path() / "kind.rt", fixture.substr(0, at) + damaged + fixture.substr(at + section.size()));
    // Declared outside the block so that the text outlives the database, which is gone before the
    // saved file is read again.
    std::string saved;
    {
        Database read;
        IdCounter ids;
        idSetCounter(&read.idCounter);
        ASSERT_EQ(read.loadRt(dir.str().c_str(), "kind"), 1);
        // The lookup asks for kind 10, so finding the synchro already shows that the 0 in the file
        // was not taken over.
        auto* join = static_cast<SyncRep*>(databaseLogics(&read)->at(0)->findObject(10, "Join", "G1::G2"));
        ASSERT_NE(join, nullptr);
        ASSERT_NE(join->exitPt, nullptr);
        EXPECT_TRUE(join->inputs.contains(join->exitPt));
        ASSERT_EQ(read.saveRt(dir.str().c_str(), "saved"), 1);
        saved = readAll(dir.path() / "saved.rt");
    }
    EXPECT_SAME_TEXT(savedAgain(dir, "saved"), saved);
}
