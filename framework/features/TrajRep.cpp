/*
 * Owns the ordered points of one route and keeps two derived things in step with them: ids that
 * run from 1 in route order, and segment lengths with their total. The flags numbered and measured
 * say whether these still match; an edit here either updates them at once or clears a flag.
 * distanceAlong and distanceBetween read the stored segment lengths, so the route must be measured
 * before they are asked. The same class loads and saves the route, applies GUI messages, draws it
 * and writes it as KML, the last two sharing the view that draw remembers.
 */
#include "features/TrajRep.h"

#include <cmath>
#include <cstring>
#include <string>

#include "dbmodel/DModRep.h"
#include "dbmodel/GlView.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/KmlText.h"
#include "foundation/Geometry2D.h"
#include "foundation/IdCounter.h"

namespace {

constexpr float kNoRoute = 1e9f;

TerrainLink* terrainOf(const FeatureMgr* manager)
{
    return manager && manager->scenario ? manager->scenario->terrain : nullptr;
}

// Great circle from a geodetic point, else straight in 3D.
double distanceFrom(const WCoord& from, const WCoord& to)
{
    if (from.ctype == 2)
        return from.geoDistanceTo(to);
    return std::sqrt(from.squaredDistanceTo(to.x, to.y, to.z));
}

bool isThreeD(const GlView* view) { return view->mode == 1 || view->mode == 2; }

void appendLine(TextBuffer* buffer, const std::string& text) { appendText(buffer, (text + "\n").c_str()); }

}  // namespace

TrajRep::TrajRep(const char* text, FeatureMgr* owner) : VFeature(FT_Trajectory, text, owner)
{
    points.mode = 1;
    takenOut.mode = 1;
    hideLabel = 1;
}

TrajRep::~TrajRep()
{
    // currentPoint borrows from points, so it is cleared before they are deleted. takenOut holds
    // points removed through the GUI, which this route still owns.
    currentPoint = nullptr;
    points.clear(1);
    takenOut.clear(1);
    setSelected(0);
    postDeleted();
}

void TrajRep::postDeleted()
{
    FeatureMessage message;
    message.featureKind = FT_Trajectory;
    message.managerKind = FT_Trajectory;
    message.code = FeatureMessage::Deleted;
    message.setName(name);
    post("_DeleteFea", message);
}

void TrajRep::clear()
{
    currentPoint = nullptr;
    points.clear(1);
    takenOut.clear(1);
    // An empty route counts as measured with length 0, so the first appendMeasured can take a
    // short path. It is not numbered, so that same append runs assignId.
    numbered = false;
    measured = true;
    length = 0;
    setSelected(0);
    postDeleted();
    VFeature::clear();
}

// Record: points, the settings line by level, the reaction, the common part.
int TrajRep::load(FILE* file, int level, int version)
{
    // The old points go first, so a load replaces the route; when it fails, the points read up to
    // then stay in it.
    clear();
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    // Each point is at least its position lines: a count past the input fails at the
    // first point that is not there, and nothing is allocated from the count.
    for (int i = 0; i < n; ++i) {
        if (std::feof(file))
            return 0;
        auto* point = new TrajPoint(this, 0, 0, 0, manager);
        if (!point->load(file, level, version)) {
            delete point;
            return 0;
        }
        if (!points.add(point))
            delete point;  // the array could not grow: the point is dropped
    }
    int got = 0;
    // The settings line grew with the level, and fields a record lacks keep their present value:
    // level 200 reads endMode and followTerrain, 260 adds option, and 261 on adds turnTime. write
    // puts out four fields, the form read from 261 on.
    if (level <= 147)
        got = std::fscanf(file, "%d\n", &endMode) == 1;
    else if (level <= 259)
        got = std::fscanf(file, "%d\t%d\n", &endMode, &followTerrain) == 2;
    else if (level == 260)
        got = std::fscanf(file, "%d\t%d\t%d\n", &endMode, &followTerrain, &option) == 3;
    else
        got = std::fscanf(file, "%d\t%d\t%d\t%d\n", &endMode, &followTerrain, &option, &turnTime) == 4;
    if (!got)
        return 0;
    reaction.read(file, version);
    if (std::ferror(file))
        return 0;
    numbered = false;
    measured = false;
    return VFeature::load(file, level, version);
}

