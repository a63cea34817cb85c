/*
 * Turns calls that carry only names into changes on zone and shape objects held by a zone manager.
 * The set functions go through one find-or-create step, write the new values, project the zone and
 * then send its message, in that order. The update functions first check that the shape exists,
 * fill in values to be kept, and hand over to the matching set function. The remaining edits look
 * up their target, change it in place and return 0 when it is not there. Messages tell the rest of
 * the program whether something was created, changed or only looks different.
 */
#include "features/ZoneEdits.h"

#include "dbmodel/TerrainLink.h"
#include "features/FeatureMessage.h"
#include "features/ShapeRep.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"

namespace {
ZoneRep* findZone(ZoneMgr* mgr, const char* zone)
{
    // The cast is unchecked and relies on this manager holding nothing but zones. A null manager
    // or name finds nothing.
    return mgr && zone ? static_cast<ZoneRep*>(mgr->findByName(zone)) : nullptr;
}

ZoneRep* findOrCreateZone(ZoneMgr* mgr, const char* zone)
{
    ZoneRep* found = findZone(mgr, zone);
    if (found || !mgr)
        return found;
    found = new ZoneRep(zone, mgr);
    // The zone joins the manager before it is announced, so a receiver that looks it up by name
    // can find it.
    mgr->add(found);
    found->notify(FeatureMessage::Created);
    return found;
}

// The world point under the screen origin, where shapes without a position of their own
// start.
WCoord screenOrigin(const ZoneRep* zone)
{
    // With no map there is no screen to ask, and the world origin is used.
    TerrainLink* map = zone->terrain();
    return map ? map->screenToWorld(0, 0, 0) : WCoord(0, 0, 0, 0);
}

bool quiet(const ZoneMgr* mgr) { return mgr->silent != 0; }

// Finds or makes the zone; an existing shape takes the position whole (code 6), else a
// new one of the type is added there (code 8); then the sizes, the projection and the
// zone's message.
template <class Sizes>
int setShape(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, int type, Sizes sizes)
{
    ZoneRep* z = findOrCreateZone(mgr, zone);
    if (!z)
        return 0;
    int code = FeatureMessage::Changed;
    // The type is given to a new shape only; an existing one keeps its own. When both zone and
    // shape are new, two Created messages are sent, first from findOrCreateZone and then from the
    // end of this function.
    ShapeRep* s = z->findShape(shape);
    if (s) {
        s->center = position;
    } else {
        s = z->addShape(position, shape);
        if (!s)
            return 0;
        s->type = type;
        code = FeatureMessage::Created;
    }
    // The sizes must be in place before project, and the message goes last so that its receivers
    // see the finished shape.
    sizes(*s);
    z->project();
    z->notify(code);
    return 1;
}

void replaceEnds(ShapeRep* shape, const WCoord& from, const WCoord& to)
{
    delete shape->from;
    delete shape->to;
    // The shape owns heap copies of its ends, so the caller's points need not outlive the call.
    shape->from = new WCoord(from);
    shape->to = new WCoord(to);
}
}  // namespace

// Unlike findOrCreateZone, this neither adds the zone to the manager nor announces it; the caller
// has to do so.
ZoneRep* zoneNew(ZoneMgr* mgr, const char* zone) { return new ZoneRep(zone, mgr); }

ShapeRep* zoneFindShape(ZoneMgr* mgr, const char* zone, const char* shape)
{
    ZoneRep* z = findZone(mgr, zone);
    return z ? z->findShape(shape) : nullptr;
}

int zoneSetCircle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float radius)
{
    return setShape(mgr, zone, shape, position, Circle, [&](ShapeRep& s) { s.radius = radius; });
}

int zoneUpdateCircle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float radius)
{
    // The lookup comes first because zoneSetCircle would create a missing shape. A radius of -1
    // passes the present one on again.
    ShapeRep* s = zoneFindShape(mgr, zone, shape);
    if (!s)
        return 0;
    return zoneSetCircle(mgr, zone, shape, position, radius == -1.0f ? s->radius : radius);
}

int zoneSetSegment(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& from, const WCoord& to)
{
    ZoneRep* z = findOrCreateZone(mgr, zone);
    if (!z)
        return 0;
    int code = FeatureMessage::Changed;
    ShapeRep* s = z->findShape(shape);
    if (!s) {
        // A segment's place is given by its two ends, so the centre of a new one is only a
        // starting value.
        s = z->addShape(screenOrigin(z), shape);
        if (!s)
            return 0;
        s->type = Segment;
        code = FeatureMessage::Created;
    }
    replaceEnds(s, from, to);
    z->project();
    z->notify(code);
    return 1;
}

int zoneUpdateSegment(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& from, const WCoord& to)
{
    if (!zoneFindShape(mgr, zone, shape))
        return 0;
    return zoneSetSegment(mgr, zone, shape, from, to);
}

