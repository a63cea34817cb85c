// The knowledge and behaviour-tree sections through the database loader: the runtime
// file, the editor's split form with a side file per record, and side files that are
// missing or cannot be written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "logicdefs/tests/KnowledgeTestSupport.h"
#include "dbmodel/Database.h"

using namespace lgtest;
using namespace kntest;
namespace fs = std::filesystem;

class KnowledgeFiles : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(KnowledgeFiles, RuntimeFileLoadsBothSectionsAndSavesByteIdentical)
{
    const std::string fixture = readAll(fixturePath("sentry_687.rt"));
    // The file is read with both kinds of line end, but the saved text is compared with the LF
    // fixture each time, so saving does not carry CR LF over.
    for (bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        writeFile(dir.path() / "sentry.rt", crlf ? withCrLf(fixture) : fixture);
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "sentry"), 1);
        // The false stands for a file without the code texts, which the split form keeps and the
        // runtime file lacks.
        expectSentry(databaseKnowledge(&db), false);
        expectGuard(databaseBhvTrees(&db));
        // Saved under another name, so the comparison cannot read the input file by mistake.
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "again"), 1);
        EXPECT_SAME_TEXT(readAll(dir.path() / "again.rt"), fixture);
    }
}

// A state may be named "NULL", the word that also marks a rule or a point without owner:
// in both forms its rules and points keep it as their owner, and a second save is the first.
TEST_F(KnowledgeFiles, AStateNamedNullKeepsItsRulesAndPoints)
{
    // The word is replaced where it fills a whole line. The new line is one character shorter, so
    // moving on by 5 lands on its closing line end, which can then open the next match: two alert
    // lines in a row are both renamed.
    const auto renamed = [](std::string text) {
        for (size_t at = 0; (at = text.find("\nalert\n", at)) != std::string::npos; at += 5)
            text.replace(at + 1, 5, "NULL");
        return text;
    };
    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "split form" : "runtime file");
        const fs::path folder = dir.path() / (split ? "split" : "rt");
        fs::create_directories(folder);
        std::string saved[2];
        // The first pass loads the edited fixture and saves it as "again"; the second loads that
        // result and saves it once more. The two saved texts must agree.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            if (pass == 0 && split) {
                copySplit(folder);
                writeFile(folder / "sentry" / "Sentry.knw", renamed(readAll(folder / "sentry" / "Sentry.knw")));
            } else if (pass == 0) {
                writeFile(folder / "sentry.rt", renamed(readAll(fixturePath("sentry_687.rt"))));
            }
            Database db;
            IdCounter ids;
            idSetCounter(&db.idCounter);
            const char* name = pass == 0 ? "sentry" : "again";
            const std::string log = captureLog([&] {
                ASSERT_EQ(split ? db.loadDb(folder.string().c_str(), name) : db.loadRt(folder.string().c_str(), name),
                          1);
            });
            // An empty log means that no owner was reported as missing while the names were
            // resolved.
            EXPECT_EQ(log, "");
            KnowList* list = databaseKnowledge(&db);
            ASSERT_TRUE(list && list->count() == 1);
            // The cast gives null for an object of another type, so the check below covers both a
            // missing state and a wrong one.
            auto* state = dynamic_cast<CntxtRep*>(list->at(0)->findByName(29, "NULL"));
            ASSERT_NE(state, nullptr);
            ASSERT_EQ(state->ruleCount(), 3);
            const char* code[] = {"horn();", "radio();", "wait();"};
            for (int i = 0; i < 3; ++i) {
                // Comparing the pointers is what tells the two meanings of the word apart: a rule
                // read as having no owner would not point to this state.
                EXPECT_EQ(state->ruleAt(i)->owner, state) << i;
                // The runtime file holds no code text, so the blocks are empty there; the split
                // form gives the three texts in the order of the rules.
                EXPECT_STREQ(state->ruleAt(i)->blocks[0].getText(), split ? code[i] : "") << i;
            }
            ASSERT_TRUE(state->entryPoint && state->exitPoint);
            EXPECT_EQ(state->entryPoint->owner, state);
            EXPECT_EQ(state->exitPoint->owner, state);
            if (split) {
                // loadDb looks for a folder with the name of the database and the main file inside
                // it. The side files and again.db therefore go into the folder "again", where the
                // second pass finds them.
                const fs::path out = folder / "again";
                fs::create_directories(out);
                const std::string written =
                    writeToString([&](FILE* f) { EXPECT_EQ(db.writeDb(f, out.string().c_str()), 1); });
                writeFile(out / "again.db", written);
                // In the split form the rules and points are in the side file, so that is the text
                // to compare.
                saved[pass] = readAll(out / "Sentry.knw");
            } else {
                ASSERT_EQ(db.saveRt(folder.string().c_str(), "again"), 1);
                saved[pass] = readAll(folder / "again.rt");
            }
        }
        EXPECT_SAME_TEXT(saved[1], saved[0]);
    }
}

