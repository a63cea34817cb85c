// The logic section through the database loader: the runtime file, the editor's split
// form with a side file per logic, and what each keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "logicdefs/tests/LogicTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/SimOutLog.h"

using namespace lgtest;
namespace fs = std::filesystem;

namespace {

// The fixture's logic, as every form of the file must give it after the link pass.
void expectPatrol(LogkList* list)
{
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    LogkRep* logic = list->at(0);
    EXPECT_STREQ(logic->name, "Patrol");
    EXPECT_EQ(logic->x, 100);
    EXPECT_EQ(logic->y, 150);
    EXPECT_EQ(logic->endReaction.kind, 34);
    EXPECT_STREQ(logic->endReaction.eventName(), "Done");
    ASSERT_NE(logic->userInterface->getGroup("Patrol"), nullptr);
    EXPECT_EQ(logic->userInterface->getGroup("Patrol")->variables.count, 1);

    auto* scan = static_cast<TaskRep*>(logic->findObject(5, "Scan", nullptr));
    auto* wait = static_cast<StateRep*>(logic->findObject(70, "Wait", nullptr));
    auto* fire = static_cast<ActnRep*>(logic->findObject(6, "Fire", nullptr));
    auto* pause = static_cast<DelayRep*>(logic->findObject(13, "Pause", nullptr));
    auto* link = static_cast<LinkRep*>(logic->findObject(8, "ToWait", nullptr));
    auto* ok = static_cast<ChoiceRep*>(logic->findObject(9, "Ok", nullptr));
    ASSERT_TRUE(scan && wait && fire && pause && link && ok);
    ASSERT_NE(logic->findObject(11, "Fork", nullptr), nullptr);
    ASSERT_NE(logic->findObject(73, "Guard", nullptr), nullptr);

    ASSERT_NE(scan->entryPoint, nullptr);
    EXPECT_EQ(scan->entryPoint->owner, scan);
    ASSERT_TRUE(wait->entryPoint && wait->exitPoint);
    EXPECT_EQ(wait->exitPoint->owner, wait);
    // The task's arrow names the state's entry point by its id.
    EXPECT_EQ(scan->arrow->target, wait->entryPoint);
    ASSERT_NE(fire->attachedDelay, nullptr);
    EXPECT_STREQ(fire->attachedDelay->name, "Fire_dly");
    EXPECT_EQ(fire->attachedDelay->attached, 1);
    EXPECT_TRUE(logic->delays.contains(fire->attachedDelay));
    EXPECT_EQ(fire->arrow->target, ok);
    EXPECT_EQ(pause->trigger.switchA, 13);
    EXPECT_STREQ(pause->trigger.timeC, "00:00:05");
    EXPECT_EQ(link->ends.source, scan);
    EXPECT_EQ(link->ends.target, wait);
    EXPECT_EQ(link->reaction.kind, 34);
    EXPECT_STREQ(link->reaction.eventName(), "Linked");
    EXPECT_EQ(ok->yesTarget(), fire);
    EXPECT_EQ(ok->noTarget(), pause);
    EXPECT_EQ(logic->countObjects(kAnyKind), 17);

    // G1 holds task A, state S and G2; G2 holds action X with its delay, the synchro
    // Join and a group A of its own.
    auto* g1 = static_cast<GroupRep*>(logic->findObject(7, "G1", nullptr));
    auto* g2 = static_cast<GroupRep*>(logic->findObject(7, "G2", "G1"));
    BaseObj* taskA = logic->findObject(5, "A", "G1");
    BaseObj* s = logic->findObject(70, "S", "G1");
    auto* x = static_cast<ActnRep*>(logic->findObject(6, "X", "G1::G2"));
    auto* join = static_cast<SyncRep*>(logic->findObject(10, "Join", "G1::G2"));
    GroupRep* groupA = logic->groups.findByPath("G1::G2::A");
    ASSERT_TRUE(g1 && g2 && taskA && s && x && join && groupA && x->attachedDelay);
    EXPECT_EQ(logic->findObject(5, "A", nullptr), nullptr);
    EXPECT_EQ(groupA->kind, 7);
    EXPECT_STREQ(groupA->description, "G1::G2");
    auto members = [](const GroupRep* group) {
        return std::vector<BaseObj*>(group->members.items, group->members.items + group->members.count);
    };
    EXPECT_EQ(members(g1), (std::vector<BaseObj*>{taskA, g2, s}));
    EXPECT_EQ(members(g2), (std::vector<BaseObj*>{groupA, join, x, x->attachedDelay}));
    EXPECT_EQ(static_cast<TaskRep*>(taskA)->arrow->target, s);
    EXPECT_EQ(x->arrow->target, join);
    EXPECT_EQ(x->attachedDelay->arrow->target, join);
    EXPECT_EQ(join->delay, 5);
    EXPECT_EQ(join->arrival.kind, 34);
    EXPECT_STREQ(join->arrival.eventName(), "Arrived");
    ASSERT_TRUE(join->entryPoint && join->exitPt);
    EXPECT_EQ(join->exitPt->owner, join);
    EXPECT_EQ(join->exitPt->anchor, 99);
    EXPECT_EQ(std::vector<BaseObj*>(join->inputs.items, join->inputs.items + join->inputs.count),
              (std::vector<BaseObj*>{join->entryPoint, join->exitPt, x, x->attachedDelay}));
    EXPECT_EQ(join->w, 60);
}

// The fixture folder of the split form, copied under dir/patrol.
void copySplit(const fs::path& dir)
{
    fs::create_directories(dir / "patrol");
    for (const auto& entry : fs::directory_iterator(fixturePath("patrol_split/patrol")))
        fs::copy_file(entry.path(), dir / "patrol" / entry.path().filename());
}

}  // namespace

