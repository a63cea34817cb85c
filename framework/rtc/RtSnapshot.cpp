/*
 * Saves a run to a snapshot and restores it, with the controller's block first and the simulation
 * objects after it. take opens the store, streams everything through write and closes it; restore
 * opens it for reading and lets restoreOpened check, load and, if the stream fails, roll back. The
 * stream carries no directory, so write and readAll must visit the same parts in the same order.
 * Loading only notes the focus ids in the held members; relinkAll turns them into pointers once
 * all the objects are in.
 */
#include "rtc/RtSnapshot.h"

#include "foundation/LeField.h"
#include "foundation/StringCopy.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Graph.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Pattern.h"
#include "simobjects/Ov_Scenario.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

// decode mirrors this field by field, so an offset or width changed here must change there too,
// and blocks already stored would then no longer read back correctly.
void ControllerBlock::encode(unsigned char out[kSize], const ControllerState& s)
{
    const std::span<unsigned char> rec(out, kSize);
    le::put<std::int32_t>(rec, kCycles, s.cyclesThisSecond);
    le::put<std::int32_t>(rec, kTicks, s.tickCount);
    le::put<double>(rec, kTimeStep, s.timeStep);
    le::put<double>(rec, kLastSlack, s.lastSlack);
    // The statistics are copied as raw bytes, without the little-endian conversion the other
    // fields get.
    std::memcpy(out + kStats, s.stats.data(), kStatsSize);
    le::put<std::int32_t>(rec, kSnapshotInt, s.snapshotInt);
    le::put<std::int32_t>(rec, kRateChange, s.rateChangeAllowed);
    le::put<std::int32_t>(rec, kBaseFrequency, s.baseFrequency);
    le::put<double>(rec, kSimTime, s.simTime);
    le::put<double>(rec, kRateDivisor, s.rateDivisor);
    le::put<std::int32_t>(rec, kNeedsReset, s.needsReset);
    le::put<std::int32_t>(rec, kFocusEntity, s.focusEntityId);
    le::put<std::int32_t>(rec, kFocusObject, s.focusObjectId);
    le::put<std::int32_t>(rec, kFocusKind, s.focusKind);
    le::put<double>(rec, kLastElapsed, s.lastElapsed);
    le::put<double>(rec, kThreshold, s.threshold);
    le::put<std::int32_t>(rec, kSleeps, s.sleepsThisSecond);
}

ControllerState ControllerBlock::decode(const unsigned char in[kSize])
{
    const std::span<const unsigned char> rec(in, kSize);
    ControllerState s;
    s.cyclesThisSecond = le::get<std::int32_t>(rec, kCycles);
    s.tickCount = le::get<std::int32_t>(rec, kTicks);
    s.timeStep = le::get<double>(rec, kTimeStep);
    s.lastSlack = le::get<double>(rec, kLastSlack);
    std::memcpy(s.stats.data(), in + kStats, kStatsSize);
    s.snapshotInt = le::get<std::int32_t>(rec, kSnapshotInt);
    s.rateChangeAllowed = le::get<std::int32_t>(rec, kRateChange);
    s.baseFrequency = le::get<std::int32_t>(rec, kBaseFrequency);
    s.simTime = le::get<double>(rec, kSimTime);
    s.rateDivisor = le::get<double>(rec, kRateDivisor);
    s.needsReset = le::get<std::int32_t>(rec, kNeedsReset);
    s.focusEntityId = le::get<std::int32_t>(rec, kFocusEntity);
    s.focusObjectId = le::get<std::int32_t>(rec, kFocusObject);
    s.focusKind = le::get<std::int32_t>(rec, kFocusKind);
    s.lastElapsed = le::get<double>(rec, kLastElapsed);
    s.threshold = le::get<double>(rec, kThreshold);
    s.sleepsThisSecond = le::get<std::int32_t>(rec, kSleeps);
    return s;
}

