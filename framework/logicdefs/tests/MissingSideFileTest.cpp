// A split database's list of logics or knowledge bases whose side files are missing: each
// record the list names is kept under that name, made an identifier as a rename makes it,
// and the list then writes, in the one-file form, records that read back as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogicTestSupport.h"
#include "dbmodel/Database.h"
#include "logicdefs/KnowList.h"

using namespace lgtest;

namespace {

struct Case {
    const char* token;  // the list's line
    const char* name;   // the record's name
};

// Plain names, the characters an identifier trades or drops, a name outside the folder
// (never opened), the kind's own code, and the token of no name.
const std::vector<Case> kCases = {
    {"Patrol", "Patrol"}, {"a-b.c,d;e", "a_b_c_d_e"},
    {"x&y<z>#", "xnyz"},  {"../up", "___up"},
    {"Lgk", "Lgk"},       {"Knw", "Knw"},
    {"***", ""},
};

std::string listText()
{
    std::string text = std::to_string(kCases.size()) + "\n";
    for (const Case& c : kCases)
        text += std::string(c.token) + "\n";
    return text + "0\n";  // no folders
}

template <class List, class Record>
void expectKeptAndWrittenWhole(List& list, const std::string& folder)
{
    MemoryFile file(listText());
    ASSERT_EQ(list.read(file.get(), kDbFormatVersion, folder.c_str()), 1);
    ASSERT_EQ(static_cast<std::size_t>(list.count()), kCases.size());
    std::vector<std::string> expected;
    for (const Case& c : kCases)
        expected.push_back(c.name);
    std::vector<std::string> read;
    for (int i = 0; i < list.count(); ++i) {
        const Record* record = list.at(i);
        read.push_back(record->name);
        EXPECT_STREQ(record->userInterface->interfaceName(), record->name) << i;
        EXPECT_EQ(record->y, 100 + 50 * i) << i;
    }
    EXPECT_EQ(read, expected);

    const std::string once = writeToString([&](FILE* f) { list.write(f, nullptr); });
    List again;
    MemoryFile written(once);
    ASSERT_EQ(again.read(written.get(), kDbFormatVersion, nullptr), 1);
    EXPECT_EQ(writeToString([&](FILE* f) { again.write(f, nullptr); }), once);
}

}  // namespace

TEST(MissingSideFiles, LogicsAreKeptUnderTheListsNames)
{
    const TempDir folder;
    LogkList list;
    expectKeptAndWrittenWhole<LogkList, LogkRep>(list, folder.str());
}

TEST(MissingSideFiles, KnowledgeBasesAreKeptUnderTheListsNames)
{
    const TempDir folder;
    KnowList list;
    expectKeptAndWrittenWhole<KnowList, KnowRep>(list, folder.str());
}
