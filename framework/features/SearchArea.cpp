/*
 * Models a search area as a rectangle turned by heading about its center, with an entry gate, an
 * exit gate and a list of waypoints, all owned by the area. The pattern it belongs to is borrowed
 * and supplies the name and the base of the ids. Changes to position or shape end in
 * update(false), while copyTo ends in rebuildPoints. The record is read and written field by field
 * in one fixed order, with older levels handled in load. GUI traffic uses one tab-separated text,
 * which sendUpdate writes and updateFromGui reads.
 */
#include "features/SearchArea.h"

#include <cmath>
#include <cstring>
#include <string>

#include "dbmodel/GlView.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "dbmodel/TextBuffer.h"
#include "features/AreaGate.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/KmlText.h"
#include "features/SearchPtn.h"
#include "foundation/DoublePoint.h"

// The first size follows the view: a tenth of its width, or 150 without a map. In the latter case
// length becomes 112.5 and spacing 30.
SearchArea::SearchArea(SearchPtn* owner, double x, double y, double z, FeatureMgr* manager_)
    : VFeature(FT_SearchArea, owner ? owner->name : nullptr, manager_), center(x, y, z, 0), pattern(owner)
{
    color = 0xAAAAAA;
    TerrainLink* map = mapView();
    width = map ? map->viewValues().width / 10.0f : 150.0f;
    length = 0.75f * width;
    spacing = width / 5.0f;
    waypoints.mode = 1;
    makeGates();
    if (pattern)
        assignId();
}

SearchArea::~SearchArea()
{
    freeScreenPoints();
    deleteGates();
}

// The chain may break at the manager, the scenario or the terrain, so callers must expect null.
TerrainLink* SearchArea::mapView() const { return manager && manager->scenario ? manager->scenario->terrain : nullptr; }

// Overwrites both pointers without deleting, so earlier gates must be gone. The two gates are made
// and deleted as a pair.
void SearchArea::makeGates()
{
    entryGate = new AreaGate(this, manager);
    exitGate = new AreaGate(this, manager);
    entryGate->side = 0;
    exitGate->side = 1;
}

void SearchArea::deleteGates()
{
    delete entryGate;
    delete exitGate;
    entryGate = exitGate = nullptr;
}

// The pointer is reset so that a second call, such as the destructor's after clear, deletes
// nothing twice.
void SearchArea::freeScreenPoints()
{
    delete[] screenPoints;
    screenPoints = nullptr;
}

// A pattern with id 7 gives the area 107 and the gates 108 and 109. Without a pattern the base is
// taken back from the area's own id, so 107 stays 107 and only the gates are renumbered.
void SearchArea::assignId()
{
    const int base = pattern ? pattern->id : id - 100;
    setId(base + 100);
    if (entryGate)
        entryGate->setId(base + 101);
    if (exitGate)
        exitGate->setId(base + 102);
}

// Leaves the area without gates until load makes new ones; write and copyTo need them and must not
// run in between.
void SearchArea::clear()
{
    VFeature::clear();
    waypoints.clear(1);
    freeScreenPoints();
    deleteGates();
}

// The record steps after the centre line, in the order of the pattern record; the
// gates and the common part follow.
int SearchArea::load(FILE* file, int level, int version)
{
    // Read at every level, but used as the height only for levels 264 and 265.
    float fourth = 0;
    if (!center.read(file) || std::fscanf(file, "%d\t%d\t%d\n", &kind, &loop, &loopMode) != 3 ||
        std::fscanf(file, "%f\t%f\t%f\t%f\n", &heading, &width, &length, &fourth) != 4)
        return 0;
    float dropped = 0;
    // Level 261 added the spare field in the middle of this line, so older records need a format
    // of their own.
    if (level >= 261) {
        if (std::fscanf(file, "%hd\t%d\t%f\n", &laneCount, &spare, &dropped) != 3)
            return 0;
    } else if (std::fscanf(file, "%hd\t%f\n", &laneCount, &dropped) != 2) {
        return 0;
    }
    // Levels up to 261 have none of these fields, and the members keep the values they had.
    if (level > 261 && (std::fscanf(file, "%f\t%d\n", &spacing, &fixedLanes) != 2 ||
                        std::fscanf(file, "%d\t%d\t%d\n", &fillMode, &transparency, &hideArea) != 3))
        return 0;
    // Level 266 and later store the fill colour. Levels 264 and 265 have two numbers here that are
    // read only to get past them, and 262 and 263 have nothing.
    if (level >= 266) {
        if (std::fscanf(file, "%d\n", &fillColor) != 1)
            return 0;
    } else if (level > 263) {
        int a = 0, b = 0;
        if (std::fscanf(file, "%d\t%d\n", &a, &b) != 2)
            return 0;
        center.z = fourth;
    }
    // Brings a count from the file into 1 to kMaxLanes: 0 or a negative number becomes 1.
    if (laneCount < 1 || laneCount > kMaxLanes)
        laneCount = static_cast<int16_t>(laneCount < 1 ? 1 : kMaxLanes);
    // The gates may be missing after clear, and the next two reads need them.
    if (!entryGate || !exitGate)
        makeGates();
    if (!entryGate->load(file, level, version) || !exitGate->load(file, level, version))
        return 0;
    if (!VFeature::load(file, level, version))
        return 0;
    // Runs after the common part is read, so it takes color as that leaves it. For levels 266 to
    // 279 this replaces the fill colour read above.
    if (level < 280)
        fillColor = color;
    return 1;
}

