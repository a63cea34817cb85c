#include "rtc/Ov_Logger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "dbmodel/EntRep.h"
#include "dbmodel/LogCatalog.h"
#include "dbmodel/Root.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/LeField.h"
#include "os/FileSystem.h"
#include "rtc/RtEvents.h"
#include "rtc/RtGraphics.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

void copyText(char* out, std::size_t size, const char* text) { std::snprintf(out, size, "%s", text ? text : ""); }

template <class T>
void putField(std::FILE* f, T v)
{
    unsigned char b[sizeof v];
    le::put<T>(b, 0, v);
    std::fwrite(b, 1, sizeof b, f);
}
void putF32(std::FILE* f, float v) { putField(f, v); }
void putI32(std::FILE* f, std::int32_t v) { putField(f, v); }

int closeStream(std::FILE* f) { return f ? std::fclose(f) : 0; }

// The size of an open file, its position back at the start; -1 when unknown.
std::int64_t fileSize(std::FILE* f)
{
    if (fseeko(f, 0, SEEK_END) != 0)
        return -1;
    const std::int64_t n = ftello(f);
    if (fseeko(f, 0, SEEK_SET) != 0)
        return -1;
    return n;
}

// Advances a stream's cursor: past the last item it stays there with nothing more due.
template <class Items, class TimeOf>
void advance(const Items& items, int& cursor, float& next, TimeOf timeOf)
{
    ++cursor;
    if (cursor < static_cast<int>(items.size())) {
        next = timeOf(items[static_cast<std::size_t>(cursor)]);
    } else {
        cursor = items.empty() ? 0 : static_cast<int>(items.size()) - 1;
        next = Ov_Logger::kNothingMore;
    }
}

float timeOfPtr(const auto& p) { return p->time; }
float timeOfMark(const LogFrameMark& m) { return m.time; }

// Writes one companion file: its closing time, its count, then each item through write.
// One that cannot be created is skipped, so the others still go out (the frame file's
// open told of a folder that takes no file). False when a file made is not whole (a write
// or the close failed).
template <class Items, class Write>
bool writeCompanion(const char* path, float closingTime, const Items& items, Write write)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return true;
    putF32(f, closingTime);
    putI32(f, static_cast<std::int32_t>(items.size()));
    for (const auto& item : items)
        write(f, item);
    const bool written = !std::ferror(f);
    return std::fclose(f) == 0 && written;
}

// Steps a record stream forward over what falls due up to t, handing each record to
// apply; false (the cursor left on the record) when apply refuses one.
template <class Items, class Apply>
bool walkForward(const Items& items, int& cursor, float& next, float t, Apply apply)
{
    const int n = static_cast<int>(items.size());
    int i = cursor;
    for (; i < n; ++i) {
        auto* r = items[static_cast<std::size_t>(i)].get();
        next = r->time;
        if (r->time > t)
            break;
        if (!apply(r)) {
            cursor = i;
            return false;
        }
    }
    cursor = i < n ? i : n - 1;
    return true;
}

// Steps a record stream back over what lies at or after t, newest first, handing each
// record to undo; false (the cursor left on the record) when undo refuses one.
template <class Items, class Undo>
bool walkBack(const Items& items, int& cursor, float& next, float t, Undo undo)
{
    const int n = static_cast<int>(items.size());
    int i = cursor < n ? cursor : n - 1;
    for (; i >= 0; --i) {
        auto* r = items[static_cast<std::size_t>(i)].get();
        next = r->time;
        if (!(t <= r->time))
            break;
        if (!undo(r)) {
            cursor = i;
            return false;
        }
    }
    cursor = i < 0 ? 0 : i;
    next = items[static_cast<std::size_t>(cursor)]->time;
    return true;
}

}  // namespace

Ov_Logger::Ov_Logger(LogCatalog& catalog) : catalog_(catalog)
{
    events.reserve(20);
    users.reserve(20);
    frames.reserve(20);
    entities.reserve(20);
}

Ov_Logger::~Ov_Logger()
{
    if (frameFile_)
        std::fclose(frameFile_);
    frameFile_ = nullptr;
}

void Ov_Logger::attach(RtcBlock rtc, RtGraphics* graphics, RtEvents* sim)
{
    rtc_ = rtc;
    graphics_ = graphics;
    sim_ = sim;
    getMode();
}

int Ov_Logger::getMode()
{
    mode = rtc_ ? rtc_.recorderMode() : 0;
    if (modeCopy)
        *modeCopy = mode;
    return mode;
}

