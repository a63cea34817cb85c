#include "simobjects/Export.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "dbmodel/EntHTrack.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"

namespace {
// The exporters that cycled last on this thread, the latest first; an exporter leaves when
// deleted (entities are deleted by the thread that cycles them).
thread_local Export* gRecent[2] = {};

template <class T>
void put(EntRecordView* r, int offset, T v)
{
    std::memcpy(r->data() + offset, &v, sizeof v);
}
}  // namespace

Export::Export(MotionHost* owner)
{
    noteTickLines();
    host = owner;
    bind();
}

void Export::noteTickLines()
{
    const uintptr_t first = linesPastHold(&host), last = linesPastHold(&trailLink_.trail);
    uint8_t lines = 1;
    for (uintptr_t line = first; line <= last && line < 8; ++line)
        lines = static_cast<uint8_t>(lines | 1u << line);
    tickHeadLines = lines;
}

Export::~Export()
{
    if (trailLink_.of)
        trailLink_.of->dropTrailCopy(&trailLink_);
    for (Export*& e : gRecent)
        if (e == this)
            e = nullptr;
}

void Export::handBack(bool publishes)
{
    if (Export* back = gRecent[1]) {
        // A tick reads its host's line only where the host was installed from outside:
        // the entity's own link answers through its entity, which the tick holds. What
        // is handed stays as it was where it is the same, so that the line is not written.
        const void* ownerLine = host != boundLink_ ? host : nullptr;
        if (back->aheadHost != ownerLine)
            back->aheadHost = ownerLine;
        if (publishes) {
            back->aheadStatus = status;
            back->aheadDyn = dyn;
            back->aheadPlacementLink = ownPlacementLink_;
            back->aheadPlacement = ownPlacement_;
        }
    }
    gRecent[1] = gRecent[0];
    gRecent[0] = this;
}

void Export::notePlacement()
{
    // Through the entity of the link the publishing read (the component's own entity
    // word lies on a line a tick does not read); a host installed from outside has none.
    const Ov_Entity* e = host && host == boundLink_ ? linkEntity_ : nullptr;
    const EntRep* d = e ? e->definition : nullptr;
    ownPlacementLink_ = d ? &d->placement : nullptr;
    ownPlacement_ = d ? d->placement : nullptr;
}

void Export::bind()
{
    host = EntityMotion::bind(entityLink, host, entity);
    boundLink_ = entityLink.get();
    linkEntity_ = entityLink ? entityLink->entity : nullptr;
    record = host ? host->poolRecord() : nullptr;
    status = host ? host->status() : nullptr;
    accumulator = 0;
}

void Export::notify(int code, Ov_Value*)
{
    if (code == kNotifyFirstRun) {
        autoDelete = 1;
        delAfter = 10;
        bind();
    } else if (code == kNotifyEnter) {
        bind();
    }
}

void Export::setAutoDelete(int flag, int seconds)
{
    autoDelete = flag;
    if (seconds >= 0)
        delAfter = seconds;
    if (flag && record)
        record->setRunCounter(0);
}

int Export::idleTime() const
{
    if (!record)
        return 0;
    return static_cast<int>((runContext().simTime - lastRun) * record->runCounter());
}