// Matches what load expects from level 266 on, including the constant 0 in the place of the value
// load drops. Waypoints are not part of this record. Both gates must exist.
void SearchArea::write(FILE* file)
{
    center.write(file);
    std::fprintf(file, "%d\t%d\t%d\n", kind, loop, loopMode);
    std::fprintf(file, "%f\t%f\t%f\t%f\n", heading, width, length, static_cast<float>(center.z));
    std::fprintf(file, "%hd\t%d\t%f\n", laneCount, spare, 0.0f);
    std::fprintf(file, "%f\t%d\n", spacing, fixedLanes);
    std::fprintf(file, "%d\t%d\t%d\n", fillMode, transparency, hideArea);
    std::fprintf(file, "%d\n", fillColor);
    entryGate->write(file);
    exitGate->write(file);
    VFeature::write(file);
}

void SearchArea::writeWithWaypoints(FILE* file)
{
    write(file);
    std::fprintf(file, "%d\n", waypoints.count);
    for (int i = 0; i < waypoints.count; ++i)
        waypoints.items[i]->write(file);
}

int SearchArea::readWaypoints(FILE* file)
{
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    // Cleared only once the count is read, so a bad count leaves the old waypoints. A failure
    // further on keeps those read up to then.
    waypoints.clear(1);
    // Each coordinate is three lines: a count past the input's end stops at the first
    // record that is not there.
    for (int i = 0; i < n; ++i) {
        WCoord point;
        if (std::feof(file) || !point.read(file))
            return 0;
        waypoints.add(new WCoord(point));
    }
    return 1;
}

// The waypoints stand behind the area's record, so they can only be read after load has consumed
// all of it.
int SearchArea::readWithWaypoints(FILE* file, int level, int version)
{
    return load(file, level, version) && readWaypoints(file) ? 1 : 0;
}

void SearchArea::afterLoad()
{
    VFeature::afterLoad();
    // Raised before update, so that this call already sees it.
    rebuild = 1;
    update(false);
}

// An area is not cloned alone: the whole pattern is, and the result is that new pattern. cloneFor
// copies just the area.
VFeature* SearchArea::cloneAt(float dx, float dy) { return pattern ? pattern->cloneAt(dx, dy) : nullptr; }

Root* SearchArea::findByKindId(int wantedKind, int wantedId)
{
    if (featureKind == wantedKind && id == wantedId)
        return this;
    if (entryGate && entryGate->featureKind == wantedKind && entryGate->id == wantedId)
        return entryGate;
    if (exitGate && exitGate->featureKind == wantedKind && exitGate->id == wantedId)
        return exitGate;
    return VFeature::findByKindId(wantedKind, wantedId);
}

VFeature* SearchArea::hitTest(const Coord2D&)
{
    editState = 0;
    return nullptr;
}

// Posts one message at the end of a drag, and none when nothing was modified.
int SearchArea::endDrag(float, float)
{
    if (modified)
        sendUpdate(FeatureMessage::Changed);
    modified = 0;
    editState = 0;
    return 0;
}

void SearchArea::setOwner(FeatureMgr* owner)
{
    VFeature::setOwner(owner);
    if (entryGate)
        entryGate->setOwner(owner);
    if (exitGate)
        exitGate->setOwner(owner);
    // Comes after the new owner is set, because mapView reaches the terrain through the manager.
    update(false);
}

