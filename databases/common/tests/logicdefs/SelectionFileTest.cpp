// An entity definition's selections through the database loader: a catalogue entity
// selecting a logic, a knowledge base, a model item and a behaviour tree, linked to
// their definitions and successors and grouped, read and written back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "logicdefs/tests/LogicTestSupport.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/GlStRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/ObjectTypes.h"
#include "logicdefs/BhvTreeSection.h"
#include "logicdefs/KnowledgeSection.h"

using namespace lgtest;

namespace {

// Looks a selection up by kind and name, with the label to tell namesakes apart: "Patrol" with a
// null label gives the ungrouped one, with "Mission:Day" the one inside that group. A null label
// does not demand an unlabelled selection, since "Mission" is found this way and has a label.
BhvRep* selection(EntRep* e, int kind, const char* name, const char* label)
{
    return static_cast<BhvRep*>(e->findBehavior(kind, name, label, nullptr));
}

// Returns the whole content of a log that stays open; closing it is left to the caller.
std::string logged(FILE* log)
{
    std::string text;
    // The stream stands at its end after the writes, and C requires a repositioning between
    // writing and reading the same stream.
    rewind(log);
    // fgetc answers an int so that EOF stays distinct from a byte of value 255; a char variable
    // would confuse the two.
    for (int ch = fgetc(log); ch != EOF; ch = fgetc(log))
        text.push_back(static_cast<char>(ch));
    return text;
}

// GoogleTest makes a new object for each test, so the folder and the fixture text start fresh. The
// text is const: tests that damage it work on a copy.
class SelectionFiles : public ::testing::Test {
protected:
    // Loads text as the runtime file "sel.rt" of the test folder.
    void load(Database& db, const std::string& text)
    {
        writeFile(dir.path() / "sel.rt", text);
        // Set before the load, so that ids drawn while reading come from this database's own
        // counter.
        idSetCounter(&db.idCounter);
        // A failed ASSERT leaves this helper and not the calling test, which goes on with whatever
        // was loaded.
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "sel"), 1);
    }

    IdCounter ids;
    TempDir dir;
    const std::string fixture = readAll(fixturePath("selections_687.rt"));
};

TEST_F(SelectionFiles, CatalogueEntityLinksItsSelectionsAndSavesByteIdentical)
{
    Database db;
    load(db, fixture);
    ASSERT_EQ(db.catalog.count, 1);
    EntRep* scout = db.catalog.items[0];
    ASSERT_EQ(scout->slct_logk.count, 4);

    // Kind 15 selects a logic and kind 16 a knowledge base, as the two definition lookups below
    // show.
    BhvRep* patrol = selection(scout, 15, "Patrol", nullptr);
    BhvRep* rules = selection(scout, 16, "Rules", nullptr);
    ASSERT_TRUE(patrol && rules);
    // Pointers are compared, not names: linking must have put the very object of the database's
    // list into the selection.
    EXPECT_EQ(patrol->definition, databaseLogics(&db)->findLogic("Patrol"));
    EXPECT_EQ(rules->definition, databaseKnowledge(&db)->findKnowledge("Rules"));
    ASSERT_TRUE(patrol->entryPoint && patrol->exitPoint);
    EXPECT_EQ(patrol->entryPoint->owner, patrol);
    EXPECT_EQ(patrol->startReaction.kind, 34);
    EXPECT_STREQ(patrol->startReaction.eventName(), "Go");
    EXPECT_EQ(patrol->arrow->target, rules);
    EXPECT_EQ(patrol->arrow->source, patrol);
    EXPECT_EQ(patrol->label(), nullptr);

    BhvRep* mission = selection(scout, 15, "Mission", nullptr);
    BhvRep* day = selection(scout, 15, "Day", nullptr);
    BhvRep* inner = selection(scout, 15, "Patrol", "Mission:Day");
    ASSERT_TRUE(mission && day && inner);
    EXPECT_NE(inner, patrol) << "two Patrols in different groups keep their names";
    // A group's label is the path down to and including its own name, so Day inside Mission has
    // "Mission:Day". A plain member such as the inner Patrol carries the path of its group without
    // its own name, which is why its label equals Day's.
    EXPECT_STREQ(mission->label(), "Mission");
    EXPECT_STREQ(day->label(), "Mission:Day");
    EXPECT_STREQ(inner->label(), "Mission:Day");
    EXPECT_EQ(day->group, mission);
    EXPECT_EQ(inner->group, day);
    ASSERT_EQ(mission->memberCount(), 1);
    EXPECT_EQ(mission->member(0), day);
    // A group has the kind of a logic but stands for no definition, so code that follows
    // definition must expect null here.
    EXPECT_EQ(mission->definition, nullptr);
    // Both Patrols share one definition object; the group changes where a selection belongs, not
    // what it selects.
    EXPECT_EQ(inner->definition, patrol->definition);

    ASSERT_EQ(scout->slct_modl.count, 1);
    auto* engine = static_cast<BhvRep*>(scout->slct_modl.items[0]);
    ModelRep* model = db.models.find("Dyn_Mdl");
    ASSERT_NE(model, nullptr);
    // A model item is searched inside its model, so the selection needs both pointers: the model
    // and the item within it.
    EXPECT_EQ(engine->definition, model->findByName(18, "Engine"));
    EXPECT_EQ(engine->model, model);
    EXPECT_EQ(engine->arrow, nullptr);

    ASSERT_EQ(scout->slct_bhvt.count, 1);
    auto* guard = static_cast<BhvRep*>(scout->slct_bhvt.items[0]);
    EXPECT_EQ(guard->definition, databaseBhvTrees(&db)->findTree("Guard"));
    // The tree's arrow names the knowledge selection's entry point by its id.
    ASSERT_NE(rules->entryPoint, nullptr);
    EXPECT_EQ(rules->entryPoint->id, 12);
    // This arrow ends at a point, while Patrol's arrow above ends at the selection itself; a
    // target can be either.
    EXPECT_EQ(guard->arrow->target, rules->entryPoint);

    // Saved under a second name and compared with the text in memory, so the file that was loaded
    // plays no part in the result.
    ASSERT_EQ(db.saveRt(dir.str().c_str(), "again"), 1);
    EXPECT_SAME_TEXT(readAll(dir.path() / "again.rt"), fixture);
}