bool ControllerBlock::sound(const ControllerState& s)
{
    // A NaN would pass through later arithmetic unnoticed, so one non-finite value rejects the
    // whole block.
    for (double v : {s.timeStep, s.lastSlack, s.simTime, s.rateDivisor, s.lastElapsed, s.threshold})
        if (!std::isfinite(v))
            return false;
    // The upper bound is the largest signed 32-bit integer, so an accepted time can be cut to
    // whole seconds in that width.
    return s.simTime >= 0 && s.simTime < 2147483647.0;
}

SnapshotRequest SnapshotRequest::parse(const unsigned char* payload, std::size_t size)
{
    SnapshotRequest r;
    // A payload that ends before the name is not read at all, not even for its id.
    if (!payload || size < kName)
        return r;
    r.id = le::get<std::int32_t>(std::span(payload, size), kId);
    // The name must end inside the payload and inside the 80 bytes of a name.
    const std::size_t room = size - kName < sizeof r.name ? size - kName : sizeof r.name;
    std::size_t n = 0;
    while (n < room && payload[kName + n] != 0)
        ++n;
    // If 16 bytes remain for the name, 15 characters and a zero give n = 15 and pass; 16 nonzero
    // bytes give n = 16 and are refused.
    const bool terminated = n < room;
    // n reaches 80 only when no zero was found; 79 characters are then kept and closed, so the
    // refused name can still be printed in the error message.
    std::memcpy(r.name, payload + kName, n < sizeof r.name ? n : sizeof r.name - 1);
    r.name[n < sizeof r.name ? n : sizeof r.name - 1] = '\0';
    r.ok = terminated && Ov_Snapshot::isPlainName(r.name);
    return r;
}

SnapshotRequest SnapshotRequest::make(const char* name, std::int32_t id)
{
    SnapshotRequest r;
    r.id = id;
    strCopyN(r.name, name, static_cast<int>(sizeof r.name) - 1);
    // Judged on the caller's name, not on the copy, which may have been cut: 79 characters are
    // accepted, 80 are refused.
    r.ok = name && std::strlen(name) < sizeof r.name && Ov_Snapshot::isPlainName(name);
    return r;
}

void RtSnapshot::cannot(Host& host, const char* format, const char* name)
{
    // The format must hold exactly one %s; the longer of the two used here needs 103 bytes with a
    // 79-character name.
    char text[160];
    std::snprintf(text, sizeof text, format, name);
    host.postMessage(text);
}

void RtSnapshot::write(Host& host, SnapshotStream& s)
{
    unsigned char block[ControllerBlock::kSize];
    ControllerBlock::encode(block, host.saveState());
    s.writeBytes(block, sizeof block);
    // An absent part writes nothing and leaves no mark, so a snapshot has to be read back by a
    // host with the same networks, scenario, graphs and patterns present.
    if (NetworkLink* n = host.networks())
        n->save(s);
    if (Ov_Scenario* scn = host.scenario())
        scn->save(s);
    if (Ov_GraphList* g = host.graphs())
        g->saveAll(s);
    if (Ov_PatternList* p = host.patterns())
        p->saveAll(s);
    // The start event is the one part whose presence is recorded: a 1 comes before its data, a 0
    // stands alone.
    if (const Ov_Event* e = host.startEvent()) {
        s.writeU16(1);
        e->save(s);
    } else {
        s.writeU16(0);
    }
}

void RtSnapshot::readAll(Host& host, SnapshotStream& s, const ControllerState& state)
{
    host.loadState(state);
    // Only the ids are kept here, because the entities they refer to are loaded further on in the
    // stream.
    heldEntityId_ = state.focusEntityId;
    heldObjectId_ = state.focusObjectId;
    heldKind_ = state.focusKind;
    if (NetworkLink* n = host.networks())
        n->load(s);
    if (Ov_Scenario* scn = host.scenario())
        scn->load(s);
    if (Ov_GraphList* g = host.graphs())
        g->loadAll(s);
    if (Ov_PatternList* p = host.patterns())
        p->loadAll(s);
    Ov_Event* start = nullptr;
    if (s.readU16() == 1) {
        start = new Ov_Event();
        start->load(s);
    }
    // Called with null as well, so that the start event from before the load does not stay in
    // place.
    host.setStartEvent(start);
}