TEST_F(KnowledgeFiles, SplitFormReadsEachRecordFromItsSideFileAndWritesThemBack)
{
    copySplit(dir.path());
    const fs::path in = dir.path() / "sentry";
    const std::string mainFile = readAll(in / "sentry.db");
    const std::string knowledgeFile = readAll(in / "Sentry.knw");
    const std::string treeFile = readAll(in / "Guard.bvt");
    // The first line of a side file holds a kind word and the format version. Checking it here
    // ensures that the fixtures really are of version 687.
    ASSERT_EQ(knowledgeFile.rfind("28\t687\n", 0), 0u);
    ASSERT_EQ(treeFile.rfind("1\t687\n", 0), 0u);
    for (bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        writeFile(in / "sentry.db", crlf ? withCrLf(mainFile) : mainFile);
        writeFile(in / "Sentry.knw", crlf ? withCrLf(knowledgeFile) : knowledgeFile);
        writeFile(in / "Guard.bvt", crlf ? withCrLf(treeFile) : treeFile);
        Database db;
        IdCounter ids;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadDb(dir.str().c_str(), "sentry"), 1);
        expectSentry(databaseKnowledge(&db), true);
        expectGuard(databaseBhvTrees(&db));
        // Each round has its own output folder, so files left by the LF round cannot stand in for
        // those of the CR LF round.
        const fs::path out = dir.path() / (crlf ? "out_crlf" : "out");
        fs::create_directories(out);
        const std::string written = writeToString([&](FILE* f) { EXPECT_EQ(db.writeDb(f, out.string().c_str()), 1); });
        EXPECT_SAME_TEXT(written, mainFile);
        EXPECT_SAME_TEXT(readAll(out / "Sentry.knw"), knowledgeFile);
        EXPECT_SAME_TEXT(readAll(out / "Guard.bvt"), treeFile);
    }
}

TEST_F(KnowledgeFiles, TreeSideFileHoldsTheTreesBaseObjPartAlone)
{
    copySplit(dir.path());
    MemoryFile side(readAll(dir.path() / "sentry" / "Guard.bvt"));
    int kindWord = 0;
    int version = 0;
    ASSERT_EQ(fscanf(side.get(), "%d\t%d\n", &kindWord, &version), 2);
    EXPECT_EQ(kindWord, 1);
    EXPECT_EQ(version, 687);
    BhvTreeRep tree;
    // The qualified call runs the base class's read alone, without whatever BhvTreeRep adds to it.
    tree.BaseObj::read(side.get(), version);
    EXPECT_STREQ(tree.name, "Guard");
    // Nothing may remain after the base part, not even a line end.
    EXPECT_EQ(fgetc(side.get()), EOF) << "the side file holds more than the BaseObj part";
}

TEST_F(KnowledgeFiles, TreeSideFileKindWordIsNotChecked)
{
    copySplit(dir.path());
    const std::string treeFile = readAll(dir.path() / "sentry" / "Guard.bvt");
    // The leading 1 is replaced, so the first line reads 137 and 687. The load must still give the
    // same tree.
    writeFile(dir.path() / "sentry" / "Guard.bvt", "137" + treeFile.substr(1));
    Database db;
    IdCounter ids;
    idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadDb(dir.str().c_str(), "sentry"), 1);
    expectGuard(databaseBhvTrees(&db));
}