void Ov_Logger::setMode(int m)
{
    if (rtc_)
        rtc_.setRecorderMode(m);
    mode = m;
    if (modeCopy)
        *modeCopy = mode;
}

std::int64_t Ov_Logger::now() const { return clock ? clock() : static_cast<std::int64_t>(std::time(nullptr)); }

void Ov_Logger::say(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
    if (std::FILE* log = simOutLog()) {
        std::fputs(text, log);
        std::fflush(log);
    }
}

void Ov_Logger::cannotRecord(const char* text)
{
    // The GUI believes the run is recorded: it hears otherwise, and so do the console and
    // the log.
    char line[600];
    std::snprintf(line, sizeof line, "Cannot record: %s\n", text);
    say(line);
    if (sim_)
        sim_->postMessage("RTC", "Logger", line, 0);
}

void Ov_Logger::loggerError(const char* text)
{
    // No message boxes here: the log and the GUI's message ring carry it.
    if (std::FILE* log = simOutLog()) {
        std::fprintf(log, "Logger Error: %s\n", text);
        std::fflush(log);
    }
    if (sim_)
        sim_->postMessage("RTC", "Logger Error", text, 0);
}

void Ov_Logger::setScenario(Ov_Scenario* scenario, const char* definitionName)
{
    scenario_ = scenario;
    copyText(scenarioName_, sizeof scenarioName_, definitionName);
}

const char* Ov_Logger::currentScenarioName() const
{
    if (scenario_ && scenario_->definition)
        return scenario_->definition->getName();
    return scenarioName_;
}

void Ov_Logger::resetCursors()
{
    lastFrameTime = -1.0f;
    frameCursor = entityCursor = eventCursor = userCursor = 0;
    nextFrameTime = nextEntityTime = nextEventTime = nextUserTime = kNothingMore;
}

void Ov_Logger::clearRecords()
{
    events.clear();
    users.clear();
    frames.clear();
    entities.clear();
}

void Ov_Logger::reset()
{
    if (getMode() == kRecord)
        clearRecords();
}

void Ov_Logger::startOpen(int mode)
{
    version = kVersion;
    recordGraphicsFlag = static_cast<std::uint32_t>(catalog_.options[0]);
    recordEventsFlag = static_cast<std::uint32_t>(catalog_.options[1]);
    recordUserFlag = static_cast<std::uint32_t>(catalog_.options[2]);
    if (frameFile_) {
        std::fclose(frameFile_);
        frameFile_ = nullptr;
    }
    lastError_[0] = '\0';
    if (mode == 0)
        return;
    resetCursors();
    openedMode_ = mode;
}

int Ov_Logger::open()
{
    const int m = getMode();
    startOpen(m);
    if (m == 0)
        return 0;
    if (m == kReplay) {
        recordId = static_cast<std::uint32_t>(rtc_ ? rtc_.replayRecord() : 0);
        if (recordId == 0)
            return refuse("no recording selected");
        RecordingFiles files;
        files.frames = std::fopen(catalog_.recordingPath(recordId, "log").c_str(), "rb");
        files.entities = std::fopen(catalog_.recordingPath(recordId, "ent").c_str(), "rb");
        files.events = std::fopen(catalog_.recordingPath(recordId, "evt").c_str(), "rb");
        files.marks = std::fopen(catalog_.recordingPath(recordId, "rec").c_str(), "rb");
        files.users = std::fopen(catalog_.recordingPath(recordId, "usr").c_str(), "rb");
        return readReplay(files);
    }
    return openRecord();
}

int Ov_Logger::openReplay(const RecordingFiles& files)
{
    startOpen(kReplay);
    return readReplay(files);
}

bool Ov_Logger::recordingExists(std::uint32_t id) const
{
    for (const char* extension : {"log", "ent", "evt", "rec", "usr"})
        if (osIsRegularFile(catalog_.recordingPath(id, extension).c_str()))
            return true;
    return false;
}