TEST_F(SelectionFiles, AMissingSuccessorIsLoggedOnceAndOnlyToAnOpenLog)
{
    std::string text = fixture;
    const std::string target = "\nRules\n";
    const std::size_t at = text.find("XARROW");
    ASSERT_NE(at, std::string::npos);
    // The search starts at the arrow because "Rules" may stand on earlier lines too; the newlines
    // on both sides make it match a whole line.
    const std::size_t name = text.find(target, at);
    ASSERT_NE(name, std::string::npos);
    text.replace(name, target.size(), "\nNobody\n");
    {
        Database db;
        load(db, text);  // no log open: nothing to write to
        EXPECT_EQ(selection(db.catalog.items[0], 15, "Patrol", nullptr)->arrow->target, nullptr);
    }
    FILE* log = tmpfile();
    // The former log is kept and put back before fclose, so that the global log never points to a
    // closed file.
    FILE* former = setSimOutLog(log);
    {
        Database db;
        load(db, text);
        BhvRep* patrol = selection(db.catalog.items[0], 15, "Patrol", nullptr);
        EXPECT_EQ(patrol->arrow->target, nullptr);
    }
    setSimOutLog(former);
    // Comparing the complete text, and not searching in it, is what proves that the message came
    // once and nothing else was logged.
    EXPECT_EQ(logged(log), "Cannot link Behavior <Patrol> of <Scout>!!\n");
    fclose(log);
}

TEST_F(SelectionFiles, DamagedSelectionsStopTheLoadWithoutReadingPastTheFile)
{
    const std::string userData = "\n0\t0\nPatrol\n1\nPatrol\n";
    const std::size_t at = fixture.find(userData);
    ASSERT_NE(at, std::string::npos);
    // The prefix is 12 characters long, so this is the position of the digit 1, the group count.
    // Cutting here ends the file just before the count, and replacing one character here changes
    // the count alone.
    const std::size_t groupCount = at + std::string("\n0\t0\nPatrol\n").size();
    std::string counted = fixture;
    counted.replace(groupCount, 1, "99999999");
    std::string longWord = fixture;
    const std::size_t word = longWord.find("\nRules\n28\n");
    ASSERT_NE(word, std::string::npos);
    // Skips the leading newline and replaces the five letters of "Rules", leaving the line
    // structure as it was.
    longWord.replace(word + 1, 5, std::string(600, 'R'));
    struct Row {
        const char* what;
        std::string text;
        // The expected answer of loadRt, which also chooses the checks made after it.
        int loads;
    };
    const Row rows[] = {
        {"a cut user-data block", fixture.substr(0, groupCount), 0},
        {"a group count past the end", counted, 0},
        {"a 600-character definition name", longWord, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeFile(dir.path() / "bad.rt", row.text);
        Database db;
        idSetCounter(&db.idCounter);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(db.loadRt(dir.str().c_str(), "bad"), row.loads);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (!row.loads) {
            // The loader reports the stop on standard output, hence the capture around the load.
            EXPECT_NE(out.find("reading stopped"), std::string::npos) << out;
        } else {
            // The selection keeps its own name "Rules"; just the name of its definition was
            // replaced, so it is still found but links to nothing.
            BhvRep* rules = selection(db.catalog.items[0], 16, "Rules", nullptr);
            ASSERT_NE(rules, nullptr);
            EXPECT_EQ(rules->definition, nullptr);
        }
    }
}

}  // namespace
