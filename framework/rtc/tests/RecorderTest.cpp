// The recording side: the five files of a recorded run, field by field.

#include "LoggerFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives these tests a suite name of their own; the logger, the catalogue and the file helpers come
// from LoggerFixture.
class RecorderFiles : public LoggerFixture {};

// Frame ticks by the rule itself, in single precision from -1.0 (10 ticks at 30 Hz).
std::vector<int> expectedFrameTicks()
{
    // The differences are taken between rounded floats, so a gap of ten ticks is sometimes above
    // 10/30 and sometimes not. From tick 0, tick 10 gives just 10/30, which is not greater, so 11
    // is next, and 22 after it; from 22 the rounding puts tick 32 just above the limit, and 43
    // follows. Computing this in double, or with >= in place of >, gives another list.
    std::vector<int> ticks;
    float last = -1.0f;
    double t = 0.0;
    // The time is summed up step by step, so after 1800 steps it may lie a hair below 60; the
    // margin keeps that from adding a tick. The start at -1.0 makes tick 0 a frame, as 0 - (-1) is
    // above the limit.
    for (int k = 0; t < 60.0 - 1e-9; ++k, t += 1.0 / 30.0) {
        const float ft = static_cast<float>(t);
        if (ft - last > 10.0f / 30.0f) {
            ticks.push_back(k);
            last = ft;
        }
    }
    return ticks;
}