int Ov_Logger::openRecord()
{
    osMakeDirs(catalog_.logFolder());
    // The id is the Unix time of the start; a recording started within the same second
    // as an earlier one takes the next id that has no files, or it would overwrite them.
    const auto first = static_cast<std::uint32_t>(now());
    recordId = first;
    while (recordingExists(recordId)) {
        if (recordId - first + 1 >= kRecordIdTries) {
            // Nothing is written at close either: every id tried holds a recording.
            char text[96];
            std::snprintf(text, sizeof text, "recordings %u to %u exist already", first, recordId);
            cannotRecord(text);
            recordId = 0;
            openedMode_ = 0;
            return 0;
        }
        ++recordId;
    }
    const std::string path = catalog_.recordingPath(recordId, "log");
    frameFile_ = std::fopen(path.c_str(), "wb");
    if (!frameFile_) {
        cannotRecord((path + ": " + std::strerror(errno)).c_str());
        return 0;
    }
    const char* name = currentScenarioName();
    const std::size_t length = ::strnlen(name, LogFrameHeader::kMaxNameLength);
    putI32(frameFile_, static_cast<std::int32_t>(length));
    std::fwrite(name, 1, length, frameFile_);
    unsigned char header[LogFrameHeader::kSize];
    LogFrameHeader{version, recordGraphicsFlag, recordEventsFlag, recordUserFlag}.encode(header);
    std::fwrite(header, 1, sizeof header, frameFile_);
    return 1;
}

int Ov_Logger::recordFrame(float t)
{
    if (!frameFile_)
        return 0;
    const float period = static_cast<float>(catalog_.framePeriod) / static_cast<float>(runContext().baseFrequency);
    if (!(t - lastFrameTime > period))
        return 1;
    lastFrameTime = t;
    putF32(frameFile_, t);
    frames.push_back(LogFrameMark{t, ftello(frameFile_)});
    if (scenario_) {
        scenario_->entities.writeStates(frameFile_);
        scenario_->raiseEvent("LogRecord", 0, nullptr, 7);
    } else {
        putI32(frameFile_, -999);
    }
    return 1;
}

void Ov_Logger::close()
{
    if (frameFile_) {
        // Only a recording's frame file is written; a replay's is only read.
        const bool written = std::fflush(frameFile_) == 0 && !std::ferror(frameFile_);
        if ((std::fclose(frameFile_) != 0 || !written) && openedMode_ == kRecord) {
            cannotRecord((catalog_.recordingPath(recordId, "log") + " is cut short").c_str());
        }
        frameFile_ = nullptr;
    }
    // What was opened for recording is finished whatever the mode word says now: the GUI
    // may switch it while the run goes on, and the frame file is useless without the rest.
    if (openedMode_ == kRecord)
        writeCompanions(static_cast<float>(runContext().simTime));
    openedMode_ = 0;
}

void Ov_Logger::writeCompanions(float closingTime)
{
    std::string path;
    const auto check = [this, &path](bool whole) {
        if (!whole)
            cannotRecord((path + " is not written whole").c_str());
    };
    path = catalog_.recordingPath(recordId, "ent");
    check(writeCompanion(path.c_str(), closingTime, entities, [](std::FILE* f, const auto& r) {
        unsigned char b[LogEntityRecord::kSize];
        r->encode(b);
        std::fwrite(b, 1, sizeof b, f);
    }));
    path = catalog_.recordingPath(recordId, "evt");
    check(writeCompanion(path.c_str(), closingTime, events, [](std::FILE* f, const auto& r) {
        unsigned char b[LogEventRecord::kSize];
        r->encode(b);
        std::fwrite(b, 1, sizeof b, f);
        std::fwrite(r->payload.get(), 1, static_cast<std::size_t>(r->payloadSize), f);
    }));
    path = catalog_.recordingPath(recordId, "usr");
    check(writeCompanion(path.c_str(), closingTime, users, [](std::FILE* f, const auto& r) {
        unsigned char b[LogUserRecord::kSize];
        r->encode(b);
        std::fwrite(b, 1, sizeof b, f);
        if (r->size > 0)
            std::fwrite(r->data.get(), 1, static_cast<std::size_t>(r->size), f);
    }));
    path = catalog_.recordingPath(recordId, "rec");
    check(writeCompanion(path.c_str(), closingTime, frames, [](std::FILE* f, const LogFrameMark& m) {
        unsigned char b[LogFrameMark::kSize];
        m.encode(b);
        std::fwrite(b, 1, sizeof b, f);
    }));
}

// ---- recording ----

LogEntityRecord* Ov_Logger::addEntityRecord(int kind, std::uint32_t id)
{
    auto r = std::make_unique<LogEntityRecord>();
    r->time = static_cast<float>(runContext().simTime);
    r->id = id;
    r->kind = kind;
    Ov_Event empty;
    empty.encode(r->event);
    clearEventSlots(r->event);
    entities.push_back(std::move(r));
    return entities.back().get();
}