class LogicFiles : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(LogicFiles, RuntimeFileLoadsTheLogicAndSavesByteIdentical)
{
    const std::string fixture = readAll(fixturePath("patrol_687.rt"));
    for (bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        writeFile(dir.path() / "patrol.rt", crlf ? withCrLf(fixture) : fixture);
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "patrol"), 1);
        expectPatrol(databaseLogics(&db));
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "again"), 1);
        EXPECT_SAME_TEXT(readAll(dir.path() / "again.rt"), fixture);
    }
}

// A stream read and written again before any link: the synchro inputs whose links join
// while the file is read are written once, so every save writes the same stream.
TEST_F(LogicFiles, StreamWrittenBeforeTheLinkKeepsEachSynchroInputOnce)
{
    writeFile(dir.path() / "patrol.rt", readAll(fixturePath("patrol_687.rt")));
    std::string stream;
    {
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "patrol"), 1);
        stream = writeToString([&](FILE* f) { db.writeDb(f, nullptr); });
    }
    // The first unlinked write leaves out what only the link sets; from then on nothing moves.
    std::vector<std::string> writes;
    for (int round = 0; round < 3; ++round) {
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        MemoryFile in(writes.empty() ? stream : writes.back());
        ASSERT_EQ(db.readDb(in.get(), nullptr), 1);
        writes.push_back(writeToString([&](FILE* f) { db.writeDb(f, nullptr); }));
    }
    EXPECT_SAME_TEXT(writes[1], writes[0]);
    EXPECT_SAME_TEXT(writes[2], writes[0]);
    EXPECT_NE(writes[0].find("Arrived\n4\n2\tJoin\tG1::G2\n3\tJoin\tG1::G2\n6\tX\tG1::G2\n13\tX_dly\tG1::G2\n"),
              std::string::npos);
}