TEST_F(RecorderFiles, SixtySecondRunLeavesFiveFilesAReaderCanWalk)
{
    // All three kinds of optional record are switched on: drawings, scenario events and user data,
    // in the order OptionRow shows.
    catalog.options[0] = catalog.options[1] = catalog.options[2] = 1;
    RecWorld w;
    const std::vector<int> ticks = recordTestRun(w);
    // Guards the range of five taken from the list next. The numbers written out there hold the
    // rule to fixed values, beside the list computed from it.
    ASSERT_GE(ticks.size(), 5u);
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 5), (std::vector<int>{0, 11, 22, 32, 43}));
    EXPECT_EQ(ticks, expectedFrameTicks());

    // Frame file: name, header, then frames each ending in -999.
    const std::vector<unsigned char> log = bytes("log");
    ByteReader f{log};
    // The name is stored as its length and that many bytes, with no closing zero. With four words
    // behind it the header takes 4 + 5 + 16 = 25 bytes, so the first frame's time stands at byte
    // 25.
    EXPECT_EQ(f.get<std::int32_t>(), 5);
    EXPECT_EQ(f.text(5), "Alpha");
    EXPECT_EQ(f.get<std::uint32_t>(), 687u);
    EXPECT_EQ(f.get<std::uint32_t>(), 1u);
    EXPECT_EQ(f.get<std::uint32_t>(), 1u);
    EXPECT_EQ(f.get<std::uint32_t>(), 1u);
    std::vector<float> frameTimes;
    std::vector<std::int64_t> frameOffsets;
    while (f.ok && !f.atEnd()) {
        frameTimes.push_back(f.get<float>());
        // The offset is taken after the time has been read: 25 + 4 = 29 for the first frame. The
        // frame index is compared with these values below.
        frameOffsets.push_back(static_cast<std::int64_t>(f.at));
        // The mark stands where the next entity id would, so a frame needs no count. The test of
        // f.ok ends the loop on a file that breaks off before the mark.
        for (std::int32_t id = f.get<std::int32_t>(); f.ok && id != -999; id = f.get<std::int32_t>()) {
            // An id the scenario finds counts as 1, any other stands for itself, so only an
            // unknown id of 0 fails. Entities that left during the run are in the frames but no
            // longer in the scenario.
            EXPECT_NE(w.scenario.entities.findById(id) ? 1 : id, 0);
            f.skip(EntPlacement::kSize);
        }
    }
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(frameTimes.size(), ticks.size());
    EXPECT_FLOAT_EQ(frameTimes.front(), 0.0f);

    // Frame index: the same times, each offset just behind its frame's time.
    const std::vector<unsigned char> rec = bytes("rec");
    ByteReader r{rec};
    EXPECT_FLOAT_EQ(r.get<float>(), 60.0f);
    // A differing count ends the test here, since the loop takes its number of entries from the
    // frame file.
    ASSERT_EQ(r.get<std::int32_t>(), static_cast<std::int32_t>(frameTimes.size()));
    for (std::size_t i = 0; i < frameTimes.size(); ++i) {
        EXPECT_EQ(r.get<float>(), frameTimes[i]);
        // This zero word fills the entry to 4 + 4 + 8 = 16 bytes; behind the 8-byte head it puts
        // each offset on a multiple of 8.
        EXPECT_EQ(r.get<std::int32_t>(), 0);
        EXPECT_EQ(r.get<std::int64_t>(), frameOffsets[i]);
    }
    EXPECT_TRUE(r.atEnd());

    // Entity file: 129 for each entity of the start, then the run's changes in order.
    const std::vector<unsigned char> ent = bytes("ent");
    ByteReader e{ent};
    EXPECT_FLOAT_EQ(e.get<float>(), 60.0f);
    // Three records of the start and five changes. The loop below reads exactly this many.
    ASSERT_EQ(e.get<std::int32_t>(), 8);
    struct Want {
        float time;
        std::int32_t kind;
        const char *cls, *base, *catalogue, *name;
    };
    // The meaning of the texts depends on the kind: a rename (142) has the old name in the third
    // text and the new one in the last, while the copy names the entity it was made from in the
    // second.
    const Want want[] = {{0, 129, "", "", "", "E1"},       {0, 129, "", "", "", "E2"},
                         {0, 129, "", "", "", "E3"},       {5, 127, "Entity", "", "Tank", "T1"},
                         {8, 142, "", "", "E1", "Leader"}, {12, 127, "Entity", "E2", "", "Copy"},
                         {20, 128, "", "", "", "Copy"},    {30, 128, "", "", "", "E2"}};
    for (const Want& x : want) {
        SCOPED_TRACE(x.name);
        const std::size_t start = e.at;
        EXPECT_NEAR(e.get<float>(), x.time, 1e-4);
        // These four bytes are passed over unchecked; the read is needed to reach the kind behind
        // them.
        e.get<std::uint32_t>();
        EXPECT_EQ(e.get<std::int32_t>(), x.kind);
        EXPECT_EQ(e.text(80), x.cls);
        EXPECT_EQ(e.text(80), x.base);
        EXPECT_EQ(e.text(80), x.catalogue);
        // Four bytes longer than the other texts, which brings the event behind it to 12 + 3 * 80
        // + 84 = 336, a multiple of 8.
        EXPECT_EQ(e.text(84), x.name);
        // The event: its name, and the reference and source slots written as zeros.
        const std::size_t ev = e.at;
        // These looks into the event go straight to the bytes and do not move the reader, so the
        // whole 80 bytes are skipped afterwards.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(ent.data() + ev + 24)), x.kind == 129 ? "INIT" : "");
        for (std::size_t slot : {ev + 16, ev + 64})
            EXPECT_EQ(std::memcmp(ent.data() + slot, "\0\0\0\0\0\0\0\0", 8), 0);
        e.skip(80);
        const double px = e.get<double>(), py = e.get<double>(), pz = e.get<double>();
        const std::int16_t zone = e.get<std::int16_t>(), letter = e.get<std::int16_t>();
        const std::int32_t type = e.get<std::int32_t>();
        // The position is compared only for the entities made during the run; both are expected at
        // the same place.
        if (x.kind == 127) {
            EXPECT_EQ(px, 50.0);
            EXPECT_EQ(py, 60.0);
            EXPECT_EQ(pz, 7.0);
        }
        EXPECT_EQ(zone, 24);
        EXPECT_EQ(letter, 'N');
        EXPECT_EQ(type, 0);
        EXPECT_EQ(e.get<std::int64_t>(), 0) << "pair slot";
        // Adds up what was read: 336 to the event, 80 for it, 24 for the position, 8 for zone,
        // letter and type, 8 for the pair slot, 456 in all. A field added to the record has to be
        // read here too.
        EXPECT_EQ(e.at - start, LogEntityRecord::kSize);
    }
    EXPECT_TRUE(e.atEnd());

    // Event file: the drawing, its text pair and the scenario event, each with its payload.
    const std::vector<unsigned char> evt = bytes("evt");
    ByteReader v{evt};
    EXPECT_FLOAT_EQ(v.get<float>(), 60.0f);
    ASSERT_EQ(v.get<std::int32_t>(), 3);
    // The fixed fields of an event record in file order, without the zero words; size is the
    // length of the payload that follows.
    struct WantEvt {
        float time;
        std::int32_t kind, gid, dkind, size;
    };
    // A scenario event belongs to no drawing, so its gid is -1 and its dkind 0. The two drawing
    // records carry the same id and differ in dkind.
    const WantEvt evts[] = {{3, 2, drawingId, 1, 478}, {4, 2, drawingId, 2, 478}, {6, 1, -1, 0, 80}};
    for (const WantEvt& x : evts) {
        EXPECT_NEAR(v.get<float>(), x.time, 1e-4);
        EXPECT_EQ(v.get<std::int32_t>(), x.kind);
        EXPECT_EQ(v.get<std::int32_t>(), x.gid);
        EXPECT_EQ(v.get<std::int32_t>(), x.dkind);
        EXPECT_EQ(v.get<std::int32_t>(), x.size);
        EXPECT_EQ(v.get<std::int32_t>(), 0);
        EXPECT_EQ(v.get<std::int64_t>(), 0) << "payload slot";
        EXPECT_EQ(v.get<std::int64_t>(), 0) << "pair slot";
        // The head of a record takes 6 * 4 + 2 * 8 = 40 bytes, so the first payload starts at 8 +
        // 40 = 48. Payloads are not padded: the second record follows at 48 + 478 = 526.
        const std::size_t payload = v.at;
        if (x.kind == 2) {
            std::int16_t id;
            // The payload opens with the drawing's id in 16 bits. It is copied out because the
            // buffer holds plain bytes at offsets that follow from the payload lengths.
            std::memcpy(&id, evt.data() + payload, 2);
            EXPECT_EQ(id, x.gid);
        } else {
            // The name stands 24 bytes into the event, as in the entity records.
            EXPECT_STREQ(reinterpret_cast<const char*>(evt.data() + payload + 24), "Alarm");
        }
        // Moves on by the expected size, not the one read; a payload of another length puts all
        // later reads out of step.
        v.skip(static_cast<std::size_t>(x.size));
    }
    EXPECT_TRUE(v.ok && v.atEnd());

    // User file: the 88-byte time-line line of kind 100.
    const std::vector<unsigned char> usr = bytes("usr");
    // A user record has no gid and dkind, so its head is 4 * 4 + 2 * 8 = 32 bytes. With the 8-byte
    // file head and the 88-byte payload the file has 128 bytes.
    ByteReader u{usr};
    EXPECT_FLOAT_EQ(u.get<float>(), 60.0f);
    ASSERT_EQ(u.get<std::int32_t>(), 1);
    EXPECT_NEAR(u.get<float>(), 7.0f, 1e-4);
    EXPECT_EQ(u.get<std::int32_t>(), 100);
    EXPECT_EQ(u.get<std::int32_t>(), 88);
    EXPECT_EQ(u.get<std::int32_t>(), 0);
    EXPECT_EQ(u.get<std::int64_t>(), 0);
    EXPECT_EQ(u.get<std::int64_t>(), 0);
    EXPECT_EQ(u.text(80), "7.0 Alarm");
    // The last 8 of the 88 payload bytes are passed over without a check on their content.
    u.skip(8);
    EXPECT_TRUE(u.ok && u.atEnd());
}