void SearchArea::copyTo(VFeature* dest) const
{
    auto* to = dynamic_cast<SearchArea*>(dest);
    // Copying onto itself must stop here, or the waypoints and gates would be deleted before they
    // are copied.
    if (!to || to == this)
        return;
    copyBaseFields(to);
    to->kind = kind;
    to->loop = loop;
    to->loopMode = loopMode;
    to->fixedLanes = fixedLanes;
    to->center = center;
    to->heading = heading;
    to->width = width;
    to->length = length;
    to->fillMode = fillMode;
    to->fillColor = fillColor;
    to->transparency = transparency;
    to->hideArea = hideArea;
    to->spacing = spacing;
    to->pointCount = pointCount;
    to->laneCount = laneCount;
    to->spare = spare;
    to->screenX = screenX;
    to->screenY = screenY;
    to->screenZ = screenZ;
    to->widthHandle = widthHandle;
    to->lengthHandle = lengthHandle;
    to->turnHandle = turnHandle;
    // The copy points to the source's pattern for now; cloneFor replaces it afterwards.
    to->pattern = pattern;
    to->modified = modified;
    to->rebuild = rebuild;
    to->sendPending = sendPending;
    VFeature::copyTo(to);
    // Waypoints and gates are owned, so the destination drops its own and gets new objects instead
    // of shared pointers. The screen points are only freed, not copied.
    to->waypoints.clear(1);
    to->freeScreenPoints();
    for (int i = 0; i < waypoints.count; ++i)
        to->waypoints.add(new WCoord(*waypoints.items[i]));
    to->deleteGates();
    to->entryGate = static_cast<AreaGate*>(entryGate->cloneAt(0, 0));
    to->exitGate = static_cast<AreaGate*>(exitGate->cloneAt(0, 0));
    // The cloned gates come from the source's gates, so they are told which area they now belong
    // to.
    to->entryGate->owner = to;
    to->exitGate->owner = to;
    to->rebuildPoints();
}

SearchArea* SearchArea::cloneFor(SearchPtn* owner) const
{
    auto* copy = new SearchArea(owner, 0, 0, 0, manager);
    copy->deleteGates();
    copyTo(copy);
    // Has to follow copyTo, which has just written the source's pattern here.
    copy->pattern = owner;
    return copy;
}

void SearchArea::setCenter(int ctype, double x, double y, double z)
{
    center = WCoord(x, y, z, ctype);
    // The center is kept in type 0, since contains, corners and toKml calculate with it as plain x
    // and y.
    center.convertTo(0);
    update(false);
}

// A fixed area stays in place, though update still runs.
void SearchArea::moveBy(double dx, double dy)
{
    if (!fixed) {
        center.x += dx;
        center.y += dy;
    }
    update(false);
}

// Unlike the form without dz, this one moves the area whatever fixed says.
void SearchArea::moveBy(double dx, double dy, double dz)
{
    center.x += dx;
    center.y += dy;
    center.z += dz;
    update(false);
}

// Turns the point back by the heading, so that the test can use an upright rectangle. The border
// counts as outside: with width 150, heading 0 and the center at the origin, (74, 0) is inside and
// (75, 0) is not.
int SearchArea::contains(double x, double y) const
{
    Point2d p{x, y};
    rotateAbout2D(p, center.x, center.y, -heading);
    return std::fabs(p.x - center.x) < width / 2.0 && std::fabs(p.y - center.y) < length / 2.0 ? 1 : 0;
}

const char* SearchArea::patternName() const { return pattern ? pattern->name : name; }

// The corners run around the rectangle. Width 150 and length 100 give (-75,-50), (75,-50),
// (75,50), (-75,50) about the center before the turn, which goes the opposite way to the one in
// contains.
void SearchArea::corners(Coord2D out[4]) const
{
    const double hw = width / 2.0, hl = length / 2.0;
    const double sx[4] = {-hw, hw, hw, -hw}, sy[4] = {-hl, -hl, hl, hl};
    for (int i = 0; i < 4; ++i) {
        Point2d p{center.x + sx[i], center.y + sy[i]};
        rotateAbout2D(p, center.x, center.y, heading);
        out[i].x = static_cast<float>(p.x);
        out[i].y = static_cast<float>(p.y);
    }
}

