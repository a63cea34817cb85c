// A recorded run replayed into a running controller of the test database: the frame file
// and its four companions (life-cycle, event and user records, frame marks), played
// forward to its end, stepped back to the start and forward again. The run is started
// anew after every input.
//
// Input: five parts (fuzz::splitParts): the frame file, the entity, event, frame-mark and
// user file. The mutator changes one file at a time, its records (of the entity, event,
// frame-mark and user files) dropped, duplicated and swapped, its fields as numbers.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "RunningController.h"

#include "dbmodel/LogCatalog.h"
#include "rtc/Ov_Logger.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

constexpr std::size_t kFiles = 5;
const char* const kExtensions[kFiles] = {"log", "ent", "evt", "rec", "usr"};

struct Replayer {
    std::vector<std::int32_t> control = std::vector<std::int32_t>(RtcBlock::kSize / 4 + 1, 0);
    RtcBlock rtc{reinterpret_cast<unsigned char*>(control.data())};
    LogCatalog catalog;
    std::unique_ptr<Ov_Logger> logger;

    Replayer()
    {
        Ov_RTC& c = fuzz::RunningController::instance().rtc();
        char name[RtcBlock::kNameSize];
        c.rtc().scenarioName(name);
        rtc.setScenarioName(name);
        catalog.setProgramName("fuzz");
        logger = std::make_unique<Ov_Logger>(catalog);
        logger->attach(rtc, nullptr, nullptr);
        // What a callback of the generated code reads of a user record: its bytes.
        logger->userCallback = [](float, std::int32_t, const void*, std::int32_t) { return 1; };
    }
};

// A recording of the running scenario: frames, a rename, a scenario event and a time-line line.
std::vector<fuzz::Seed> seeds()
{
    fuzz::RunningController& c = fuzz::RunningController::instance();
    Replayer r;
    const std::string dir = (std::filesystem::temp_directory_path() / "orv-fuzz-recording").string();
    std::filesystem::create_directories(dir);
    r.catalog.setLogFolder(dir.c_str());
    r.rtc.setRecorderMode(125);
    r.logger->clock = [] { return std::int64_t{1700000000}; };
    Ov_Scenario* scn = c.rtc().currentScenario;
    r.logger->setScenario(scn);
    if (r.logger->open() != 1)
        fuzz::fail("the recorder does not open");
    for (int k = 0; k < 90; ++k) {
        c.rtc().step(1.0 / 30);
        r.logger->recordFrame(static_cast<float>(runContext().simTime));
        if (k == 10 && scn && scn->entities.count() > 0)
            r.logger->recordRename(static_cast<std::uint32_t>(scn->entities.at(0)->id), scn->entities.at(0)->name(),
                                   "Renamed");
        if (k == 20) {
            Ov_Event* e = new Ov_Event("Alarm", 0, nullptr, nullptr);
            r.logger->recordScenarioEvent(e);
            e->release();
        }
        if (k == 30) {
            unsigned char line[LogUserRecord::kTimelineSize] = {};
            std::snprintf(reinterpret_cast<char*>(line), 80, "%s", "1.0 Alarm");
            r.logger->recordUser(LogUserRecord::kTimelineKind, LogUserRecord::kTimelineSize, line);
        }
    }
    r.logger->close();
    std::vector<std::vector<std::uint8_t>> files;
    for (std::size_t i = 0; i < kFiles; ++i) {
        files.push_back(fuzz::fileBytes(r.catalog.recordingPath(1700000000u, kExtensions[i]).c_str()));
    }
    std::filesystem::remove_all(dir);
    return {{"recording", fuzz::joinParts(files)}};
}

template <std::size_t kRecord>
std::vector<fuzz::Span> records(std::span<const std::uint8_t> bytes)
{
    std::vector<fuzz::Span> out;
    for (std::size_t at = 0; at + kRecord <= bytes.size(); at += kRecord)
        out.push_back({at, kRecord});
    return out;
}

void mutateFile(std::size_t part, std::vector<std::uint8_t>& bytes, std::size_t maxSize, fuzz::Rng& rng)
{
    // The frame file's frames differ in size: it is taken as words.
    const fuzz::RecordSplitter split[kFiles] = {records<4>, records<LogEntityRecord::kSize>,
                                                records<LogEventRecord::kSize>, records<LogFrameMark::kSize>,
                                                records<LogUserRecord::kSize>};
    fuzz::mutateBinaryPart(bytes, maxSize, rng, split[part], fuzz::Order::Little);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceStdout();
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::RunningController::instance().reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    fuzz::RunningController& c = fuzz::RunningController::instance();
    const std::vector<std::vector<std::uint8_t>> parts = fuzz::splitParts({data, size}, kFiles);
    std::array<std::unique_ptr<fuzz::InputFile>, kFiles> files;
    for (std::size_t i = 0; i < kFiles; ++i)
        files[i] = std::make_unique<fuzz::InputFile>(parts[i]);
    {
        Replayer r;
        r.rtc.setRecorderMode(126);
        r.rtc.setReplayRecord(1);
        r.logger->setScenario(c.rtc().currentScenario);
        // The logger takes the streams: each InputFile gives its stream up here.
        Ov_Logger::RecordingFiles streams{files[0]->release(), files[1]->release(), files[2]->release(),
                                          files[3]->release(), files[4]->release()};
        if (r.logger->openReplay(streams) == 1 && r.logger->rewindCursors()) {
            const float end = std::isfinite(r.logger->endTime) ? std::clamp(r.logger->endTime, 0.0f, 3600.0f) : 0.0f;
            for (int k = 0; k <= 16; ++k)
                r.logger->play(end * static_cast<float>(k) / 16);
            float reached = 0;
            r.logger->stepBack(0.0f, &reached);
            r.logger->stepForward(end, &reached);
            r.logger->stepBack(end / 2, &reached);
        }
        r.logger->close();
    }
    c.reset();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return fuzz::mutateParts(data, size, maxSize, seed, kFiles, mutateFile);
}