void Ov_Logger::recordNewEntity(Ov_Entity* base, std::uint32_t id, const WCoord& at, const char* name)
{
    if (mode != kRecord)
        return;
    LogEntityRecord* r = addEntityRecord(LogEntityRecord::kCreated, id);
    const EntRep* def = base ? base->definition : nullptr;
    copyText(r->className, sizeof r->className, def && def->className && def->className[0] ? def->className : "Entity");
    copyText(r->baseName, sizeof r->baseName, base ? base->name() : "");
    copyText(r->name, sizeof r->name, name);
    r->position = at;
}

void Ov_Logger::recordNewEntity(const char* catalogueName, const char* className, std::uint32_t id, const WCoord& at,
                                const char* name)
{
    if (mode != kRecord)
        return;
    LogEntityRecord* r = addEntityRecord(LogEntityRecord::kCreated, id);
    copyText(r->className, sizeof r->className, className && *className ? className : "Entity");
    copyText(r->catalogueName, sizeof r->catalogueName, catalogueName);
    copyText(r->name, sizeof r->name, name);
    r->position = at;
}

void Ov_Logger::recordActivation(Root* definition, Ov_Event* event, std::uint32_t id)
{
    if (mode != kRecord)
        return;
    LogEntityRecord* r = addEntityRecord(LogEntityRecord::kActivated, id);
    copyText(r->name, sizeof r->name, definition ? definition->getName() : "");
    if (event) {
        event->encode(r->event);
        clearEventSlots(r->event);
    }
}

void Ov_Logger::recordRemoval(Ov_Entity* entity)
{
    if (mode != kRecord || !entity)
        return;
    LogEntityRecord* r = addEntityRecord(LogEntityRecord::kRemoved, static_cast<std::uint32_t>(entity->id));
    copyText(r->name, sizeof r->name, entity->name());
}

void Ov_Logger::recordRename(std::uint32_t id, const char* oldName, const char* newName)
{
    if (mode != kRecord)
        return;
    LogEntityRecord* r = addEntityRecord(LogEntityRecord::kRenamed, id);
    copyText(r->catalogueName, sizeof r->catalogueName, oldName);
    copyText(r->name, sizeof r->name, newName);
}

void Ov_Logger::recordScenarioEvent(Ov_Event* event)
{
    if (mode != kRecord || !recordEventsFlag || !event)
        return;
    auto r = std::make_unique<LogEventRecord>();
    r->time = static_cast<float>(runContext().simTime);
    r->kind = LogEventRecord::kScenarioEvent;
    r->graphicsId = -1;
    r->drawingKind = 0;
    r->payloadSize = LogEventRecord::kEventPayload;
    r->payload = std::make_unique<unsigned char[]>(LogEventRecord::kEventPayload);
    event->encode(r->payload.get());
    clearEventSlots(r->payload.get());
    events.push_back(std::move(r));
}

void Ov_Logger::recordGraphics(const unsigned char* record)
{
    if (mode != kRecord || !recordGraphicsFlag || !record)
        return;
    auto r = std::make_unique<LogEventRecord>();
    r->time = static_cast<float>(runContext().simTime);
    r->kind = LogEventRecord::kDrawing;
    const std::span<const unsigned char> fields(record, RtGraphics::kRecordSize);
    r->graphicsId = le::get<std::int16_t>(fields, RtGraphics::kId);
    r->drawingKind = le::get<std::int16_t>(fields, RtGraphics::kKind);
    r->payloadSize = LogEventRecord::kDrawingPayload;
    r->payload = std::make_unique<unsigned char[]>(LogEventRecord::kDrawingPayload);
    std::memcpy(r->payload.get(), record, LogEventRecord::kDrawingPayload);
    events.push_back(std::move(r));
}

void Ov_Logger::recordUser(std::int32_t userKind, std::int32_t size, const void* data)
{
    if (mode != kRecord || !recordUserFlag || size < 0 || (size > 0 && !data))
        return;
    auto r = std::make_unique<LogUserRecord>();
    r->time = static_cast<float>(runContext().simTime);
    r->userKind = userKind;
    r->size = size;
    if (size > 0) {
        r->data = std::make_unique<unsigned char[]>(static_cast<std::size_t>(size));
        std::memcpy(r->data.get(), data, static_cast<std::size_t>(size));
    }
    users.push_back(std::move(r));
}

// ---- replaying: open ----

int Ov_Logger::refuse(const char* why)
{
    copyText(lastError_, sizeof lastError_, why);
    if (frameFile_) {
        std::fclose(frameFile_);
        frameFile_ = nullptr;
    }
    if (std::FILE* log = simOutLog()) {
        std::fprintf(log, "Cannot replay record %u: %s\n", recordId, why);
        std::fflush(log);
    }
    return 0;
}

