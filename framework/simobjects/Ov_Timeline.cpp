/*
 * Keeps the entries of a run in memory and mirrors some of them to a log file and a recorder.
 * logEvent, logFact, add and addAt share one path: check that the time line is active, drop a
 * repeat of the newest entry, then append. Only add goes on to write a file line and a user
 * record. One time line at a time can own a file, tracked by gFileOwner from open to the
 * destructor.
 */
#include "simobjects/Ov_Timeline.h"

#include <cstdlib>
#include <cstring>
#include <span>

#include "dbmodel/Root.h"
#include "foundation/LeField.h"
#include "foundation/StringSearch.h"
#include "os/FileSystem.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"

namespace {

// The one time line of the process that has timeline.log open; a second one works
// in memory so the first one's file is not emptied under it.
const Ov_Timeline* gFileOwner = nullptr;

}  // namespace

void TimelineRecord::encode(uint8_t out[kSize], const char* text, int kind, int force, const Ov_Base* object)
{
    const std::span<uint8_t> rec(out, kSize);
    std::memset(out, 0, kSize);
    // Copies at most 79 characters; the zero fill above supplies the final NUL when a longer text
    // is cut.
    if (text)
        std::strncpy(reinterpret_cast<char*>(out + kText), text, kTextSize - 1);
    le::put<int16_t>(rec, kKind, kind);
    le::put<int16_t>(rec, kForce, force);
    le::put<int16_t>(rec, kObjectType, object ? object->type : -1);
    le::put<int16_t>(rec, kObjectId, object ? object->id : -1);
}

Ov_Timeline::Ov_Timeline()
{
    const char* root = std::getenv("ORVIST_DIR");
    if (!root || !*root)
        return;  // no root to put the file under: the list works in memory
    // Trailing separators are stripped so that the join gives one slash: "/opt/run//" becomes
    // "/opt/run/Data/Log/timeline.log".
    std::string path = root;
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    path += "/Data/Log/timeline.log";
    open(path.c_str());
}

Ov_Timeline::Ov_Timeline(const char* path)
{
    if (path && *path)
        open(path);
}

void Ov_Timeline::open(const char* path)
{
    if (gFileOwner)
        return;
    // Ownership is claimed only when the file did open, so after a failure a later time line can
    // still try.
    file = osOpenTruncated(path);
    if (file)
        gFileOwner = this;
}

Ov_Timeline::~Ov_Timeline()
{
    clear();
    if (file) {
        std::fflush(file);
        std::fclose(file);
        file = nullptr;
    }
    // A time line in memory only must leave the claim of the real owner alone.
    if (gFileOwner == this)
        gFileOwner = nullptr;
}

void Ov_Timeline::clear()
{
    entries.clear(1);
    counter = 0;
    latest = 1.0f;
}

int Ov_Timeline::forceOf(const Ov_Base* object)
{
    Ov_Entity* owner = object ? object->entity : nullptr;
    PtfStatus* status = owner ? owner->getStatus() : nullptr;
    return status ? status->getForce() : -1;
}

// Looks at the newest entry alone: with A, B, A the second A is no repeat. A null text compares as
// an empty one, the way append stores it.
bool Ov_Timeline::repeatsNewest(int kind, const char* text) const
{
    if (entries.count == 0)
        return false;
    const TimelineEntry* newest = entries.items[entries.count - 1];
    return newest->kind == kind && strEqual(newest->text.c_str(), text ? text : "") == 1;
}

// With the newest entry at 12.0, the same kind and text is a repeat at 12.9 but not at 13.0. A
// time earlier than the newest entry's counts as a repeat too.
bool Ov_Timeline::repeatsWithin(int kind, const char* text, double time) const
{
    return repeatsNewest(kind, text) && time < static_cast<double>(entries.items[entries.count - 1]->time) + 1.0;
}

// The list owns the entry once add succeeds; when it fails the entry is deleted here and the
// caller gets null.
TimelineEntry* Ov_Timeline::append(const char* text, int kind, float time, int force, Ov_Base* object)
{
    auto* e = new TimelineEntry;
    e->time = time;
    e->kind = static_cast<int16_t>(kind);
    e->force = static_cast<int16_t>(force);
    e->object = object;
    e->text = text ? text : "";
    if (!entries.add(e)) {
        delete e;
        return nullptr;
    }
    return e;
}

void Ov_Timeline::logEvent(const Ov_Event* event, Ov_Base* object)
{
    if (!active() || !event || !object)
        return;
    // No time limit applies here, and the object is not compared: the same event taken next by
    // another object, or much later, gets no second entry.
    if (repeatsNewest(kTimelineEvent, event->name))
        return;
    const double now = runContext().simTime;
    if (append(event->name, kTimelineEvent, static_cast<float>(now), forceOf(object), object))
        latestTime();
}

void Ov_Timeline::logFact(const Ov_Fact* fact, Ov_Base* object)
{
    if (!active() || !fact || !object)
        return;
    if (repeatsNewest(kTimelineFact, fact->name))
        return;
    const double now = runContext().simTime;
    if (append(fact->name, kTimelineFact, static_cast<float>(now), forceOf(object), object))
        latestTime();
}

void Ov_Timeline::add(const char* text, int kind, Ov_Base* object)
{
    if (!active())
        return;
    const double now = runContext().simTime;
    if (repeatsWithin(kind, text, now))
        return;
    const int force = forceOf(object);
    TimelineEntry* e = append(text, kind, static_cast<float>(now), force, object);
    if (!e)
        return;
    latestTime();
    // A line reads time, force, kind, definition name, text, for example "12.3, 1, 34, Truck,
    // Stop".
    if (file) {
        Root* def = object ? object->getDef() : nullptr;
        const char* defName = def && def->getName() ? def->getName() : "Unknown";
        std::fprintf(file, "%.1f, %d, %d, %s, %s\n", static_cast<double>(e->time), force, kind, defName,
                     e->text.c_str());
        // Flushed after each line, so that lines already written are not held in the stream's
        // buffer if the process ends abruptly.
        std::fflush(file);
    }
    if (recorder && recorder->isRecording()) {
        uint8_t record[TimelineRecord::kSize];
        // Encodes the stored text rather than the argument, which may be null.
        TimelineRecord::encode(record, e->text.c_str(), kind, force, object);
        recorder->recordUser(kTimelineUserKind, static_cast<int>(sizeof record), record);
    }
}

// Leaves the latest time as it is, since the given time need not be the simulation time.
void Ov_Timeline::addAt(const char* text, int kind, float time, int16_t value)
{
    if (!active())
        return;
    if (repeatsWithin(kind, text, time))
        return;
    append(text, kind, time, value, nullptr);
}

void Ov_Timeline::remove(const char* text, int all)
{
    if (!text)
        return;
    // Deleted slots become null and are closed up by pack after the loop, so the indexes stay
    // valid while it runs.
    for (int i = entries.count - 1; i >= 0; --i) {
        TimelineEntry* e = entries.items[i];
        if (strEqual(e->text.c_str(), text) != 1)
            continue;
        delete e;
        entries.items[i] = nullptr;
        if (!all)
            break;
    }
    entries.pack();
}

float Ov_Timeline::latestTime()
{
    const double now = runContext().simTime;
    // Only ever raises the value, so a simulation clock set back does not lower it; clear does.
    if (now > static_cast<double>(latest))
        latest = static_cast<float>(now);
    return latest;
}
