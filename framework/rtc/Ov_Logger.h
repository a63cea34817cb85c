#pragma once
// The run's recorder and replayer. Recording writes a frame of every entity's state
// at a fixed interval of ticks to the frame file and gathers the life-cycle, event,
// drawing and user records in memory until the run stops, when they go to the four
// companion files. Replaying loads the companions, keeps the frame file open and
// applies everything recorded up to the simulation time; from a pause it jumps back
// or forward.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "rtc/RecordedRun.h"
#include "rtc/RtcBlock.h"

class EntRep;
class LogCatalog;
class Ov_Entity;
class Ov_Event;
class Root;
struct WCoord;
class Ov_Scenario;
class RtEvents;
class RtGraphics;

class Ov_Logger {
public:
    static constexpr std::int32_t kRecord = 125, kReplay = 126;
    static constexpr std::uint32_t kVersion = 687;
    static constexpr float kNothingMore = 1.0e9f;
    // Ids tried after the Unix time of a recording's start while its files exist.
    static constexpr std::uint32_t kRecordIdTries = 300;

    explicit Ov_Logger(LogCatalog& catalog);
    ~Ov_Logger();
    Ov_Logger(const Ov_Logger&) = delete;
    Ov_Logger& operator=(const Ov_Logger&) = delete;

    // What the controller lends: the control block, the graphics ring replays go to, and
    // the "sim" ring that takes the messages for the GUI (each may be absent).
    void attach(RtcBlock rtc, RtGraphics* graphics, RtEvents* sim);
    // The scenario recorded or replayed, and its definition's name when the scenario
    // does not hold its definition itself.
    void setScenario(Ov_Scenario* scenario, const char* definitionName = nullptr);
    Ov_Scenario* scenario() const { return scenario_; }

    // Mode words; each refreshes `mode` and the process-wide copy the entities test.
    int getMode();
    int isMode(int m) { return getMode() == m; }
    void setMode(int m);

    // Record or replay, by the mode: 1 on success.
    int open();
    // A recording's five files as open streams ("log", "ent", "evt", "rec", "usr"); null
    // stands for a missing file.
    struct RecordingFiles {
        std::FILE* frames = nullptr;
        std::FILE* entities = nullptr;
        std::FILE* events = nullptr;
        std::FILE* marks = nullptr;
        std::FILE* users = nullptr;
    };
    // open in replay mode over streams the caller opened: the logger takes them all,
    // keeps the frame file for the replay and closes the others once read.
    int openReplay(const RecordingFiles& files);
    // 0 when no frame file is open.
    int recordFrame(float t);
    // Closes the frame file; in record mode writes the four companions.
    void close();
    void clearRecords();
    // Refreshes the mode; in record mode empties the lists.
    void reset();
    std::int64_t now() const;

    // Recording.
    void recordNewEntity(Ov_Entity* base, std::uint32_t id, const WCoord& at, const char* name);
    void recordNewEntity(const char* catalogueName, const char* className, std::uint32_t id, const WCoord& at,
                         const char* name);
    void recordActivation(Root* definition, Ov_Event* event, std::uint32_t id);
    void recordRemoval(Ov_Entity* entity);
    void recordRename(std::uint32_t id, const char* oldName, const char* newName);
    void recordScenarioEvent(Ov_Event* event);
    void recordGraphics(const unsigned char* record);
    void recordUser(std::int32_t userKind, std::int32_t size, const void* data);

    // Replaying.
    int rewindCursors();
    void updateEvent(Ov_Entity* entity, Ov_Event* event);
    int play(float t);
    // 1 with the time of the frame reached; 0 when an entity record could not be applied.
    // Kept apart from the time: 0.0 is a real frame time.
    int stepBack(float t, float* reached);
    int stepForward(float t, float* reached);
    int applyEntityRecord(LogEntityRecord* record, int kind);
    int replayGraphics(LogEventRecord* record, std::int16_t recordKind);
    int callUser(LogUserRecord* record, std::int32_t direction);

    std::int32_t mode = 0;
    // The process-wide copy of the mode (the controller link's), refreshed with it.
    std::int32_t* modeCopy = nullptr;
    // Test seam: the Unix time that names a new recording (null: the machine's clock).
    std::int64_t (*clock)() = nullptr;
    // Replay of user records: (time, user kind, data, direction 0 forward / 1 backward).
    int (*userCallback)(float time, std::int32_t userKind, const void* data, std::int32_t direction) = nullptr;

    // Fields in the order of the recorder; the first four are the frame file's header.
    std::uint32_t version = kVersion;
    std::uint32_t recordGraphicsFlag = 0, recordEventsFlag = 0, recordUserFlag = 0;
    float lastFrameTime = -1.0f;
    float endTime = 0.0f;
    int frameCursor = 0, entityCursor = 0, eventCursor = 0, userCursor = 0;
    float nextFrameTime = kNothingMore, nextEntityTime = kNothingMore, nextEventTime = kNothingMore,
          nextUserTime = kNothingMore;
    std::uint32_t recordId = 0;
    std::vector<std::unique_ptr<LogEventRecord>> events;
    std::vector<std::unique_ptr<LogUserRecord>> users;
    std::vector<LogFrameMark> frames;
    std::vector<std::unique_ptr<LogEntityRecord>> entities;

    bool frameFileOpen() const { return frameFile_ != nullptr; }
    // The last refusal of a replay open, for the log and the tests.
    const char* lastError() const { return lastError_; }

private:
    void startOpen(int mode);
    int openRecord();
    bool recordingExists(std::uint32_t id) const;
    int readReplay(const RecordingFiles& files);
    int loadEntities(std::FILE* file);
    int loadEvents(std::FILE* file);
    int loadFrames(std::FILE* file, std::int64_t frameFileSize);
    int loadUsers(std::FILE* file);
    void writeCompanions(float closingTime);
    int refuse(const char* why);
    void loggerError(const char* text);
    void cannotRecord(const char* text);
    void say(const char* text);
    LogEntityRecord* addEntityRecord(int kind, std::uint32_t id);
    bool loadFrame(const LogFrameMark& mark);
    const char* currentScenarioName() const;
    void resetCursors();

    LogCatalog& catalog_;
    RtcBlock rtc_;
    RtGraphics* graphics_ = nullptr;
    RtEvents* sim_ = nullptr;
    Ov_Scenario* scenario_ = nullptr;
    std::FILE* frameFile_ = nullptr;
    int openedMode_ = 0;
    char lastError_[160] = {};
    char scenarioName_[80] = {};
};