TEST_F(RecorderFiles, EveryFrameEndsWithTheMarkAlsoWithNoEntityEnabled)
{
    RecWorld w;
    rtc.setRecorderMode(125);
    logger->reset();
    w.start();
    // Disabled after the start and before the recording opens, so that no frame has an entity to
    // write. Each frame should then shrink to its time and the mark, 8 bytes.
    for (int i = 0; i < w.scenario.entities.count(); ++i)
        w.scenario.entities.at(i)->disabled = 1;
    logger->setScenario(&w.scenario);
    ASSERT_EQ(logger->open(), 1);
    tickTo(0.0);
    logger->recordFrame(0.0f);
    // Half a second after the first frame, beyond the 10/30 s that lie between frames.
    logger->recordFrame(0.5f);
    logger->close();
    const std::vector<unsigned char> log = bytes("log");
    ByteReader f{log};
    // The head of the frame file: the length word, "Alpha" and four words, 25 bytes.
    f.skip(4 + 5 + 16);
    for (float t : {0.0f, 0.5f}) {
        EXPECT_EQ(f.get<float>(), t);
        EXPECT_EQ(f.get<std::int32_t>(), -999);
    }
    EXPECT_TRUE(f.ok && f.atEnd());
}

// One setting of the three options and the records it should leave. kind1 counts scenario events
// and kind2 drawings, so events governs kind1 and drawings governs kind2.
struct OptionRow {
    const char* name;
    std::int16_t drawings, events, users;
    int kind1, kind2, userRecords;
};