void TrajRep::write(FILE* file)
{
    std::fprintf(file, "%d\n", points.count);
    for (int i = 0; i < points.count; ++i)
        points.items[i]->write(file);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", endMode, followTerrain, option, turnTime);
    reaction.write(file);
    VFeature::write(file);
}

void TrajRep::afterLoad()
{
    assignId();
    VFeature::afterLoad();
    for (int i = 0; i < points.count; ++i)
        points.items[i]->afterLoad();
    computeLengths();
}

// A point's id is its index plus 1, so ids shift after an insert or a removal: with the second of
// four points gone, old 3 and 4 become 2 and 3. The route's own id is taken from idNext while it
// is still negative and then stays.
void TrajRep::assignId()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->setId(i + 1);
    numbered = true;
    if (id < 0)
        setId(idNext());
}

// Lengths ------------------------------------------------------------------------------

void TrajRep::computeLengths()
{
    // A point holds the length of the segment that leaves it. For flat points (0,0), (3,4) and
    // (3,10) the segments are 5, 6 and 0, and length is 11.
    for (int i = 0; i + 1 < points.count; ++i)
        points.items[i]->segmentLength =
            static_cast<float>(distanceFrom(points.items[i]->position, points.items[i + 1]->position));
    if (points.count > 0) {
        // No segment leaves the last point; a value kept from before a removal would be added in
        // by distanceAlong.
        points.items[points.count - 1]->segmentLength = 0;
        length = distanceAlong(points.items[0]->position, 0, -1);
    } else {
        length = 0;
    }
    measured = true;
}

// Measures from start to point first, then along the route up to point end: first 1 and end 3 add
// the segments that leave points 1 and 2. An end of -1 or past the count runs to the last point,
// and a first out of range gives 0.
float TrajRep::distanceAlong(const WCoord& start, int first, int end) const
{
    if (first < 0 || first >= points.count)
        return 0;
    if (end == -1 || end > points.count)
        end = points.count;
    float sum = static_cast<float>(distanceFrom(start, points.items[first]->position));
    for (int i = first; i < end; ++i)
        sum += points.items[i]->segmentLength;
    return sum;
}

// Joins a and b to their nearest points and follows the route between them when b's point comes
// later. With flat points (0,0), (10,0) and (20,0), a at (1,0) and b at (20,3), the nearest are 0
// and 2: 1 + 20 along the route, then 3, gives 24. On a tie the earlier point wins.
float TrajRep::distanceBetween(const WCoord& a, const WCoord& b) const
{
    if (points.count < 2)
        return static_cast<float>(distanceFrom(a, b));
    int ia = 0;
    int ib = 0;
    double bestA = 0;
    double bestB = 0;
    for (int i = 0; i < points.count; ++i) {
        const WCoord& p = points.items[i]->position;
        const double da = distanceFrom(p, a);
        const double db = distanceFrom(p, b);
        if (i == 0 || da < bestA) {
            bestA = da;
            ia = i;
        }
        if (i == 0 || db < bestB) {
            bestB = db;
            ib = i;
        }
    }
    const float along =
        ib > ia ? distanceAlong(a, ia, ib) : static_cast<float>(distanceFrom(a, points.items[ia]->position));
    return along + static_cast<float>(distanceFrom(points.items[ib]->position, b));
}

WCoord TrajRep::interpolate(int index, float fraction) const
{
    if (index < 0 || index + 1 >= points.count)
        return WCoord();
    return *points.items[index]->position.lerp(points.items[index + 1]->position, fraction);
}

