/*
 * Keeps the trail of points behind an entity. addPoint thins new positions by their display
 * distance from the last point, and age drops expired points and fades the rest. Each point stores
 * its world position and the display position derived from it, which updateScreen renews. Released
 * points go to a spare list that addPoint draws on before it allocates.
 */
#include "dbmodel/EntHTrack.h"

#include "dbmodel/EntScnRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "foundation/DbScan.h"

namespace {
// Spare points kept for reuse; beyond that a released point is deleted.
constexpr int kSpareMax = 512;
constexpr int kAgeEvery = 30;
}  // namespace

EntHTrack::EntHTrack(EntScnRep* owner_) : owner(owner_) { points.mode = 1; }

// Copies the settings and the owner pointer but no points, so the copy starts with an empty trail.
// A null source leaves the defaults.
EntHTrack::EntHTrack(const EntHTrack* source)
{
    points.mode = 1;
    if (!source)
        return;
    on = source->on;
    liveFlag = source->liveFlag;
    setting1 = source->setting1;
    duration = source->duration;
    setting2 = source->setting2;
    fade = source->fade;
    colour = source->colour;
    frameCounter = source->frameCounter;
    owner = source->owner;
}

EntHTrack::~EntHTrack()
{
    points.clear(1);
    frameCounter = 0;
    spare.clear(1);
}

void EntHTrack::write(FILE* file) const
{
    fprintf(file, "%d\t%d\t%d\n", on, setting1, duration);
    fprintf(file, "%d\t%d\t%d\n", colour, setting2, fade);
}

// A duration of 0 switches the trail off. The second line is read only from version 563 on; for
// older data colour, setting2 and fade keep the values they had. If that line is incomplete,
// fading is turned on.
void EntHTrack::read(FILE* file, int version)
{
    if (dbScan(file, "%hd\t%hd\t%hd\n", &on, &setting1, &duration) == 3 && duration == 0)
        on = 0;
    if (version > 562 && dbScan(file, "%d\t%hd\t%hd\n", &colour, &setting2, &fade) != 3)
        fade = 1;
    liveFlag = 1;
    frameCounter = 0;
}

void EntHTrack::clearPoints()
{
    dropAll();
    frameCounter = 0;
}

// Null as soon as the owner, its scenario or the terrain is missing, so callers must test the
// result.
GlView* EntHTrack::ownerView() const
{
    if (!owner || !owner->scenario || !owner->scenario->terrain)
        return nullptr;
    return owner->scenario->terrain->glView();
}

void EntHTrack::displayOf(double x, double y, double z, GlView* view, double out[3]) const
{
    TerrainLink* terrain = (owner && owner->scenario) ? owner->scenario->terrain : nullptr;
    // Without a terrain the world position is the display position.
    out[0] = x;
    out[1] = y;
    out[2] = z;
    if (!terrain)
        return;
    // Mode 2 takes the terrain's world coordinates as display position; any other mode, or no view
    // at all, takes its screen coordinates.
    if (view && view->mode == 2) {
        const WCoord w = terrain->localToWorld(WCoord(x, y, z, 0), 1);
        out[0] = w.x;
        out[1] = w.y;
        out[2] = w.z;
    } else {
        const Coord3D s = terrain->worldToScreen(x, y, z);
        out[0] = s.x;
        out[1] = s.y;
        out[2] = s.z;
    }
}

TrailPoint* EntHTrack::takePoint()
{
    if (spare.count > 0) {
        // Taking the last spare avoids shifting the list, and the reset below clears what the
        // point held in its former use.
        TrailPoint* point = spare.items[spare.count - 1];
        spare.items[--spare.count] = nullptr;
        *point = TrailPoint{};
        return point;
    }
    return new TrailPoint;
}

void EntHTrack::dropAll()
{
    for (int i = 0; i < points.count; ++i) {
        TrailPoint* point = points.items[i];
        points.items[i] = nullptr;
        // A point that the spare list cannot take is deleted here, since no other list holds it
        // any more.
        if (point && (spare.count >= kSpareMax || !spare.add(point)))
            delete point;
    }
    points.count = 0;
    ++points.changes;
}