int Ov_Logger::rewindCursors()
{
    resetCursors();
    if (getMode() != kReplay)
        return 1;
    recordId = static_cast<std::uint32_t>(rtc_ ? rtc_.replayRecord() : 0);
    return recordId != 0;
}

int Ov_Logger::readReplay(const RecordingFiles& files)
{
    // The companions are read and let go here, whatever stops the reading.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> entityFile(files.entities, closeStream);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> eventFile(files.events, closeStream);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> markFile(files.marks, closeStream);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> userFile(files.users, closeStream);
    frameFile_ = files.frames;
    if (!frameFile_)
        return refuse("no frame file");
    const std::int64_t frameSize = fileSize(frameFile_);
    RunFileReader in(frameFile_, frameSize < 0 ? 0 : frameSize);
    std::int32_t length = 0;
    if (!in.i32(&length))
        return refuse("frame file too short");
    if (length < 0 || length > LogFrameHeader::kMaxNameLength)
        return refuse("bad scenario name length");
    char name[LogFrameHeader::kMaxNameLength + 1] = {};
    if (!in.bytes(name, static_cast<std::size_t>(length)))
        return refuse("frame file too short");
    char wanted[RtcBlock::kNameSize] = {};
    if (rtc_)
        rtc_.scenarioName(wanted);
    if (std::strlen(wanted) != static_cast<std::size_t>(length) || std::memcmp(name, wanted, length) != 0) {
        char text[256];
        std::snprintf(text, sizeof text, "Log file is for scenario <%s>\nCurrent is <%s>\nCannot continue", name,
                      *currentScenarioName() ? currentScenarioName() : wanted);
        loggerError(text);
        return refuse("recording of another scenario");
    }
    unsigned char header[LogFrameHeader::kSize];
    if (!in.bytes(header, sizeof header))
        return refuse("frame file too short");
    LogFrameHeader h;
    h.decode(header);
    version = h.version;
    recordGraphicsFlag = h.graphics;
    recordEventsFlag = h.events;
    recordUserFlag = h.userData;
    float first = kNothingMore;
    if (!in.f32(&first))
        first = kNothingMore;
    nextFrameTime = first;

    if (!loadEntities(entityFile.release()))
        return 0;
    if (!loadEvents(eventFile.release()))
        return 0;
    if (!loadFrames(markFile.release(), frameSize))
        return 0;
    if (!loadUsers(userFile.release()))
        return 0;
    return 1;
}

namespace {

// Opens a companion and reads its end time and count, refusing a count the file
// cannot hold at the least size of an item.
struct Companion {
    std::FILE* file = nullptr;
    std::int64_t size = 0;
    float end = 0;
    std::int32_t count = 0;
    std::unique_ptr<RunFileReader> in;
    ~Companion()
    {
        if (file)
            std::fclose(file);
    }
};

const char* openCompanion(std::FILE* file, Companion& c, std::int64_t itemSize)
{
    c.file = file;
    if (!c.file)
        return "missing companion file";
    c.size = fileSize(c.file);
    if (c.size < 0)
        return "unreadable companion file";
    c.in = std::make_unique<RunFileReader>(c.file, c.size);
    if (!c.in->f32(&c.end) || !c.in->i32(&c.count))
        return "companion file too short";
    if (c.count < 0 || c.count > c.in->left() / itemSize)
        return "record count beyond the file";
    return nullptr;
}

// Opens a companion file and empties items for the records it holds; end takes its closing time.
template <class Items>
const char* startLoad(std::FILE* file, Companion& c, std::int64_t itemSize, Items& items, float& end)
{
    if (const char* why = openCompanion(file, c, itemSize))
        return why;
    items.clear();
    items.reserve(static_cast<std::size_t>(c.count));
    end = c.end;
    return nullptr;
}

// Pairs each follow-up record with the nearest earlier record that opens it.
template <class Items, class Follows, class Opens>
void pairWithEarlier(Items& items, Follows follows, Opens opens)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* r = items[i].get();
        if (!follows(r))
            continue;
        for (std::size_t j = i; j-- > 0;) {
            auto* p = items[j].get();
            if (opens(p, r)) {
                r->pair = p;
                p->pair = r;
                break;
            }
        }
    }
}

}  // namespace