TEST_F(KnowledgeFiles, SideFileThatDoesNotOpenKeepsTheRecordByNameAndSaysSo)
{
    struct Case {
        const char* token;  // the record's name token in the database file ("%s": its name)
        const char* kept;   // the name the record keeps
    };
    // The kept name has "_" for the slash and for leading dots: "../Sentry" becomes "___Sentry",
    // three characters for three. A backslash stays in the name although the path in the message
    // shows it as a slash.
    const std::vector<Case> tokens = {
        {"Gone", "Gone"},
        // A name that leads out of the folder opens nothing, though the file is there.
        {"../%s", "___%s"},
        {"sub/%s", "sub_%s"},
        {"sub\\%s", "sub\\%s"},
    };
    struct Section {
        const char* what;       // the message's word for the file
        const char* name;       // the record's name in the fixture
        const char* extension;  // its side file's extension
    };
    const std::vector<Section> sections = {{"knowledge", "Sentry", "knw"}, {"behaviour tree", "Guard", "bvt"}};
    auto expand = [](const char* pattern, const char* name) {
        char text[128];
        snprintf(text, sizeof text, pattern, name);
        return std::string(text);
    };
    copySplit(dir.path());
    const fs::path in = dir.path() / "sentry";
    const std::string mainFile = readAll(in / "sentry.db");
    fs::create_directories(in / "sub");
    // Copies of the side files are placed where the altered names would lead, one folder up and in
    // sub. If such a name were followed the file would open, and the checks for an empty record
    // would fail.
    for (const Section& s : sections) {
        const std::string sideName = std::string(s.name) + "." + s.extension;
        fs::copy_file(in / sideName, dir.path() / sideName);
        fs::copy_file(in / sideName, in / "sub" / sideName);
    }
    for (const Section& s : sections) {
        const size_t at = mainFile.find(std::string("\n1\n") + s.name + "\n");
        ASSERT_NE(at, std::string::npos) << s.name;
        for (const Case& c : tokens) {
            const std::string token = expand(c.token, s.name);
            SCOPED_TRACE(std::string(s.what) + " " + token);
            // Each case starts from the untouched text, so the edits do not add up.
            std::string edited = mainFile;
            edited.replace(at + 3, strlen(s.name), token);
            writeFile(in / "sentry.db", edited);
            Database db;
            IdCounter ids;
            idSetCounter(&db.idCounter);
            int loaded = 0;
            std::string console;
            const std::string log = captureLog([&] { loaded = db.loadDb(dir.str().c_str(), "sentry"); }, &console);
            // The path is joined with '/', and a '\' of the name reads as one too.
            std::string file = token;
            for (char& ch : file)
                if (ch == '\\')
                    ch = '/';
            const std::string line = std::string("Cannot open ") + s.what + " file <" + dir.str() + "/sentry/" + file +
                                     "." + s.extension + ">!!\n";
            // A side file that does not open does not fail the load: the record stays as a name
            // without content and one message is printed.
            EXPECT_EQ(loaded, 1);
            EXPECT_EQ(console, line);
            EXPECT_EQ(log, line);
            // The extension tells the sections apart, knw or bvt. The other section is checked in
            // full, since the missing file must not affect it.
            if (s.extension[0] == 'k') {
                KnowList* list = databaseKnowledge(&db);
                ASSERT_EQ(list->count(), 1);
                EXPECT_EQ(list->at(0)->name, expand(c.kept, s.name));
                EXPECT_EQ(list->at(0)->count(kAnyKind), 0);
                expectGuard(databaseBhvTrees(&db));
            } else {
                BhvTreeList* list = databaseBhvTrees(&db);
                ASSERT_EQ(list->count(), 1);
                EXPECT_EQ(list->at(0)->name, expand(c.kept, s.name));
                EXPECT_EQ(list->at(0)->description, nullptr);
                expectSentry(databaseKnowledge(&db), true);
            }
        }
    }
}