TEST_F(LogicFiles, SplitFormReadsEachLogicFromItsSideFileAndWritesThemBack)
{
    copySplit(dir.path());
    const std::string sideFile = readAll(dir.path() / "patrol" / "Patrol.lgk");
    const std::string mainFile = readAll(dir.path() / "patrol" / "patrol.db");
    ASSERT_EQ(sideFile.rfind("1\t687\n", 0), 0u);
    for (bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        for (const char* name : {"Patrol.lgk", "patrol.db"})
            writeFile(dir.path() / "patrol" / name,
                      crlf ? withCrLf(name[0] == 'P' ? sideFile : mainFile) : (name[0] == 'P' ? sideFile : mainFile));
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadDb(dir.str().c_str(), "patrol"), 1);
        expectPatrol(databaseLogics(&db));
        const fs::path out = dir.path() / (crlf ? "out_crlf" : "out");
        fs::create_directories(out);
        EXPECT_EQ(databaseLogics(&db)->folders.folders.count, 3);
        const std::string written = writeToString([&](FILE* f) { db.writeDb(f, out.string().c_str()); });
        EXPECT_SAME_TEXT(written, mainFile);
        EXPECT_SAME_TEXT(readAll(out / "Patrol.lgk"), sideFile);
    }
}

TEST_F(LogicFiles, FolderLineIsKeptByTheEditorFilesAndEmptyInTheRuntimeFile)
{
    copySplit(dir.path());
    Database db;
    IdCounter ids;
    idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadDb(dir.str().c_str(), "patrol"), 1);
    const std::string section = writeToString([&](FILE* f) { databaseLogics(&db)->write(f, nullptr); });
    EXPECT_EQ(section.substr(section.size() - 2), "3\n");
    ASSERT_EQ(db.saveRt(dir.str().c_str(), "runtime"), 1);
    Database runtime;
    idSetCounter(&runtime.idCounter);
    ASSERT_EQ(runtime.loadRt(dir.str().c_str(), "runtime"), 1);
    EXPECT_EQ(databaseLogics(&runtime)->folders.folders.count, 0);
    idSetCounter(&db.idCounter);

    // The folders go with their list when it is cleared: a second load reads the file's.
    ASSERT_EQ(db.loadDb(dir.str().c_str(), "patrol"), 1);
    EXPECT_EQ(databaseLogics(&db)->folders.folders.count, 3);
    EXPECT_EQ(databaseLogics(&db)->count(), 1);
}

TEST_F(LogicFiles, TextBoxesStayInTheEditorFilesAndLeaveTheRuntimeFile)
{
    copySplit(dir.path());
    const fs::path out = dir.path() / "out";
    fs::create_directories(out);
    {
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadDb(dir.str().c_str(), "patrol"), 1);
        LogkRep* logic = databaseLogics(&db)->at(0);
        auto* note = static_cast<TextRep*>(logic->newObject(71, 40, 60, nullptr));
        ASSERT_NE(note, nullptr);
        note->setText("watch the gate\nthen report");
        FILE* f = fopen((out / "patrol.db").string().c_str(), "w");
        ASSERT_EQ(db.writeDb(f, out.string().c_str()), 1);
        fclose(f);
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "runtime"), 1);
    }
    Database back;
    IdCounter ids;
    idSetCounter(&back.idCounter);
    fs::rename(out, dir.path() / "again");
    fs::rename(dir.path() / "again" / "patrol.db", dir.path() / "again" / "again.db");
    ASSERT_EQ(back.loadDb(dir.str().c_str(), "again"), 1);
    LogkRep* logic = databaseLogics(&back)->at(0);
    ASSERT_EQ(logic->texts.count, 1);
    EXPECT_EQ(logic->texts.items[0]->text(), "watch the gate\nthen report");
    EXPECT_EQ(logic->texts.items[0]->x, 40);
    EXPECT_EQ(logic->findObject(71, "Info", nullptr), logic->texts.items[0]);

    // The runtime file keeps the layout without text boxes: it reads back as the fixture.
    Database runtime;
    idSetCounter(&runtime.idCounter);
    ASSERT_EQ(runtime.loadRt(dir.str().c_str(), "runtime"), 1);
    EXPECT_EQ(databaseLogics(&runtime)->at(0)->texts.count, 0);
    expectPatrol(databaseLogics(&runtime));
}