int zoneSetRectangle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float width,
                     float height, float angle, float top, float bottom)
{
    return setShape(mgr, zone, shape, position, Rectangle, [&](ShapeRep& s) {
        s.width = width;
        s.height = height;
        s.angle = angle;
        s.top = top;
        s.bottom = bottom;
    });
}

int zoneUpdateRectangle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float width,
                        float height, float angle, float top, float bottom)
{
    ShapeRep* s = zoneFindShape(mgr, zone, shape);
    if (!s)
        return 0;
    // Each value is judged by itself: width -1 and height 20 on a 50 by 30 rectangle give 50 by
    // 20. The position has no such value and is always replaced.
    auto keep = [](float value, float held) { return value == -1.0f ? held : value; };
    return zoneSetRectangle(mgr, zone, shape, position, keep(width, s->width), keep(height, s->height),
                            keep(angle, s->angle), keep(top, s->top), keep(bottom, s->bottom));
}

int zoneAddPolygonPoint(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& point, float top, float bottom)
{
    ZoneRep* z = findOrCreateZone(mgr, zone);
    if (!z)
        return 0;
    ShapeRep* s = z->findShape(shape);
    if (!s) {
        s = z->addShape(screenOrigin(z), shape);
        if (!s)
            return 0;
        // Top and bottom are taken only by the call that creates the polygon. Later calls add
        // their point and ignore both.
        s->top = top;
        s->bottom = bottom;
        s->type = Polygon;
        s->initPoints();
        // A new polygon is announced even to a silent manager: the GUI needs the shape
        // before it can take its points.
        s->sendUpdate(FeatureMessage::Created);
    }
    s->addPoint(point);
    if (!quiet(mgr))
        s->sendUpdate(FeatureMessage::Changed);
    return 1;
}

int zoneMoveShape(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float top, float bottom)
{
    ShapeRep* s = zoneFindShape(mgr, zone, shape);
    if (!s)
        return 0;
    // The heights are stored before setCenter and the message, so one Changed message covers the
    // whole move.
    if (top != -1.0f)
        s->top = top;
    if (bottom != -1.0f)
        s->bottom = bottom;
    s->setCenter(position);
    if (!quiet(mgr))
        s->sendUpdate(FeatureMessage::Changed);
    return 1;
}

int zoneSetPolygonPoint(ZoneMgr* mgr, const char* zone, const char* shape, int index, const WCoord& point)
{
    ShapeRep* s = zoneFindShape(mgr, zone, shape);
    if (!s)
        return 0;
    s->setPoint(index, point);
    if (!quiet(mgr))
        s->sendUpdate(FeatureMessage::Changed);
    return 1;
}

int zoneSetStyle(ZoneMgr* mgr, const char* zone, int lineWidth, int color)
{
    ZoneRep* z = findZone(mgr, zone);
    if (!z)
        return 0;
    // Width and colour belong to the zone, and ShapeRep::draw prefers them to each shape's own, so
    // one call restyles every shape in it.
    z->setLineWidth(lineWidth);
    z->setColor(color);
    if (!quiet(mgr))
        z->notify(FeatureMessage::Display);
    return 1;
}

int zoneSetFill(ZoneMgr* mgr, const char* zone, int fillMode, int fillColor, int transparency)
{
    ZoneRep* z = findZone(mgr, zone);
    if (!z)
        return 0;
    // Mode 0 draws no fill. The transparency, a percentage, has an effect only in mode 2;
    // ZoneRep::draw ignores it otherwise.
    z->fillMode = fillMode;
    z->fillColor = fillColor;
    z->transparency = transparency;
    if (!quiet(mgr))
        z->notify(FeatureMessage::Display);
    return 1;
}

int zoneSetVisible(ZoneMgr* mgr, const char* zone, int flag)
{
    ZoneRep* z = findZone(mgr, zone);
    if (!z)
        return 0;
    // Hiding works in flat and 3D views; a globe view still draws the zone.
    z->visible = static_cast<int16_t>(flag);
    if (!quiet(mgr))
        z->notify(FeatureMessage::Display);
    return 1;
}

int zoneRemoveShape(ZoneMgr* mgr, const char* zone, const char* shape)
{
    ZoneRep* z = findZone(mgr, zone);
    ShapeRep* s = z ? z->findShape(shape) : nullptr;
    if (!s)
        return 0;
    // The answer is removeShape's own, so finding the shape does not by itself mean 1.
    return z->removeShape(s);
}

int zoneRemove(ZoneMgr* mgr, const char* zone)
{
    ZoneRep* z = findZone(mgr, zone);
    if (!z)
        return 0;
    mgr->remove(z);
    return 1;
}