class RecordOptions : public LoggerFixture, public ::testing::WithParamInterface<OptionRow> {};

TEST_P(RecordOptions, EachOptionAtZeroKeepsNoRecordOfItsKind)
{
    const OptionRow& row = GetParam();
    catalog.options[0] = row.drawings;
    catalog.options[1] = row.events;
    catalog.options[2] = row.users;
    RecWorld w;
    recordTestRun(w);
    // Counted in the lists the logger keeps in memory, which still hold the run's records after
    // recordTestRun(). Whatever is not kind 1 counts as kind 2.
    int kind1 = 0, kind2 = 0;
    for (const auto& r : logger->events)
        (r->kind == 1 ? kind1 : kind2)++;
    EXPECT_EQ(kind1, row.kind1);
    EXPECT_EQ(kind2, row.kind2);
    EXPECT_EQ(static_cast<int>(logger->users.size()), row.userRecords);
}

// With all options on the run leaves one scenario event, two drawing records (the drawing and its
// text pair) and one user record; each further row switches one option off and only its count
// falls to 0. The row names become part of the test names, so they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Recorder, RecordOptions,
                         ::testing::Values(OptionRow{"all", 1, 1, 1, 1, 2, 1}, OptionRow{"no_events", 1, 0, 1, 0, 2, 1},
                                           OptionRow{"no_drawings", 0, 1, 1, 1, 0, 1},
                                           OptionRow{"no_user_data", 1, 1, 0, 1, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecorderFiles, UncreatableFrameFileStillLeavesTheCompanions)
{
    osMakeDirs(path("log").c_str());  // a folder where the frame file would go
    rtc.setRecorderMode(125);
    logger->reset();
    RecWorld w;
    w.start();
    logger->setScenario(&w.scenario);
    // A result of 0 does not end the recording here: changes are still collected and close()
    // writes them. Compare TheSearchIsBoundedAndThenRecordsNothing, where a 0 leaves no files at
    // all.
    EXPECT_EQ(logger->open(), 0);
    EXPECT_FALSE(logger->frameFileOpen());
    EXPECT_EQ(logger->recordFrame(0.0f), 0);
    tickTo(2.0);
    w.find("E1")->rename("Other");
    logger->close();
    EXPECT_TRUE(osIsDirectory(path("log").c_str()));
    // Eight bytes are the end time and a count of 0: no event, no user data, and no frame to
    // index.
    for (const char* ext : {"evt", "usr", "rec"})
        EXPECT_EQ(bytes(ext).size(), 8u) << ext;
    const std::vector<unsigned char> ent = bytes("ent");
    ByteReader e{ent};
    EXPECT_FLOAT_EQ(e.get<float>(), 2.0f);
    EXPECT_EQ(e.get<std::int32_t>(), 4);  // three activations and the rename
    EXPECT_EQ(ent.size(), 8u + 4 * LogEntityRecord::kSize);
}

// A recording that cannot be made, or not whole (a full disk, here files that are links
// to /dev/full), says so on the console, in the log and to the GUI: the GUI asked for it
// and would take the run for recorded.
TEST_F(RecorderFiles, ARecordingThatCannotBeWrittenWholeSaysSo)
{
    // One way a recording can go. `full` names the files linked to /dev/full, `opened` is what
    // open() should return, and `lines` are the expected messages without their common beginning,
    // in the order they are logged.
    struct Case {
        const char* name;
        bool frameFolder;
        std::vector<const char*> full;
        int opened;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a folder where the frame file goes", true, {}, 0, {path("log") + ": Is a directory"}},
        {"a full disk",
         false,
         {"log", "ent"},
         1,
         {path("log") + " is cut short", path("ent") + " is not written whole"}},
        {"written whole", false, {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the case before would make open() move on to the next id, and path() would
        // then name the wrong files.
        for (const char* ext : {"log", "ent", "evt", "usr", "rec"})
            osRemoveTree(path(ext).c_str());
        if (c.frameFolder)
            osMakeDirs(path("log").c_str());
        // A link to /dev/full opens without trouble and fails only when data is written, so open()
        // still returns 1 and the loss shows later.
        for (const char* ext : c.full)
            std::filesystem::create_symlink("/dev/full", path(ext));
        // The log text grows from case to case; only what is added from here on belongs to this
        // one.
        const std::size_t logged = logText().size();
        rtc.setRecorderMode(125);
        logger->reset();
        RecWorld w;
        w.start();
        logger->setScenario(&w.scenario);
        EXPECT_EQ(logger->open(), c.opened);
        logger->recordFrame(0.0f);
        tickTo(2.0);
        logger->close();
        std::string want;
        for (const std::string& l : c.lines)
            want += "Cannot record: " + l + "\n";
        // The whole added text is compared, so the case written whole must log nothing, and the
        // others no line beyond those listed.
        EXPECT_EQ(logText().substr(logged), want);
    }
}

TEST_F(RecorderFiles, AModeSwitchedDuringTheRecordingStillLeavesTheCompanions)
{
    rtc.setRecorderMode(125);
    logger->reset();
    RecWorld w;
    w.start();
    logger->setScenario(&w.scenario);
    ASSERT_EQ(logger->open(), 1);
    logger->recordFrame(0.0f);
    tickTo(2.0);
    // close() has to go by what was opened, not by the mode word at that moment; otherwise the
    // companions of this run would be lost.
    rtc.setRecorderMode(126);  // the GUI asks for a replay before the run has stopped
    logger->close();
    for (const char* ext : {"ent", "evt", "usr", "rec"})
        EXPECT_GE(bytes(ext).size(), 8u) << ext;
}

// Recordings started within one second share the Unix time of their start: a later
// one takes the next id that has no file, and none overwrites another.
class RecordIds : public LoggerFixture {
protected:
    std::string pathOf(std::int64_t id, const char* ext) const
    {
        return dir + "/lu_test_" + std::to_string(id) + "." + ext;
    }
    // The end time at the head of the event file, which tells the recordings apart; -1 when the
    // file is missing or shorter than four bytes.
    float closingTime(std::int64_t id) const
    {
        float t = -1;
        if (std::FILE* f = std::fopen(pathOf(id, "evt").c_str(), "rb")) {
            if (std::fread(&t, sizeof t, 1, f) != 1)
                t = -1;
            std::fclose(f);
        }
        return t;
    }
    // Leaves a file of one byte. A companion file that was really written has at least its 8-byte
    // head, so a size of 1 proves it was left alone.
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }
};

TEST_F(RecordIds, ALaterRecordingInTheSameSecondTakesTheNextIdWithoutFiles)
{
    rtc.setRecorderMode(125);
    RecWorld w;
    w.start();
    logger->setScenario(&w.scenario);
    // A lone companion (a recording cut short) keeps its id taken as well.
    touch(pathOf(kRecordId + 1, "usr"));
    std::vector<std::int64_t> ids;
    for (double end : {2.0, 3.0}) {
        // The logger is opened again without a reset, and the first recording's files are what
        // makes its id taken the second time.
        ASSERT_EQ(logger->open(), 1);
        ids.push_back(logger->recordId);
        tickTo(end);
        logger->close();
    }
    // The lone usr file takes the id between the two, so the second recording skips it and lands
    // on + 2.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{kRecordId, kRecordId + 2}));
    for (std::int64_t id : ids)
        for (const char* ext : {"log", "ent", "evt", "usr", "rec"})
            EXPECT_TRUE(osIsRegularFile(pathOf(id, ext).c_str())) << id << "." << ext;
    EXPECT_FLOAT_EQ(closingTime(kRecordId), 2.0f) << "the first recording is kept";
    EXPECT_FLOAT_EQ(closingTime(kRecordId + 2), 3.0f);
    EXPECT_EQ(osFileSize(pathOf(kRecordId + 1, "usr").c_str()), 1);
    EXPECT_FALSE(osIsRegularFile(pathOf(kRecordId + 1, "log").c_str()));
}

TEST_F(RecordIds, TheSearchIsBoundedAndThenRecordsNothing)
{
    // Takes every id the search may try. With a bound of 3 these would be + 0, + 1 and + 2, which
    // is why the last one below is the bound less 1.
    for (std::uint32_t k = 0; k < Ov_Logger::kRecordIdTries; ++k)
        touch(pathOf(kRecordId + k, "rec"));
    rtc.setRecorderMode(125);
    RecWorld w;
    w.start();
    logger->setScenario(&w.scenario);
    EXPECT_EQ(logger->open(), 0);
    EXPECT_FALSE(logger->frameFileOpen());
    // Time passes and close() is called as after a normal start, to show that a refused recording
    // writes nothing even then.
    tickTo(2.0);
    logger->close();
    const std::int64_t last = kRecordId + Ov_Logger::kRecordIdTries - 1;
    EXPECT_NE(logText().find("Cannot record: recordings " + std::to_string(kRecordId) + " to " + std::to_string(last) +
                             " exist already\n"),
              std::string::npos)
        << logText();
    // The two ends of the range stand for all of it: the files there keep their single byte and
    // gain no companion.
    for (std::int64_t id : {std::int64_t{kRecordId}, last}) {
        EXPECT_EQ(osFileSize(pathOf(id, "rec").c_str()), 1) << id;
        EXPECT_FALSE(osIsRegularFile(pathOf(id, "ent").c_str())) << id;
    }
    EXPECT_FALSE(osIsRegularFile(pathOf(last + 1, "log").c_str())) << "no id past the bound";
}

TEST_F(RecorderFiles, ModeZeroRecordsNothing)
{
    RecWorld w;
    w.start();
    logger->setScenario(&w.scenario);
    // No recorder mode is set in this test. The entity list stays empty although the scenario has
    // started, and so close() has nothing to write.
    EXPECT_EQ(logger->open(), 0);
    EXPECT_TRUE(logger->entities.empty());
    logger->close();
    EXPECT_FALSE(osIsRegularFile(path("ent").c_str()));
}

TEST_F(RecorderFiles, LongScenarioNameIsCutTo79Bytes)
{
    rtc.setRecorderMode(125);
    RecWorld w;
    const std::string longName(100, 'S');
    w.def.scn.setName(longName.c_str());
    logger->setScenario(&w.scenario);
    ASSERT_EQ(logger->open(), 1);
    logger->close();
    const std::vector<unsigned char> log = bytes("log");
    ByteReader f{log};
    const std::int32_t n = f.get<std::int32_t>();
    // The length is checked first, since it decides how many bytes are read as the name.
    ASSERT_LE(n, 79);
    // Compared with the name as the scenario returns it, since setName() may itself have shortened
    // the 100 letters.
    EXPECT_EQ(f.text(static_cast<std::size_t>(n)), std::string(w.def.scn.getName()).substr(0, 79));
}

}  // namespace