TEST_F(KnowledgeFiles, SideFileThatCannotBeWrittenFailsTheSaveAndSaysSo)
{
    struct Case {
        const char* blocked;  // a folder stands where this side file goes
        // A format string whose %s takes the output folder.
        const char* line;
    };
    const std::vector<Case> cases = {{"Sentry.knw", "Cannot write knowledge file <%s/Sentry.knw>!!\n"},
                                     {"Guard.bvt", "Cannot write behaviour tree file <%s/Guard.bvt>!!\n"}};
    copySplit(dir.path());
    Database db;
    IdCounter ids;
    idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadDb(dir.str().c_str(), "sentry"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        const fs::path out = dir.path() / (std::string("out_") + c.blocked);
        // A folder with the name of the side file keeps that file from being opened for writing.
        fs::create_directories(out / c.blocked);
        int written = -1;
        std::string console;
        // The main text is thrown away here; what counts is the answer of writeDb and the message.
        const std::string log = captureLog(
            [&] { writeToString([&](FILE* f) { written = db.writeDb(f, out.string().c_str()); }); }, &console);
        char line[512];
        snprintf(line, sizeof line, c.line, out.string().c_str());
        EXPECT_EQ(written, 0);
        EXPECT_EQ(console, line);
        EXPECT_EQ(log, line);
        // The other side file is written all the same.
        EXPECT_TRUE(fs::is_regular_file(out / (c.blocked[0] == 'S' ? "Guard.bvt" : "Sentry.knw")));
    }
    // Once the side files can be written the save succeeds again.
    const fs::path out = dir.path() / "out_free";
    fs::create_directories(out);
    writeToString([&](FILE* f) { EXPECT_EQ(db.writeDb(f, out.string().c_str()), 1); });
}

TEST_F(KnowledgeFiles, DatabaseReachesTheRecordsThroughItsSections)
{
    writeFile(dir.path() / "sentry.rt", readAll(fixturePath("sentry_687.rt")));
    Database db;
    IdCounter ids;
    idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadRt(dir.str().c_str(), "sentry"), 1);
    KnowList* knowledge = databaseKnowledge(&db);
    BhvTreeList* trees = databaseBhvTrees(&db);
    KnowRep* know = knowledge->at(0);
    CntxtRep* alert = know->contexts.at(1);
    BhvTreeRep* guard = trees->at(0);
    // The kind numbers are those of the record itself, a state inside it, a point of that state
    // and a tree. The database finds them all from kind and id, however deeply they are nested.
    EXPECT_EQ(db.findByKindId(28, know->id), know);
    EXPECT_EQ(db.findByKindId(29, alert->id), alert);
    EXPECT_EQ(db.findByKindId(3, alert->exitPoint->id), alert->exitPoint);
    EXPECT_EQ(db.findByKindId(137, guard->id), guard);
    EXPECT_EQ(db.knowledge->countOfKind(28), 1);
    // Counting any kind gives 1, so the section counts its records and not the states within them.
    EXPECT_EQ(db.knowledge->countOfKind(kAnyKind), 1);
    EXPECT_EQ(db.knowledge->countOfKind(1), 0);
    EXPECT_EQ(db.behaviourTrees->countOfKind(137), 1);

    // A copy of a section keeps every id.
    std::unique_ptr<DbSection> copy(db.knowledge->clone());
    ASSERT_NE(copy->findByKindId(29, alert->id), nullptr);
    // The copy answers the same id with an object of its own, so which section is asked decides
    // which object comes back.
    EXPECT_NE(copy->findByKindId(29, alert->id), alert);
    std::unique_ptr<DbSection> treeCopy(db.behaviourTrees->clone());
    ASSERT_NE(treeCopy->findByKindId(137, guard->id), nullptr);
    EXPECT_NE(treeCopy->findByKindId(137, guard->id), guard);

    // The id is taken beforehand because alert must not be used once the record that holds it has
    // been removed.
    const int alertId = alert->id;
    db.removeRecord(know);
    EXPECT_EQ(knowledge->count(), 0);
    EXPECT_EQ(db.findByKindId(29, alertId), nullptr);
    db.removeRecord(guard);
    EXPECT_EQ(trees->count(), 0);
}