float TrajRep::distanceToRoute(const WCoord& p) const
{
    float best = kNoRoute;
    for (int i = 0; i + 1 < points.count; ++i) {
        const float d =
            static_cast<float>(p.distanceToSegment(points.items[i]->position, points.items[i + 1]->position));
        if (d < best)
            best = d;
    }
    return best;
}

float TrajRep::planarLength() const
{
    float sum = 0;
    for (int i = 0; i + 1 < points.count; ++i) {
        const WCoord& a = points.items[i]->position;
        // A copy, because the geodetic case overwrites z so that the climb drops out of the
        // distance. A flat step from (0,0,0) to (3,4,100) counts 5 here, where computeLengths
        // includes the height.
        WCoord b = points.items[i + 1]->position;
        if (a.ctype == 2) {
            b.z = a.z;
            sum += static_cast<float>(a.geoDistanceTo(b));
        } else {
            sum += static_cast<float>(std::hypot(b.x - a.x, b.y - a.y));
        }
    }
    return sum;
}

// Navigation ---------------------------------------------------------------------------

int TrajRep::indexOf(const TrajPoint* point) const
{
    if (!point)
        return -1;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i] == point)
            return i;
    return -1;
}

// A direction above 0 goes forward and other values, 0 included, go back; previousInDirection
// relies on this when it passes 0.
TrajPoint* TrajRep::nextInDirection(TrajPoint* point, int direction) const
{
    const int at = indexOf(point);
    if (at < 0)
        return nullptr;
    return pointAt(direction > 0 ? at + 1 : at - 1);
}

TrajPoint* TrajRep::previousInDirection(TrajPoint* point, int direction) const
{
    return nextInDirection(point, direction > 0 ? 0 : 1);
}

TrajPoint* TrajRep::startInDirection(int direction) const
{
    return direction > 0 ? pointAt(0) : pointAt(points.count - 1);
}

TrajPoint* TrajRep::endInDirection(int direction) const
{
    return direction > 0 ? pointAt(points.count - 1) : pointAt(0);
}

// Editing ------------------------------------------------------------------------------

void TrajRep::appendMeasured(TrajPoint* point)
{
    // The point is handed over here and deleted if the array cannot take it. That is why addMade
    // compares the count before it returns the pointer.
    if (!points.add(point)) {
        delete point;
        return;
    }
    const int n = points.count;
    // While the route is measured, an append costs one distance: a length of 11 and a new segment
    // of 4 give 15. A stale total can't be extended that way, so it gets the full pass.
    if (!measured) {
        computeLengths();
    } else if (n == 1) {
        point->segmentLength = 0;
        length = distanceAlong(point->position, 0, -1);
    } else {
        // The full pass adds the segments in order and the old last one was 0: adding
        // the new segment to the sum gives the same bits.
        TrajPoint* before = points.items[n - 2];
        before->segmentLength = static_cast<float>(distanceFrom(before->position, point->position));
        point->segmentLength = 0;
        length += before->segmentLength;
    }
    if (numbered) {
        point->setId(n);
        if (id < 0)
            setId(idNext());
    } else {
        assignId();
    }
}

TrajPoint* TrajRep::addPoint(const WCoord& where) { return addMade(where, false); }

TrajPoint* TrajRep::addPointAt(const WCoord& where) { return addMade(where, true); }

// The constructor narrows to float, sets type 0 and may take the ground height. With whole set,
// the full coordinate is put back over that, with its own type and z.
TrajPoint* TrajRep::addMade(const WCoord& where, bool whole)
{
    auto* point = new TrajPoint(this, static_cast<float>(where.x), static_cast<float>(where.y),
                                static_cast<float>(where.z), manager);
    if (whole)
        point->position = where;
    point->selected = 1;
    // Has to come before the append: afterwards the last point is the new one, which would copy
    // its settings from itself.
    if (points.count > 0)
        point->copySettingsFrom(*points.items[points.count - 1]);
    const int before = points.count;
    appendMeasured(point);
    return points.count > before ? point : nullptr;
}