int Ov_Logger::loadEntities(std::FILE* file)
{
    Companion c;
    if (const char* why = startLoad(file, c, LogEntityRecord::kSize, entities, endTime))
        return refuse(why);
    unsigned char b[LogEntityRecord::kSize];
    for (std::int32_t i = 0; i < c.count; ++i) {
        if (!c.in->bytes(b, sizeof b))
            return refuse("entity file truncated");
        auto r = std::make_unique<LogEntityRecord>();
        r->decode(b);
        entities.push_back(std::move(r));
    }
    nextEntityTime = entities.empty() ? kNothingMore : entities.front()->time;
    entityCursor = 0;
    // A removal pairs with the nearest earlier creation or activation of its entity.
    pairWithEarlier(
        entities, [](LogEntityRecord* r) { return r->kind == LogEntityRecord::kRemoved; },
        [](LogEntityRecord* p, LogEntityRecord* r) {
            return p->id == r->id && (p->kind == LogEntityRecord::kCreated || p->kind == LogEntityRecord::kActivated);
        });
    return 1;
}

int Ov_Logger::loadEvents(std::FILE* file)
{
    Companion c;
    if (const char* why = startLoad(file, c, LogEventRecord::kSize + LogEventRecord::kEventPayload, events, endTime))
        return refuse(why);
    unsigned char b[LogEventRecord::kSize];
    for (std::int32_t i = 0; i < c.count; ++i) {
        if (!c.in->bytes(b, sizeof b))
            return refuse("event file truncated");
        auto r = std::make_unique<LogEventRecord>();
        if (!r->decode(b))
            return refuse("bad event payload size");
        r->payload = std::make_unique<unsigned char[]>(static_cast<std::size_t>(r->payloadSize));
        if (!c.in->bytes(r->payload.get(), static_cast<std::size_t>(r->payloadSize)))
            return refuse("event file truncated");
        if (r->kind == LogEventRecord::kScenarioEvent)
            clearEventSlots(r->payload.get());
        events.push_back(std::move(r));
    }
    nextEventTime = events.empty() ? kNothingMore : events.front()->time;
    eventCursor = 0;
    // A drawing's follow-ups pair with its nearest earlier first record of the same id.
    pairWithEarlier(
        events,
        [](LogEventRecord* r) {
            return r->kind == LogEventRecord::kDrawing && (r->drawingKind == 2 || r->drawingKind == 3);
        },
        [](LogEventRecord* p, LogEventRecord* r) {
            return p->kind == LogEventRecord::kDrawing && p->drawingKind == 1 && p->graphicsId == r->graphicsId;
        });
    return 1;
}

int Ov_Logger::loadFrames(std::FILE* file, std::int64_t frameFileSize)
{
    Companion c;
    if (const char* why = startLoad(file, c, LogFrameMark::kSize, frames, endTime))
        return refuse(why);
    unsigned char b[LogFrameMark::kSize];
    for (std::int32_t i = 0; i < c.count; ++i) {
        if (!c.in->bytes(b, sizeof b))
            return refuse("frame index truncated");
        LogFrameMark m;
        m.decode(b);
        if (m.offset < 0 || m.offset > frameFileSize)
            return refuse("frame offset beyond the frame file");
        frames.push_back(m);
    }
    nextFrameTime = frames.empty() ? kNothingMore : frames.front().time;
    frameCursor = 0;
    return 1;
}

int Ov_Logger::loadUsers(std::FILE* file)
{
    Companion c;
    if (const char* why = startLoad(file, c, LogUserRecord::kSize, users, endTime))
        return refuse(why);
    unsigned char b[LogUserRecord::kSize];
    for (std::int32_t i = 0; i < c.count; ++i) {
        if (!c.in->bytes(b, sizeof b))
            return refuse("user file truncated");
        auto r = std::make_unique<LogUserRecord>();
        r->decode(b);
        if (r->size < 0 || r->size > c.in->left())
            return refuse("user data beyond the file");
        if (r->size > 0) {
            r->data = std::make_unique<unsigned char[]>(static_cast<std::size_t>(r->size));
            if (!c.in->bytes(r->data.get(), static_cast<std::size_t>(r->size)))
                return refuse("user file truncated");
        }
        users.push_back(std::move(r));
    }
    nextUserTime = users.empty() ? kNothingMore : users.front()->time;
    userCursor = 0;
    return 1;
}

// ---- replaying: applying ----

void Ov_Logger::updateEvent(Ov_Entity* entity, Ov_Event* event)
{
    if (mode != kReplay || !entity || !event)
        return;
    for (auto& r : entities)
        if (r->kind == LogEntityRecord::kActivated && r->id == static_cast<std::uint32_t>(entity->id)) {
            event->encode(r->event);
            clearEventSlots(r->event);
            return;
        }
}

