#include "rtc/RtSnapshot.h"

#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Graph.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Pattern.h"
#include "simobjects/Ov_Scenario.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void putU32(unsigned char* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void putI32(unsigned char* at, std::int32_t v) { putU32(at, static_cast<std::uint32_t>(v)); }
void putF64(unsigned char* at, double v)
{
    std::uint64_t raw;
    std::memcpy(&raw, &v, 8);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<unsigned char>(raw >> (8 * i));
}
std::int32_t getI32(const unsigned char* at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}
double getF64(const unsigned char* at)
{
    std::uint64_t raw = 0;
    for (int i = 0; i < 8; ++i)
        raw |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    double v;
    std::memcpy(&v, &raw, 8);
    return v;
}

}  // namespace

void ControllerBlock::encode(unsigned char out[kSize], const ControllerState& s)
{
    putI32(out + kCycles, s.cyclesThisSecond);
    putI32(out + kTicks, s.tickCount);
    putF64(out + kTimeStep, s.timeStep);
    putF64(out + kLastSlack, s.lastSlack);
    std::memcpy(out + kStats, s.stats.data(), kStatsSize);
    putI32(out + kSnapshotInt, s.snapshotInt);
    putI32(out + kRateChange, s.rateChangeAllowed);
    putI32(out + kBaseFrequency, s.baseFrequency);
    putF64(out + kSimTime, s.simTime);
    putF64(out + kRateDivisor, s.rateDivisor);
    putI32(out + kNeedsReset, s.needsReset);
    putI32(out + kFocusEntity, s.focusEntityId);
    putI32(out + kFocusObject, s.focusObjectId);
    putI32(out + kFocusKind, s.focusKind);
    putF64(out + kLastElapsed, s.lastElapsed);
    putF64(out + kThreshold, s.threshold);
    putI32(out + kSleeps, s.sleepsThisSecond);
}

ControllerState ControllerBlock::decode(const unsigned char in[kSize])
{
    ControllerState s;
    s.cyclesThisSecond = getI32(in + kCycles);
    s.tickCount = getI32(in + kTicks);
    s.timeStep = getF64(in + kTimeStep);
    s.lastSlack = getF64(in + kLastSlack);
    std::memcpy(s.stats.data(), in + kStats, kStatsSize);
    s.snapshotInt = getI32(in + kSnapshotInt);
    s.rateChangeAllowed = getI32(in + kRateChange);
    s.baseFrequency = getI32(in + kBaseFrequency);
    s.simTime = getF64(in + kSimTime);
    s.rateDivisor = getF64(in + kRateDivisor);
    s.needsReset = getI32(in + kNeedsReset);
    s.focusEntityId = getI32(in + kFocusEntity);
    s.focusObjectId = getI32(in + kFocusObject);
    s.focusKind = getI32(in + kFocusKind);
    s.lastElapsed = getF64(in + kLastElapsed);
    s.threshold = getF64(in + kThreshold);
    s.sleepsThisSecond = getI32(in + kSleeps);
    return s;
}

bool ControllerBlock::sound(const ControllerState& s)
{
    for (double v : {s.timeStep, s.lastSlack, s.simTime, s.rateDivisor, s.lastElapsed, s.threshold})
        if (!std::isfinite(v))
            return false;
    return s.simTime >= 0 && s.simTime < 2147483647.0;
}

SnapshotRequest SnapshotRequest::parse(const unsigned char* payload, std::size_t size)
{
    SnapshotRequest r;
    if (!payload || size < kName)
        return r;
    r.id = getI32(payload + kId);
    // The name must end inside the payload and inside the 80 bytes of a name.
    const std::size_t room = size - kName < sizeof r.name ? size - kName : sizeof r.name;
    std::size_t n = 0;
    while (n < room && payload[kName + n] != 0)
        ++n;
    const bool terminated = n < room;
    std::memcpy(r.name, payload + kName, n < sizeof r.name ? n : sizeof r.name - 1);
    r.name[n < sizeof r.name ? n : sizeof r.name - 1] = '\0';
    r.ok = terminated && Ov_Snapshot::isPlainName(r.name);
    return r;
}

SnapshotRequest SnapshotRequest::make(const char* name, std::int32_t id)
{
    SnapshotRequest r;
    r.id = id;
    if (name)
        std::strncpy(r.name, name, sizeof r.name - 1);
    r.ok = name && std::strlen(name) < sizeof r.name && Ov_Snapshot::isPlainName(name);
    return r;
}

void RtSnapshot::cannot(Host& host, const char* format, const char* name)
{
    char text[160];
    std::snprintf(text, sizeof text, format, name);
    host.postMessage(text);
}

void RtSnapshot::write(Host& host, SnapshotStream& s)
{
    unsigned char block[ControllerBlock::kSize];
    ControllerBlock::encode(block, host.saveState());
    s.writeBytes(block, sizeof block);
    if (NetworkLink* n = host.networks())
        n->save(s);
    if (Ov_Scenario* scn = host.scenario())
        scn->save(s);
    if (Ov_GraphList* g = host.graphs())
        g->saveAll(s);
    if (Ov_PatternList* p = host.patterns())
        p->saveAll(s);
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
    host.setStartEvent(start);
}

int RtSnapshot::take(Host& host, const SnapshotRequest& request)
{
    if (!request.ok || !store.open(request.name, Ov_Snapshot::kWriting, request.id)) {
        cannot(host, "Cannot Snapshot on: %s!\n", request.name);
        return 0;
    }
    write(host, store.stream());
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
    write(host, before);
    readAll(host, s, state);
    if (s.failed) {
        before.readBytes(block, sizeof block);
        readAll(host, before, ControllerBlock::decode(block));
        return 0;
    }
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
    const SnapshotRequest request = SnapshotRequest::make(e->name, e->id);
    restore(host, request);
    return 1;
}

void RtSnapshot::relinkAll(Host& host)
{
    Ov_Scenario* scn = host.scenario();
    Ov_Entity* entity = scn && heldEntityId_ != 0 ? scn->findEntityById(heldEntityId_) : nullptr;
    Ov_Base* object = entity && heldObjectId_ != 0 ? host.findObject(entity, heldObjectId_) : nullptr;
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