TrajPoint* TrajRep::addPointAtScreen(int sx, int sy)
{
    TerrainLink* terrain = terrainOf(manager);
    if (!terrain)
        return nullptr;
    return addPoint(terrain->screenToWorld(sx, sy, 0));
}

TrajPoint* TrajRep::insertPointAtScreen(int sx, int sy)
{
    TerrainLink* terrain = terrainOf(manager);
    if (!terrain)
        return nullptr;
    const WCoord where = terrain->screenToWorld(sx, sy, 0);
    auto* point = new TrajPoint(this, static_cast<float>(where.x), static_cast<float>(where.y), 0, manager);
    point->selected = 1;
    // The new point goes right after currentPoint, or to the end when there is none or it is the
    // last. It then becomes current, so repeated inserts follow one another.
    const int at = indexOf(currentPoint);
    if (at >= 0) {
        point->copySettingsFrom(*currentPoint);
        point->position.z = currentPoint->position.z;
    }
    const int ok = at >= 0 && at + 1 < points.count ? points.insertAt(at + 1, point) : points.add(point);
    if (!ok) {
        delete point;
        return nullptr;
    }
    currentPoint = point;
    // An insert changes the segments on both sides of the point and the ids behind it, so lengths
    // and ids are redone in full.
    computeLengths();
    assignId();
    return point;
}

int TrajRep::appendPoint(TrajPoint* point)
{
    if (point && points.add(point))
        numbered = false;
    return 1;
}

int TrajRep::removePoint(TrajPoint* point, int postIt)
{
    if (!point)
        return 0;
    if (postIt) {
        // The message is filled first because it needs the point's id, and the removal below
        // deletes the point.
        FeatureMessage message;
        message.id = point->id;
        message.featureKind = FT_Trajectory;
        message.managerKind = FT_Trajectory;
        message.code = FeatureMessage::MemberRemoved;
        message.setName(name);
        post("_RemoveFea", message);
    }
    for (int i = points.count - 1; i >= 0; --i) {
        if (points.items[i] != point)
            continue;
        if (currentPoint == point)
            currentPoint = nullptr;
        points.removeAt(i, 1);
        break;
    }
    computeLengths();
    assignId();
    return 1;
}

void TrajRep::postDisplay()
{
    FeatureMessage message;
    message.id = id;
    message.featureKind = FT_Trajectory;
    message.subKind = -1;
    message.managerKind = FT_Trajectory;
    message.code = FeatureMessage::Display;
    message.setName(name);
    // View mode 2 shows a hidden route as well, so the message says it is shown; draw and toKml
    // make the same exception.
    const int shown = view && view->mode == 2 ? 1 : visible;
    char text[FeatureMessage::kTextSize];
    std::snprintf(text, sizeof text, "%d\t%d\t%d", shown, lineWidth, color);
    message.setText(text);
    post("_UpdateFea", message);
}

void TrajRep::notify(int code)
{
    // Display concerns the route as a whole and goes out as one message. Other codes go out once
    // per point, and then the lengths are measured.
    if (code == FeatureMessage::Display) {
        postDisplay();
        return;
    }
    for (int i = 0; i < points.count; ++i)
        points.items[i]->notifyUpdate(code);
    computeLengths();
}

void TrajRep::clampToGround()
{
    // The points take the ground height here whatever followTerrain says.
    if (TerrainLink* terrain = terrainOf(manager))
        for (int i = 0; i < points.count; ++i)
            points.items[i]->position.z = terrain->getAltitude(points.items[i]->position);
    computeLengths();
}

void TrajRep::copySettingsToAll(const TrajPoint* point)
{
    if (!point)
        return;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i] != point)
            points.items[i]->copySettingsFrom(*point);
}

TrajPoint* TrajRep::findSelectedPoint() const
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->selected)
            return points.items[i];
    return nullptr;
}