int Export::cycle()
{
    const RunContext& rc = runContext();
    if (aheadHost)
        __builtin_prefetch(aheadHost);
    // What only the publishing reads (status, motion model, the definition's placement)
    // is asked for only where a tick publishes: a free-running tick never does, and
    // those lines, apart on the heap, then cost their fetch for nothing; nor does it
    // read this exporter's line of them.
    const bool publishes = !rc.freeRun;
    if (publishes) {
        if (aheadStatus) {
            __builtin_prefetch(&aheadStatus->category);
            __builtin_prefetch(&aheadStatus->health);
        }
        if (aheadDyn) {
            __builtin_prefetch(aheadDyn);
            __builtin_prefetch(&aheadDyn->velocity[2]);
        }
        if (aheadPlacementLink)
            __builtin_prefetch(aheadPlacementLink);
        if (aheadPlacement) {
            const char* p = static_cast<const char*>(aheadPlacement);
            __builtin_prefetch(p + EntPlacement::kX, 1);
            __builtin_prefetch(p + EntPlacement::kSize - 1, 1);
        }
    }
    handBack(publishes);
    // The platform status is read last, after the trail and the motion values: its
    // lines are asked for first, so that the waits overlap. Hints only.
    if (publishes && status) {
        __builtin_prefetch(&status->category);
        __builtin_prefetch(&status->health);
    }
    // The entity's own link answers as the entity it was bound to: read at once.
    Ov_Entity* const owner = host && host == boundLink_ ? linkEntity_ : nullptr;
    // The slot as the entity holds it now: one that was released since the binding
    // (removal, a private record freed) must not be written. Kept unwritten where it is
    // the same.
    if (host) {
        EntRecordView* now = owner ? EntityMotion::poolRecordOf(owner) : host->poolRecord();
        if (now != record)
            record = now;
    }
    if (!record)
        return 2;
    // A tick that does not publish writes the counter alone and reads the spare byte.
    static_assert(EntPlacement::kRunCounter < EntPlacement::kSpareByte);
    __builtin_prefetch(record->data() + (publishes ? 0 : EntPlacement::kRunCounter), 1);
    __builtin_prefetch(record->data() + (publishes ? EntPlacement::kSize - 1 : EntPlacement::kSpareByte), 1);
    if (owner) {
        const WCoord& p = owner->position;
        addTrailPoint(owner, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                      static_cast<float>(rc.simTime));
    } else if (host && host->position()) {
        const WCoord& p = *host->position();
        host->addTrailPoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                            static_cast<float>(rc.simTime));
    }
    if (autoDelete) {
        record->setRunCounter(static_cast<uint16_t>(record->runCounter() + 1));
        if (record->spareByte() && delAfter >= 0 && idleTime() > delAfter && host) {
            host->remove();
            // The removal released the slot: nothing more goes into it.
            record = host->poolRecord();
            if (!record)
                return 0;
        }
    }
    if (rc.freeRun)
        return 0;
    accumulator = static_cast<float>(accumulator + rc.rateDivisor);
    if (accumulator < 1.0f)
        return 0;
    accumulator = 0;
    if (owner) {
        // What the entity's own link would answer, asked of its entity: the link's line
        // is not read.
        owner->publishPosition(0);
        notePlacement();
        record->setActive(owner->disabled ? 0 : 1);
        BasicDyn* d = owner->getDyn();
        dyn = d ? d : entityLink->motion;
    } else if (host) {
        host->publishPosition();
        notePlacement();
        record->setActive(host->isEnabled() ? 1 : 0);
        dyn = host->dyn();
    }
    if (dyn) {
        BasicDyn::Published v;
        dyn->publishedValues(v);
        record->setHeading(static_cast<float>(v.heading));
        record->setPitch(static_cast<float>(v.pitch));
        record->setRoll(static_cast<float>(v.roll));
        record->setSpeed(static_cast<float>(v.speed));
        put(record, PoolField::kClimbRate, static_cast<float>(v.climbRate));
        put(record, PoolField::kSpeedCmd, saturateI16(v.speedTarget * 10));
        put(record, PoolField::kAltitudeCmd, saturateI32(v.altitudeTarget * 10));
        put(record, PoolField::kHeadingCmd, saturateI16(v.headingTarget * 57.29577951308232 * 10));
    }
    if (status) {
        uint8_t* b = record->data();
        b[PoolField::kType] = static_cast<uint8_t>(status->type);
        b[PoolField::kCategory] = static_cast<uint8_t>(status->category);
        b[PoolField::kDamage] = static_cast<uint8_t>(status->getDamage());
        b[PoolField::kHealth] = static_cast<uint8_t>(status->getHealth());
        b[PoolField::kForce] = static_cast<uint8_t>(status->force);
    }
    return 0;
}

void Export::addTrailPoint(const Ov_Entity* owner, float x, float y, float z, float t)
{
    EntRep* d = owner->definition;
    if (!d)
        return;
    // Another definition than the copy's (or one that let it go): its link is read, and
    // the definition keeps the copy from now on.
    if (trailLink_.of != d)
        d->keepTrailCopy(&trailLink_);
    if (EntHTrack* trail = trailLink_.trail; trail && trail->on)
        trail->addPoint(x, y, z, t);
}

void Export::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = ui->getGroup("Export");
    if (!g) {
        if (FILE* log = simOutLog())
            std::fprintf(log, "Error Export::setUserData(%s)!\n", ui->name);
        return;
    }
    const char* s = g->getValue("del_after");
    if (*s)
        delAfter = std::atoi(s);
    if (*(s = g->getValue("is_ghost")))
        autoDelete = strIsTrue(s) ? 1 : 0;
    if (*(s = g->getValue("auto_del")))
        autoDelete = strIsTrue(s) ? 1 : 0;
}

void Export::sendReport(const char* request)
{
    if (request)
        sendUserData(83, request);
    beginUserData("Export");
    putUserData("del_after", strFromInt(delAfter));
    putUserData("auto_del", strFromBool(autoDelete));
    endUserData();
}