// Null means that nothing was added: the trail is off, the point is too close to the last one, or
// the list could not take it.
TrailPoint* EntHTrack::addPoint(float x, float y, float z, float t)
{
    if (on == 0)
        return nullptr;
    GlView* view = ownerView();
    double p[3];
    displayOf(x, y, z, view, p);
    // Brings the stored display positions up to date first, so that the distance below compares
    // values from the same conversion.
    if (view && view->mode == 2)
        updateScreen(view);
    if (points.count > 0) {
        const TrailPoint* last = points.items[points.count - 1];
        const double ex = p[0] - last->dx;
        const double ey = p[1] - last->dy;
        const double ez = p[2] - last->dz;
        const double d2 = ex * ex + ey * ey + ez * ez;
        // The distances are squared. Below 5 units the point is skipped: a step of (3, 3, 0) gives
        // 18 and is dropped, (3, 4, 0) gives 25 and is kept. Beyond 100 units the old trail is
        // discarded and this point starts a new one.
        if (d2 < 25.0)
            return nullptr;
        if (d2 > 10000.0)
            dropAll();
    }
    TrailPoint* point = takePoint();
    point->x = x;
    point->y = y;
    point->z = z;
    point->dx = static_cast<float>(p[0]);
    point->dy = static_cast<float>(p[1]);
    point->dz = static_cast<float>(p[2]);
    point->t = t;
    point->colour = colour;
    point->alpha = 255;
    // A fresh or reused point is never in the list already: no duplicate scan.
    if (!points.add(point)) {
        delete point;
        return nullptr;
    }
    return point;
}

void EntHTrack::age(double now)
{
    // Only every 30th call does the work, so expired points can stay for up to 29 calls more.
    if (++frameCounter < kAgeEvery)
        return;
    ageNow(now);
    frameCounter = 0;
}

void EntHTrack::ageNow(double now)
{
    // A duration of -1 means no limit: points neither expire nor fade.
    if (duration == -1)
        return;
    const double d = duration;
    const float df = static_cast<float>(duration);
    const float nowf = static_cast<float>(now);
    // One pass that closes the gaps as it goes: each expired point counts as one
    // change of the list, as a removal would.
    int out = 0;
    for (int i = 0; i < points.count; ++i) {
        TrailPoint* point = points.items[i];
        points.items[i] = nullptr;
        // Removes points older than the duration, and also points later than now, as happens when
        // time is set back. With duration 60 and now 100, t = 39 goes, t = 40 stays and t = 101
        // goes.
        if (!point || now - d > point->t || point->t > now) {
            if (point && (spare.count >= kSpareMax || !spare.add(point)))
                delete point;
            ++points.changes;
            continue;
        }
        if (fade != 0) {
            const float t = point->t;
            // Works out to 255 - 225 * age / duration: 255 for a new point, 30 at the end of its
            // life. With duration 60 and age 20 it gives 180.
            const float alpha = ((df + t) * 255.0f - (t * 30.0f + nowf * 225.0f)) / ((df + t) - t);
            point->alpha = static_cast<uint8_t>(static_cast<int>(alpha));
        }
        // out never passes i, so a kept point lands in a slot that has already been visited and
        // emptied.
        points.items[out++] = point;
    }
    points.count = out;
}

// Starts from the stored world position and not from the previous display values, so repeated
// calls do not add up rounding errors.
void EntHTrack::updateScreen(GlView* view)
{
    if (!view)
        return;
    for (int i = 0; i < points.count; ++i) {
        TrailPoint* point = points.items[i];
        if (!point)
            continue;
        double p[3];
        displayOf(point->x, point->y, point->z, view, p);
        point->dx = static_cast<float>(p[0]);
        point->dy = static_cast<float>(p[1]);
        point->dz = static_cast<float>(p[2]);
    }
}