float TrajRep::screenDistanceToSegment(float sx, float sy, const TrajPoint* a, const TrajPoint* b) const
{
    TerrainLink* terrain = terrainOf(manager);
    if (!terrain || !a || !b)
        return kNoRoute;
    const Coord2D pa = terrain->toScreen(a->position.x, a->position.y);
    const Coord2D pb = terrain->toScreen(b->position.x, b->position.y);
    return static_cast<float>(geoDistPointSegment(sx, sy, pa.x, pa.y, pb.x, pb.y));
}

// Feature slots ------------------------------------------------------------------------

Root* TrajRep::findByKindId(int wantedKind, int wantedId)
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->featureKind == wantedKind && points.items[i]->id == wantedId)
            return points.items[i];
    return VFeature::findByKindId(wantedKind, wantedId);
}

VFeature* TrajRep::hitTest(const Coord2D&)
{
    editState = 0;
    return nullptr;
}

int TrajRep::endDrag(float, float)
{
    editState = 0;
    return 0;
}

int TrajRep::isSelected()
{
    if (selected)
        return 1;
    // Reads the field and not TrajPoint::isSelected, which answers 1 for every point and would
    // make a route with points look selected at all times.
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->selected)
            return 1;
    return 0;
}

void TrajRep::deselect()
{
    // isSelected looks at the points too, so clearing the route's flag alone would leave it
    // selected.
    for (int i = 0; i < points.count; ++i)
        points.items[i]->selected = 0;
    setSelected(0);
}

void TrajRep::setOwner(FeatureMgr* owner)
{
    VFeature::setOwner(owner);
    // Points reach the terrain through their own manager pointer, which has to follow the route's.
    for (int i = 0; i < points.count; ++i)
        points.items[i]->setOwner(owner);
}

void TrajRep::copyTo(VFeature* dest) const
{
    auto* to = dynamic_cast<TrajRep*>(dest);
    if (!to || to == this)
        return;
    copyBaseFields(to);
    reaction.copyTo(&to->reaction);
    to->followTerrain = followTerrain;
    to->endMode = endMode;
    to->option = option;
    to->turnTime = turnTime;
    to->length = length;
    VFeature::copyTo(to);
    to->currentPoint = nullptr;
    to->points.clear(1);
    for (int i = 0; i < points.count; ++i) {
        auto* copy = static_cast<TrajPoint*>(points.items[i]->cloneAt(0, 0));
        // A clone still names the source route; left so, it would follow that route's terrain rule
        // and mark that route's lengths stale when moved.
        copy->trajectory = to;
        if (!to->points.add(copy, 1))
            delete copy;
    }
    // The clones brought their segment lengths with them, so the source's flag holds here as well.
    to->measured = measured;
    to->assignId();
}

VFeature* TrajRep::cloneAt(float dx, float dy)
{
    auto* copy = new TrajRep(name, manager);
    copyTo(copy);
    // Offsets are cut to whole units towards zero: 2.7 shifts by 2 and -0.5 by 0. When both come
    // to 0, the copied lengths still hold.
    const double sx = static_cast<int>(dx);
    const double sy = static_cast<int>(dy);
    // A copy's points lose their fixed flag: the source's says which stay in place.
    for (int i = 0; i < copy->points.count && i < points.count; ++i) {
        TrajPoint* point = copy->points.items[i];
        if (points.items[i]->fixed)
            continue;
        point->position.x += sx;
        point->position.y += sy;
        point->notifyUpdate(FeatureMessage::Changed);
        point->project();
    }
    if (sx != 0 || sy != 0)
        copy->measured = false;
    return copy;
}

// GUI ----------------------------------------------------------------------------------

