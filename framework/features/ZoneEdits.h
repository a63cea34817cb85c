#pragma once
// Creating and changing special zones and their shapes by names alone, for scenario code
// and the zone importers. The set functions make what is missing; the others answer 0
// when a named zone or shape does not exist. A value of -1 keeps the current one where
// a function says so. The polygon, style, visibility and move functions post nothing
// while the manager is silent.
#include "foundation/WCoord.h"

class ShapeRep;
class ZoneMgr;
class ZoneRep;

ZoneRep* zoneNew(ZoneMgr* mgr, const char* zone);
ShapeRep* zoneFindShape(ZoneMgr* mgr, const char* zone, const char* shape);
int zoneSetCircle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float radius);
int zoneUpdateCircle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float radius);
int zoneSetSegment(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& from, const WCoord& to);
int zoneUpdateSegment(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& from, const WCoord& to);
int zoneSetRectangle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float width,
                     float height, float angle, float top, float bottom);
int zoneUpdateRectangle(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float width,
                        float height, float angle, float top, float bottom);
int zoneAddPolygonPoint(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& point, float top,
                        float bottom);
int zoneMoveShape(ZoneMgr* mgr, const char* zone, const char* shape, const WCoord& position, float top, float bottom);
int zoneSetPolygonPoint(ZoneMgr* mgr, const char* zone, const char* shape, int index, const WCoord& point);
int zoneSetStyle(ZoneMgr* mgr, const char* zone, int lineWidth, int color);
int zoneSetFill(ZoneMgr* mgr, const char* zone, int fillMode, int fillColor, int transparency);
int zoneSetVisible(ZoneMgr* mgr, const char* zone, int flag);
int zoneRemoveShape(ZoneMgr* mgr, const char* zone, const char* shape);
int zoneRemove(ZoneMgr* mgr, const char* zone);