TEST_F(LogicFiles, SideFileThatDoesNotOpenKeepsTheLogicByNameAndSaysSo)
{
    struct Case {
        const char* token;  // the logic's name token in the database file
        const char* kept;   // the name the logic keeps
    };
    const std::vector<Case> cases = {
        {"Gone", "Gone"},
        // A name that leads out of the folder opens nothing, though the file is there.
        {"../Patrol", "___Patrol"},
        {"sub/Patrol", "sub_Patrol"},
        {"sub\\Patrol", "sub\\Patrol"},
    };
    copySplit(dir.path());
    const std::string mainFile = readAll(dir.path() / "patrol" / "patrol.db");
    fs::copy_file(dir.path() / "patrol" / "Patrol.lgk", dir.path() / "Patrol.lgk");
    fs::create_directories(dir.path() / "patrol" / "sub");
    fs::copy_file(dir.path() / "patrol" / "Patrol.lgk", dir.path() / "patrol" / "sub" / "Patrol.lgk");
    const size_t at = mainFile.find("\nPatrol\n");
    ASSERT_NE(at, std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        std::string edited = mainFile;
        edited.replace(at + 1, 6, c.token);
        writeFile(dir.path() / "patrol" / "patrol.db", edited);
        FILE* log = tmpfile();
        FILE* before = setSimOutLog(log);
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ::testing::internal::CaptureStdout();
        const int loaded = db.loadDb(dir.str().c_str(), "patrol");
        const std::string out = ::testing::internal::GetCapturedStdout();
        setSimOutLog(before);
        // The path is joined with '/', and a '\' of the name reads as one too.
        std::string file = c.token;
        for (char& ch : file)
            if (ch == '\\')
                ch = '/';
        const std::string line = "Cannot open logic file <" + dir.str() + "/patrol/" + file + ".lgk>!!\n";
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(out, line);
        EXPECT_EQ(writeToString([&](FILE* f) {
                      rewind(log);
                      for (int ch = fgetc(log); ch != EOF; ch = fgetc(log))
                          fputc(ch, f);
                  }),
                  line);
        fclose(log);
        LogkList* list = databaseLogics(&db);
        ASSERT_EQ(list->count(), 1);
        EXPECT_STREQ(list->at(0)->name, c.kept);
        EXPECT_EQ(list->at(0)->countObjects(kAnyKind), 0);
    }
}

TEST_F(LogicFiles, DatabaseReachesTheLogicsThroughItsSection)
{
    writeFile(dir.path() / "patrol.rt", readAll(fixturePath("patrol_687.rt")));
    Database db;
    IdCounter ids;
    idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadRt(dir.str().c_str(), "patrol"), 1);
    LogkList* list = databaseLogics(&db);
    LogkRep* logic = list->at(0);
    BaseObj* pause = logic->findObject(13, "Pause", nullptr);
    EXPECT_EQ(db.findByKindId(13, pause->id), pause);
    EXPECT_EQ(db.findByKindId(1, logic->id), logic);
    EXPECT_EQ(db.logics->countOfKind(1), 1);

    // A copy of the section keeps every id.
    std::unique_ptr<DbSection> copy(db.logics->clone());
    EXPECT_EQ(copy->findByKindId(13, pause->id)->kind, 13);
    EXPECT_NE(copy->findByKindId(13, pause->id), pause);

    const int pauseId = pause->id;
    db.removeRecord(logic);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(db.findByKindId(13, pauseId), nullptr);
}

// The synchro Join of this file names a group path its own points do not share, so its
// exit point finds no owner when the file links and keeps no name: the input that names
// it is written as "***" (no name), and the saved file reads back and saves the same.
TEST_F(LogicFiles, SynchroInputWithoutANameIsSavedAsAWordThatReadsBack)
{
    writeFile(dir.path() / "edited.rt", readAll(fixturePath("patrol_ownerless_exit_687.rt")));
    std::string saved;
    {
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "edited"), 1);
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "saved"), 1);
        saved = readAll(dir.path() / "saved.rt");
    }
    EXPECT_NE(saved.find("\n4\n2\tJoin\tG:1:G2\n3\t***\tG1::G2\n6\tX\tG1::G2\n"), std::string::npos);
    EXPECT_SAME_TEXT(savedAgain(dir, "saved"), saved);
}