void TrajRep::updateFromGui(const FeatureMessage& message)
{
    if (message.code == FeatureMessage::Display) {
        char text[FeatureMessage::kTextSize + 1] = {};
        std::memcpy(text, message.text, FeatureMessage::kTextSize);
        int width = lineWidth;
        int rgb = color;
        // Fields missing from the text keep the present visibility, width and colour. The order is
        // the one postDisplay writes.
        std::sscanf(text, "%hd\t%d\t%d", &visible, &width, &rgb);
        setLineWidth(width);
        setColor(rgb);
        return;
    }
    // The id decides what happens: a known one is updated or taken out, an unknown one makes a new
    // point under the GUI's id, and removing an unknown one changes nothing.
    int at = -1;
    for (int i = 0; i < points.count && at < 0; ++i)
        if (points.items[i]->id == message.id)
            at = i;
    if (at >= 0 && message.code == FeatureMessage::MemberRemoved) {
        // The point leaves the route but stays ours until we are deleted: the GUI may
        // still hold it.
        TrajPoint* point = points.items[at];
        points.removeAt(at, 0);
        point->listed = 0;
        if (currentPoint == point)
            currentPoint = nullptr;
        takenOut.add(point);
        numbered = false;
    } else if (at >= 0) {
        points.items[at]->updateFromGui(message);
    } else if (message.code != FeatureMessage::MemberRemoved) {
        auto* point = new TrajPoint(this);
        point->setId(message.id);
        if (points.add(point)) {
            numbered = false;
            point->updateFromGui(message);
        } else {
            delete point;
        }
    }
    computeLengths();
}

void TrajRep::onGuiMessage(const FeatureMessage& message)
{
    if (std::strncmp(message.name, name, FeatureMessage::kNameSize) == 0)
        updateFromGui(message);
}

// Drawing ------------------------------------------------------------------------------

void TrajRep::draw(GlView* target)
{
    // Stored before the null test, so drawing with null also clears it. postDisplay and toKml read
    // its mode later, so the view has to live until then.
    view = target;
    if (!target)
        return;
    // color holds red in its low byte: 0x0080FF is red 255, green 128 and blue 0, scaled here to
    // 1.0, about 0.5 and 0.
    target->colorR = static_cast<float>(color & 0xFF) / 255.0f;
    target->colorG = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    target->colorB = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    target->lineWidth = lineWidth < 1e-7f ? 0.0f : static_cast<float>(lineWidth);
    if ((target->mode != 2 && !visible) || points.count == 0)
        return;
    TerrainLink* terrain = terrainOf(manager);
    if (!terrain)
        return;
    const bool threeD = isThreeD(target);
    // The reference altitude of the drops is the map's zero level.
    const auto ground = [&](const WCoord& w) { return terrain->worldToScreen(w.x, w.y, 0.0).z; };
    const int n = points.count;
    Coord3D previous =
        terrain->worldToScreen(points.items[0]->position.x, points.items[0]->position.y, points.items[0]->position.z);
    const WCoord* previousWorld = &points.items[0]->position;
    const Coord3D first = previous;
    // At i = 0 previous and at are the same place. Later passes draw the segment that arrives at
    // point i and, in 3D, the drop line under the point before it, which is why the last point's
    // drop comes after the loop.
    for (int i = 0; i < n; ++i) {
        const WCoord& w = points.items[i]->position;
        const Coord3D at = terrain->worldToScreen(w.x, w.y, w.z);
        if (threeD) {
            target->drawLine3D(previous.x, previous.y, previous.z + 1, at.x, at.y, at.z + 1);
            target->drawStippledLine3D(previous.x, previous.y, previous.z + 1, previous.x, previous.y,
                                       ground(*previousWorld), 1);
        } else {
            target->drawLine(previous.x, previous.y, at.x, at.y);
        }
        // With endMode 3 the first segment also gets a head pointing back at the start; on a route
        // of two points both heads sit on that one segment.
        const bool returnArrow = i == 1 && endMode == 3;
        const bool endArrow = i == n - 1;
        if (returnArrow || endArrow) {
            target->pushColor(color, 0.8f);
            const float size = threeD ? 5.0f : 10.0f;
            const float lift = threeD ? 1.0f : 0.0f;
            if (returnArrow)
                target->drawArrowHead(at.x, at.y, threeD ? at.z + lift : 0, previous.x, previous.y,
                                      threeD ? previous.z + lift : 0, size, 0);
            if (endArrow)
                target->drawArrowHead(previous.x, previous.y, threeD ? previous.z + lift : 0, at.x, at.y,
                                      threeD ? at.z + lift : 0, size, 0);
            target->popColor();
        }
        previous = at;
        previousWorld = &w;
    }
    target->drawStippledLine3D(previous.x, previous.y, previous.z, previous.x, previous.y, ground(*previousWorld), 1);
    // endMode 2 closes the route with a stippled line between its first and last points.
    if (endMode == 2) {
        if (threeD)
            target->drawStippledLine3D(first.x, first.y, first.z + 1, previous.x, previous.y, previous.z + 1, 1);
        else
            target->drawStippledLine(first.x, first.y, previous.x, previous.y, 1);
    }
    if (!isSelected())
        return;
    target->pushColor(target->selectedOutlineColor, 1.0f);
    for (int i = 0; i < n; ++i)
        points.items[i]->drawMark(target);
    target->popColor();
}