const char* SearchArea::toKml(int mode)
{
    // Empties the text but keeps its buffer for the next use.
    kmlText.used = 0;
    if (kmlText.data)
        kmlText.data[0] = '\0';
    // A view of mode 2 gives output even for an area that is not visible; without a view only
    // visible counts.
    const bool globe = view && view->mode == 2;
    if ((mode == 100 || mode == 101) && (globe || visible)) {
        const std::string owner = kmlEscape(patternName());
        // KML colours run alpha, blue, green, red. Red sits in the low byte of color, so 0x112233
        // becomes ff112233.
        const std::string b = kmlHexByte(color >> 16), g = kmlHexByte(color >> 8), r = kmlHexByte(color);
        std::string text = "    <Style id=\"" + owner + "_Style\">\n      <LineStyle> \n        <color>ff" + b + g + r +
                           "</color> \n        <width>1</width>  \n      </LineStyle> \n      <PolyStyle>  \n"
                           "        <color>ff" +
                           b + g + r + "</color> \n      </PolyStyle>  \n    </Style> \n";
        text += "    <Placemark id=\"rc_" + std::to_string(id) + "\"> \n      <name>" + owner +
                "</name> \n          <visibility>1</visibility> \n      <styleUrl>#" + owner +
                "_Style</styleUrl> \n       <Polygon> \n         <extrude>1</extrude>\n"
                "        <altitudeMode>absolute</altitudeMode> \n         <outerBoundaryIs> \n"
                "          <LinearRing>\n           <coordinates> \n";
        const double hw = width / 2.0, hl = length / 2.0;
        // The fifth corner repeats the first, because a KML LinearRing has to be closed.
        const double sx[5] = {-hw, hw, hw, -hw, -hw}, sy[5] = {-hl, -hl, hl, hl, -hl};
        for (int i = 0; i < 5; ++i) {
            Point2d p{center.x + sx[i], center.y + sy[i]};
            rotateAbout2D(p, center.x, center.y, heading);
            WCoord corner(p.x, p.y, center.z, 0);
            corner.flatToGeo();
            char line[128];
            // Longitude comes first in KML, and flatToGeo leaves it in y.
            std::snprintf(line, sizeof line, "      %f,%f,%f\n", corner.y, corner.x, corner.z);
            text += line;
        }
        text += "            </coordinates> \n           </LinearRing> \n         </outerBoundaryIs> \n"
                "        </Polygon> \n       </Placemark> \n";
        appendText(&kmlText, text.c_str());
    }
    return kmlText.data ? kmlText.data : "";
}

// Speaks for the pattern by kind and name, but carries the area's own id, center and sizes. The
// order of the eight text fields must stay the same as in updateFromGui.
void SearchArea::sendUpdate(int code)
{
    FeatureMessage m;
    m.id = id;
    m.featureKind = pattern ? pattern->featureKind : FT_SPattern;
    m.subKind = kind;
    m.managerKind = manager ? manager->kind : 0;
    m.code = code;
    m.setName(patternName());
    m.x = static_cast<float>(center.x);
    m.y = static_cast<float>(center.y);
    m.z = static_cast<float>(center.z);
    char text[FeatureMessage::kTextSize];
    // The fourth field is sendPending here, and updateFromGui stores it in rebuild. It is reset
    // only after the text has been made.
    std::snprintf(text, sizeof text, "%f\t%f\t%f\t%d\t%d\t%d\t%d\t%d", heading, width, length, sendPending, loop,
                  loopMode, entryGate ? entryGate->side : 0, exitGate ? exitGate->side : 0);
    m.setText(text);
    post("_UpdateFea", m);
    sendPending = 0;
}

void SearchArea::updateFromGui(const FeatureMessage& m)
{
    center.x = m.x;
    center.y = m.y;
    center.z = m.z;
    kind = m.subKind;
    // Preset from the gates because sscanf stops at the first field it cannot read and leaves the
    // rest alone. The text "90\t200\t100" sets heading, width and length, while the loop values
    // and both sides stay as they were.
    int entrySide = entryGate ? entryGate->side : 0, exitSide = exitGate ? exitGate->side : 0;
    std::sscanf(m.text, "%f\t%f\t%f\t%d\t%d\t%d\t%d\t%d", &heading, &width, &length, &rebuild, &loop, &loopMode,
                &entrySide, &exitSide);
    if (entryGate)
        entryGate->side = entrySide;
    if (exitGate)
        exitGate->side = exitSide;
    update(false);
}
