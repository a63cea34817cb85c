// Logic and knowledge records inside whole runtime files: an old file's groups gather the
// members its lines leave out, and a knowledge record numbered anew renumbers its rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbmodel/Database.h"
#include "logicdefs/tests/KnowledgeTestSupport.h"
#include "logicdefs/tests/LogicTestSupport.h"

using namespace lgtest;
using namespace kntest;

TEST(OldRuntimeGroups, MembersMissingFromTheLinesJoinByTheirPathBelow73)
{
    struct Case {
        const char* file;
        std::vector<std::string> members;
    };
    for (const Case& c : std::vector<Case>{{"groups_72", {"A", "B"}}, {"groups_73", {"B"}}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        writeFile(dir.path() / "old.rt", readAll(fixturePath(std::string("legacy/") + c.file + ".rt")));
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "old"), 1);
        LogkRep* logic = databaseLogics(&db)->at(0);
        GroupRep* group = logic->groups.findByPath("G1");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(names(group->members), c.members);
        EXPECT_EQ(group->members.items[0]->logic, logic);
    }
}

TEST(KnowledgeRecords, NumberingARecordRenumbersItsRules)
{
    TempDir dir;
    writeFile(dir.path() / "sentry.rt", readAll(fixturePath("sentry_687.rt")));
    Database db;
    IdCounter ids;
    idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadRt(dir.str().c_str(), "sentry"), 1);
    KnowRep* know = databaseKnowledge(&db)->at(0);
    CntxtRep* patrol = know->contexts.at(0);
    const int knowId = know->id;
    const int contextId = patrol->id;
    const int ruleId = patrol->ruleAt(0)->id;
    const int before = idCurrent();
    know->assignId();
    EXPECT_EQ(know->id, knowId);
    EXPECT_EQ(patrol->id, contextId);
    EXPECT_GT(patrol->ruleAt(0)->id, before);
    EXPECT_NE(patrol->ruleAt(0)->id, ruleId);
    // Every rule of every context takes a fresh number, each its own.
    EXPECT_EQ(idCurrent(), before + 6);
}