// KML ----------------------------------------------------------------------------------

const char* TrajRep::toKml(int mode)
{
    // Emptied before the early returns, so a refused call leaves no older text behind. The
    // returned pointer is into this route's own buffer, and the next call overwrites it.
    kmlText.used = 0;
    if (kmlText.data)
        kmlText.data[0] = '\0';
    if (mode != 100 && mode != 101)
        return "";
    if (!((view && view->mode == 2) || visible))
        return "";
    // The name goes into an attribute and into element text, where characters such as & and <
    // would break the XML.
    const std::string label = kmlEscape(name);
    char colour[16];
    // KML orders a colour as alpha, blue, green, red, so the bytes go out from the high one down:
    // 0x0000FF, plain red, becomes ff0000ff.
    std::snprintf(colour, sizeof colour, "%02x%02x%02x", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
    const std::string colourLine = std::string("        <color>ff") + colour + "</color> ";
    appendLine(&kmlText, "    <Style id=\"" + label + "_Style\">");
    appendLine(&kmlText, "      <LineStyle> ");
    appendLine(&kmlText, colourLine);
    appendLine(&kmlText, "        <width>2</width>  ");
    appendLine(&kmlText, "      </LineStyle> ");
    appendLine(&kmlText, "      <PolyStyle>  ");
    appendLine(&kmlText, colourLine);
    appendLine(&kmlText, "      </PolyStyle>  ");
    appendLine(&kmlText, "    </Style> ");
    appendLine(&kmlText, "    <Placemark id=\"tj_" + std::to_string(id) + "\"> ");
    appendLine(&kmlText, "      <name>" + label + "</name> ");
    appendLine(&kmlText, "      <styleUrl>#" + label + "_Style</styleUrl> ");
    appendLine(&kmlText, "      <LineString> ");
    appendLine(&kmlText, "        <extrude>0</extrude> ");
    appendLine(&kmlText, "        <tessellate>1</tessellate> ");
    appendLine(&kmlText, "        <altitudeMode>absolute</altitudeMode> ");
    appendLine(&kmlText, "        <coordinates> ");
    for (int i = 0; i < points.count; ++i) {
        // A copy, so the route keeps its own coordinates while the text gets geodetic ones.
        WCoord p = points.items[i]->position;
        if (p.ctype == 0)
            p.flatToGeo();
        else if (p.ctype != 2)
            p.convertTo(2);
        char line[128];
        // KML wants longitude before latitude, so y, which holds the longitude here, is printed
        // first.
        std::snprintf(line, sizeof line, "         %f,%f,%f", p.y, p.x, p.z);
        appendLine(&kmlText, line);
    }
    appendLine(&kmlText, "        </coordinates> ");
    appendLine(&kmlText, "      </LineString> ");
    appendLine(&kmlText, "    </Placemark> ");
    return kmlText.data ? kmlText.data : "";
}