int Ov_Logger::applyEntityRecord(LogEntityRecord* r, int kind)
{
    if (!r)
        return 0;
    if (!scenario_)
        return 0;
    Ov_EntityList& list = scenario_->entities;
    Ov_Entity* e = list.findById(static_cast<int>(r->id));
    switch (kind) {
    case LogEntityRecord::kCreated: {
        if (e)
            return 1;
        Ov_Entity* made = nullptr;
        if (r->baseName[0]) {
            Ov_Entity* base = list.findByName(r->baseName);
            if (!base)
                return 0;
            made = scenario_->newEntity(r->className, base, &r->position, r->name);
        } else if (r->catalogueName[0]) {
            made = scenario_->newEntity(r->className, r->catalogueName, &r->position, r->name);
        } else {
            return 1;
        }
        if (!made)
            return 0;
        made->id = static_cast<int>(r->id);
        if (made->definition)
            made->definition->id = static_cast<int>(r->id);
        if (!list.entities.contains(made))
            list.add(made);
        return 1;
    }
    case LogEntityRecord::kActivated: {
        if (e || !r->name[0])
            return 1;
        EntRep* def = scenario_->definition ? scenario_->definition->findEntity(r->name) : nullptr;
        if (!def)
            return 0;
        Ov_Entity* made = list.createFromDefinition(def, scenario_);
        if (!made)
            return 0;
        Ov_Event* ev = new Ov_Event();
        ev->decode(r->event);
        made->activate(ev, scenario_);
        ev->release();
        made->bind();
        made->id = static_cast<int>(r->id);
        if (std::strcmp(made->name(), r->name) != 0 && made->definition) {
            made->definition->setName(r->name);
            list.namesChanged();
        }
        made->announce(nullptr, "", "_RestoreEnt");
        return 1;
    }
    case LogEntityRecord::kRemoved:
        if (!e)
            return 1;
        if (r->pair) {
            e->remove();
        } else {
            char text[160];
            std::snprintf(text, sizeof text, "Do not remove %s because cannot recreate it\n", e->name());
            say(text);
        }
        return 1;
    case LogEntityRecord::kRenamed:
        if (!e)
            return 1;
        e->rename(std::strcmp(r->baseName, "old") == 0 ? r->catalogueName : r->name);
        r->baseName[0] = '\0';
        return 1;
    default: return 1;
    }
}

int Ov_Logger::replayGraphics(LogEventRecord* r, std::int16_t recordKind)
{
    if (!r || !r->payload || r->payloadSize != LogEventRecord::kDrawingPayload)
        return 0;
    // The ring writes into what it is given: push a copy, the stored record stays as recorded.
    RtGraphics::Record copy;
    std::memcpy(copy, r->payload.get(), sizeof copy);
    le::put<std::int16_t>(copy, RtGraphics::kKind, recordKind);
    if (graphics_)
        graphics_->push(copy, false);
    return 1;
}

int Ov_Logger::callUser(LogUserRecord* r, std::int32_t direction)
{
    if (!r || !userCallback)
        return 0;
    return userCallback(r->time, r->userKind, r->data.get(), direction);
}

bool Ov_Logger::loadFrame(const LogFrameMark& mark)
{
    if (!frameFile_ || !scenario_)
        return false;
    if (fseeko(frameFile_, mark.offset, SEEK_SET) != 0)
        return false;
    scenario_->entities.loadStates(frameFile_);
    return true;
}

int Ov_Logger::play(float t)
{
    if (t > endTime)
        return 1;
    for (bool moved = true; moved;) {
        moved = false;
        if (t >= nextEntityTime && entityCursor < static_cast<int>(entities.size())) {
            applyEntityRecord(entities[static_cast<std::size_t>(entityCursor)].get(),
                              entities[static_cast<std::size_t>(entityCursor)]->kind);
            advance(entities, entityCursor, nextEntityTime, [](const auto& p) { return timeOfPtr(p); });
            moved = true;
        }
        if (t >= nextEventTime && eventCursor < static_cast<int>(events.size())) {
            LogEventRecord* r = events[static_cast<std::size_t>(eventCursor)].get();
            if (r->kind == LogEventRecord::kDrawing)
                replayGraphics(r, static_cast<std::int16_t>(r->drawingKind));
            advance(events, eventCursor, nextEventTime, [](const auto& p) { return timeOfPtr(p); });
            moved = true;
        }
        if (t >= nextUserTime && userCursor < static_cast<int>(users.size())) {
            callUser(users[static_cast<std::size_t>(userCursor)].get(), 0);
            advance(users, userCursor, nextUserTime, [](const auto& p) { return timeOfPtr(p); });
            moved = true;
        }
        if (t >= nextFrameTime && frameCursor < static_cast<int>(frames.size())) {
            loadFrame(frames[static_cast<std::size_t>(frameCursor)]);
            advance(frames, frameCursor, nextFrameTime, timeOfMark);
            moved = true;
        }
    }
    return 1;
}