int RtSnapshot::take(Host& host, const SnapshotRequest& request)
{
    // A refused request stops before the store is opened, so a bad name never reaches it.
    if (!request.ok || !store.open(request.name, Ov_Snapshot::kWriting, request.id)) {
        cannot(host, "Cannot Snapshot on: %s!\n", request.name);
        return 0;
    }
    write(host, store.stream());
    // The snapshot counts as taken only when the close succeeds as well.
    if (!store.close()) {
        cannot(host, "Cannot Snapshot on: %s!\n", request.name);
        return 0;
    }
    return 1;
}

int RtSnapshot::restore(Host& host, const SnapshotRequest& request)
{
    if (!request.ok || !store.open(request.name, Ov_Snapshot::kReading, 0)) {
        cannot(host, "Cannot Restore from: %s!\n", request.name);
        return 0;
    }
    const int restored = restoreOpened(host);
    // Closed on success and failure alike, before the message is posted.
    store.close();
    if (!restored)
        cannot(host, "Cannot Restore from: %s!\n", request.name);
    return restored;
}

int RtSnapshot::restoreOpened(Host& host)
{
    SnapshotStream& s = store.stream();
    unsigned char block[ControllerBlock::kSize];
    s.readBytes(block, sizeof block);
    const ControllerState state = ControllerBlock::decode(block);
    if (s.failed || !ControllerBlock::sound(state))
        return 0;  // no controller's block to go on from: nothing of the run is touched
    // The objects load in place as the stream goes: the run as it stands is kept in the
    // same layout first, so that a stream that stops early (a cut file, a count it cannot
    // hold) is undone whole. Loads only set values and note ids; the links are left as
    // they were, so nothing is relinked then.
    SnapshotStream before;
    // This has to come before readAll, which overwrites the running objects as it goes.
    write(host, before);
    readAll(host, s, state);
    if (s.failed) {
        // write put the controller's block at the front, and readAll expects the stream to stand
        // just past it, so the block is taken off first.
        before.readBytes(block, sizeof block);
        readAll(host, before, ControllerBlock::decode(block));
        return 0;
    }
    // Reached only after a complete load, when the held ids can be looked up among the restored
    // objects.
    relinkAll(host);
    if (Ov_Scenario* scn = host.scenario())
        scn->trace(-2);
    return 1;
}

int RtSnapshot::restoreById(Host& host, int id)
{
    const Ov_Snapshot::IndexEntry* e = store.findSnapshot(id);
    if (!e)
        return 0;
    // The indexed name goes through make, so it meets the same length and plain-name checks as a
    // requested one.
    const SnapshotRequest request = SnapshotRequest::make(e->name, e->id);
    restore(host, request);
    return 1;
}

void RtSnapshot::relinkAll(Host& host)
{
    Ov_Scenario* scn = host.scenario();
    // An id of 0 means nothing was in focus. The object is searched for only within its entity, so
    // a missing entity clears both.
    Ov_Entity* entity = scn && heldEntityId_ != 0 ? scn->findEntityById(heldEntityId_) : nullptr;
    Ov_Base* object = entity && heldObjectId_ != 0 ? host.findObject(entity, heldObjectId_) : nullptr;
    // Set even when both are null, so that the focus does not keep pointing at what was selected
    // before the restore.
    host.setFocus(entity, object, heldKind_);
    if (NetworkLink* n = host.networks())
        n->relink();
    if (scn)
        scn->relink();
    if (Ov_GraphList* g = host.graphs())
        g->relinkAll();
    if (Ov_PatternList* p = host.patterns())
        p->relinkAll();
}