int Ov_Logger::stepForward(float t, float* reached)
{
    const float current = static_cast<float>(runContext().simTime);
    if (!entities.empty() && !walkForward(entities, entityCursor, nextEntityTime, t, [&](LogEntityRecord* r) {
            if (!(r->time > current))
                return true;
            if (r->kind == LogEntityRecord::kRenamed)
                copyText(r->baseName, sizeof r->baseName, "new");
            return applyEntityRecord(r, r->kind) != 0;
        }))
        return 0;
    if (!events.empty())
        walkForward(events, eventCursor, nextEventTime, t, [&](LogEventRecord* r) {
            if (r->time > current && r->kind == LogEventRecord::kDrawing)
                replayGraphics(r, static_cast<std::int16_t>(r->drawingKind));
            return true;
        });
    if (!users.empty())
        walkForward(users, userCursor, nextUserTime, t, [&](LogUserRecord* r) {
            if (r->time > current)
                callUser(r, 0);
            return true;
        });
    if (frames.empty()) {
        // Nothing to show: the time goes where it was asked to.
        *reached = t;
        return 1;
    }
    int i = frameCursor;
    for (; i < static_cast<int>(frames.size()); ++i) {
        nextFrameTime = frames[static_cast<std::size_t>(i)].time;
        if (frames[static_cast<std::size_t>(i)].time >= t) {
            loadFrame(frames[static_cast<std::size_t>(i)]);
            break;
        }
    }
    frameCursor = i < static_cast<int>(frames.size()) ? i : static_cast<int>(frames.size()) - 1;
    nextFrameTime = frames[static_cast<std::size_t>(frameCursor)].time;
    *reached = nextFrameTime;
    return 1;
}

int Ov_Logger::stepBack(float t, float* reached)
{
    const float current = static_cast<float>(runContext().simTime);
    if (!entities.empty() && !walkBack(entities, entityCursor, nextEntityTime, t, [&](LogEntityRecord* r) {
            if (!(r->time < current))
                return true;
            if (r->kind == LogEntityRecord::kCreated) {
                if (Ov_Entity* e = scenario_ ? scenario_->entities.findById(static_cast<int>(r->id)) : nullptr) {
                    if (r->pair) {
                        e->remove();
                    } else {
                        char text[160];
                        std::snprintf(text, sizeof text, "Do not remove %s because cannot recreate it\n", e->name());
                        say(text);
                    }
                }
            } else if (r->kind == LogEntityRecord::kRemoved) {
                if (r->pair && t > r->pair->time && !applyEntityRecord(r->pair, r->pair->kind))
                    return false;
            } else if (r->kind == LogEntityRecord::kRenamed) {
                copyText(r->baseName, sizeof r->baseName, "old");
                applyEntityRecord(r, r->kind);
            }
            return true;
        }))
        return 0;
    if (!events.empty())
        walkBack(events, eventCursor, nextEventTime, t, [&](LogEventRecord* r) {
            if (!(r->time < current) || r->kind != LogEventRecord::kDrawing)
                return true;
            // Undo a drawing by sending its opposite: a first record is taken back, a
            // follow-up brings back the record it replaced.
            if (r->drawingKind == 1) {
                replayGraphics(r, 2);
            } else if (r->drawingKind == 2) {
                replayGraphics(r->pair, 1);
            } else if (r->drawingKind == 3) {
                replayGraphics(r->pair, 1);
                replayGraphics(r, 3);
            }
            return true;
        });
    if (!users.empty())
        walkBack(users, userCursor, nextUserTime, t, [&](LogUserRecord* r) {
            callUser(r, 1);
            return true;
        });
    if (frames.empty()) {
        *reached = t;
        return 1;
    }
    int i = frameCursor < static_cast<int>(frames.size()) ? frameCursor : static_cast<int>(frames.size()) - 1;
    for (; i >= 0; --i) {
        if (frames[static_cast<std::size_t>(i)].time <= t) {
            loadFrame(frames[static_cast<std::size_t>(i)]);
            break;
        }
    }
    frameCursor = i < 0 ? 0 : i;
    nextFrameTime = frames[static_cast<std::size_t>(frameCursor)].time;
    *reached = nextFrameTime;
    return 1;
}
