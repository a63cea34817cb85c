/*
 * Keeps a path as an ordered list of owned points plus what is derived from it: the Catmull curve,
 * the length and the point ids. addPoint, insertPointAtScreen and removePoint change the list
 * first and then run rebuildCurve and assignId. Code that moves points or changes the list in
 * another way has to rebuild too, because draw samples the stored curve and not the points.
 * Loading takes two steps: load reads the record, afterLoad makes the ids and the curve. Messages
 * go out through post while the manager runs, and GUI edits come back through onGuiMessage.
 */
#include "features/PathRep.h"

#include <cmath>
#include <cstring>
#include <string>

#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "features/FeatureMgr.h"
#include "features/KmlText.h"
#include "features/RouteSettings.h"
#include "features/ViewModes.h"
#include "foundation/Geometry2D.h"
#include "foundation/IdCounter.h"

namespace {}  // namespace

PathRep::PathRep(const char* text, FeatureMgr* owner) : VFeature(FT_Path, text, owner), points("points", 20, 100)
{
    hideLabel = 1;
}

// The message is built here because it needs the name, kind and manager, which the base part still
// holds while this body runs.
PathRep::~PathRep()
{
    deletePoints();
    curve.reset();
    if (isManagerRunning()) {
        FeatureMessage m = message(0, FeatureMessage::Deleted);
        post("_DeleteFea", m);
    }
}

FeatureMessage PathRep::message(int messageId, int code) const
{
    FeatureMessage m;
    m.id = messageId;
    m.featureKind = featureKind;
    m.managerKind = manager ? manager->kind : 0;
    m.code = code;
    m.setName(name);
    return m;
}

// currentPoint borrows from the list, so it is reset before the points are deleted.
void PathRep::deletePoints()
{
    currentPoint = nullptr;
    points.clear(1);
}

// Point ids are positions counted from 1 and shift with the list: once the second of three points
// is gone, the old third one gets id 2. The path draws its own id only while that is still
// negative.
void PathRep::assignId()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->setId(i + 1);
    if (id < 0)
        id = idNext();
}

// Empties the path but leaves endMode, followTerrain, the reaction and the points in detached as
// they are.
void PathRep::clear()
{
    deletePoints();
    curve.reset();
    if (isManagerRunning()) {
        FeatureMessage m = message(0, FeatureMessage::Deleted);
        post("_DeleteFea", m);
    }
}

void PathRep::write(FILE* file)
{
    std::fprintf(file, "%d\n", points.count);
    for (int i = 0; i < points.count; ++i)
        points.items[i]->write(file);
    std::fprintf(file, "%d\t%d\n", endMode, followTerrain);
    reaction.write(file);
    VFeature::write(file);
}

// The old points are gone even when reading fails, since clear runs first. A failed load returns 0
// and leaves the points read so far in the list, without a curve.
int PathRep::load(FILE* file, int level, int version)
{
    clear();
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    // Each point record takes bytes of its own: a count past the input fails at the first
    // record that is not there, and nothing is sized from it.
    for (int i = 0; i < n; ++i) {
        if (std::feof(file))
            return 0;
        auto* point = new PathPoint(this, 0, 0, 0, manager);
        // The point is not in the list yet, so on failure it has to be deleted here.
        if (!point->load(file, level, version)) {
            delete point;
            return 0;
        }
        if (!points.add(point))
            delete point;
    }
    // Records up to level 147 hold endMode alone; followTerrain then keeps the value it had.
    if (level > 147) {
        if (std::fscanf(file, "%d\t%d\n", &endMode, &followTerrain) != 2)
            return 0;
    } else if (std::fscanf(file, "%d\n", &endMode) != 1) {
        return 0;
    }
    reaction.read(file, version);
    // The common part must still follow, so the end of the input at this place means a cut record.
    if (std::ferror(file) || std::feof(file))
        return 0;
    return VFeature::load(file, level, version);
}

void PathRep::afterLoad()
{
    assignId();
    VFeature::afterLoad();
    for (int i = 0; i < points.count; ++i)
        points.items[i]->afterLoad();
    // Comes last, so that the curve takes the positions as the points' own afterLoad leaves them.
    rebuildCurve();
}

// Starts from a fresh curve each time, so that no control point of an earlier list remains.
void PathRep::rebuildCurve()
{
    curve = std::make_unique<CatmullCurve>();
    for (int i = 0; i < points.count; ++i) {
        const WCoord& p = points.items[i]->position;
        curve->addPoint(Point3d{p.x, p.y, p.z});
    }
    computeLength();
}

// Sums the straight distances between neighbours, not the arc of the curve, and leaves out the
// closing line of endMode 2. Flat points (0,0,0), (3,4,0) and (3,4,12) give a length of 5 + 12 =
// 17 and the result 2; a path of one point or none gives 0 for both.
int PathRep::computeLength()
{
    length = 0;
    int segments = 0;
    for (int i = 0; i + 1 < points.count; ++i, ++segments) {
        const WCoord& a = points.items[i]->position;
        const WCoord& b = points.items[i + 1]->position;
        // The first point's ctype picks the formula for the whole segment, so both ends are
        // expected to share one type.
        const double d = a.ctype == 2 ? a.geoDistanceTo(b) : std::sqrt(a.squaredDistanceTo(b.x, b.y, b.z));
        length += static_cast<float>(d);
    }
    return segments;
}

// The same walk with the height left out: the points (0,0,0), (3,4,0) and (3,4,12) give 5. The
// stored length is not touched.
float PathRep::planarLength() const
{
    float sum = 0;
    for (int i = 0; i + 1 < points.count; ++i) {
        const WCoord& a = points.items[i]->position;
        // A copy, because its height may be replaced by that of a, while the path's point must
        // keep its own.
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

// Returns null when the list does not take the point. currentPoint stays where it was.
PathPoint* PathRep::addPoint(const WCoord& p)
{
    auto* point =
        new PathPoint(this, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), manager);
    point->selected = 1;
    // Done before the add, while the last item is still the previous point. The first point of a
    // path keeps its default settings.
    if (points.count > 0)
        copyRouteSettings(*points.items[points.count - 1], *point);
    if (!points.add(point)) {
        delete point;
        return nullptr;
    }
    rebuildCurve();
    assignId();
    return point;
}

PathPoint* PathRep::addPointAtScreen(float sx, float sy)
{
    TerrainLink* t = terrain();
    // Without a terrain the screen coordinates serve as world coordinates.
    const WCoord world = t ? t->screenToWorld(static_cast<int>(sx), static_cast<int>(sy), 0) : WCoord(sx, sy, 0, 0);
    PathPoint* point = addPoint(world);
    rebuildCurve();
    return point;
}

// The height starts at 0 here, while addPointAtScreen passes the world height on. The new point
// becomes currentPoint, so repeated calls place their points one behind the other in call order.
PathPoint* PathRep::insertPointAtScreen(float sx, float sy)
{
    TerrainLink* t = terrain();
    const WCoord world = t ? t->screenToWorld(static_cast<int>(sx), static_cast<int>(sy), 0) : WCoord(sx, sy, 0, 0);
    auto* point = new PathPoint(this, static_cast<float>(world.x), static_cast<float>(world.y), 0, manager);
    point->selected = 1;
    if (currentPoint)
        copyRouteSettings(*currentPoint, *point);
    if (!points.insertAfter(currentPoint, point, 1)) {
        delete point;
        return nullptr;
    }
    rebuildCurve();
    currentPoint = point;
    assignId();
    return point;
}

// Only lists the point: curve, length and ids stay as they were, so the caller runs rebuildCurve
// and assignId after the last append. The result is 1 for null as well.
int PathRep::appendPoint(PathPoint* point)
{
    if (point)
        points.add(point);
    return 1;
}

int PathRep::removePoint(PathPoint* point)
{
    if (point) {
        // Posted first, because point->id can no longer be read once remove has deleted the point.
        if (isManagerRunning()) {
            FeatureMessage m = message(point->id, FeatureMessage::MemberRemoved);
            post("_RemoveFea", m);
        }
        if (points.contains(point)) {
            if (currentPoint == point)
                currentPoint = nullptr;
            points.remove(point, 1, 1);
        }
    }
    rebuildCurve();
    assignId();
    return 1;
}

// Display concerns the path's own text and goes out as one message. Other codes are handed to the
// points, so an empty path sends nothing for them.
void PathRep::notify(int code)
{
    if (code != FeatureMessage::Display) {
        for (int i = 0; i < points.count; ++i)
            points.items[i]->notifyUpdate(code);
        return;
    }
    if (!isManagerRunning())
        return;
    FeatureMessage m = message(id, code);
    m.subKind = -1;
    m.setText(displayText().c_str());
    post("_UpdateFea", m);
}

void PathRep::copySettingsToAll(const PathPoint* point)
{
    if (!point)
        return;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i] != point)
            copyRouteSettings(*point, *points.items[i]);
}

void PathRep::clampToGround()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->clampToGround();
}

PathPoint* PathRep::findSelectedPoint() const
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->selected)
            return points.items[i];
    return nullptr;
}

// Measured after projection, in the units of sx and sy. A missing end gives 0, which is also the
// distance of a spot right on the segment.
float PathRep::screenDistanceToSegment(float sx, float sy, const PathPoint* a, const PathPoint* b) const
{
    if (!a || !b)
        return 0;
    const Coord3D sa = worldToScreen(a->position.x, a->position.y, a->position.z);
    const Coord3D sb = worldToScreen(b->position.x, b->position.y, b->position.z);
    return static_cast<float>(geoDistPointSegment(sx, sy, sa.x, sa.y, sb.x, sb.y));
}

Root* PathRep::findByKindId(int wantedKind, int wantedId)
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->featureKind == wantedKind && points.items[i]->id == wantedId)
            return points.items[i];
    return VFeature::findByKindId(wantedKind, wantedId);
}

// The points are cleared too, since one selected point is enough for isSelected to answer 1.
void PathRep::deselect()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->selected = 0;
    setSelected(0);
}

void PathRep::setOwner(FeatureMgr* owner)
{
    manager = owner;
    for (int i = 0; i < points.count; ++i)
        points.items[i]->setOwner(owner);
}

namespace {

// A curve point on the screen: z + 1 in 3D views, 0 in 2D.
Coord3D stripVertex(TerrainLink* terrain, const Point3d& p, bool threeD)
{
    const Coord3D s = terrain ? terrain->worldToScreen(p.x, p.y, p.z)
                              : Coord3D{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    return Coord3D{s.x, s.y, threeD ? s.z + 1 : 0.0f};
}

}  // namespace

void PathRep::draw(GlView* v)
{
    if (!v)
        return;
    // Remembered because toKml asks isGlobeView about the view of the last draw.
    view = v;
    v->pushColor(color, 1.0f);
    v->pushLineWidth(lineWidth);
    // A globe view shows the path even when it is not visible. At least one point is needed: with
    // none, the strip size below would be -99 turned into a huge unsigned number.
    if ((isGlobeView(v) || visible) && points.count > 0 && curve) {
        const bool threeD = is3DView(v);
        const int n = points.count;
        TerrainLink* t = terrain();
        // The first point, then a hundred samples per segment from the first point on.
        const int samples = 100 * n;
        // Three points give 300 samples, a strip of 201 entries and i from 0 to 199. A single
        // point gives a strip of one entry, and the loop does not run.
        strip_.resize(static_cast<size_t>(samples - 99));
        strip_[0] = stripVertex(t, *curve->points().items[0], threeD);
        Point3d at;
        for (int i = 0; i <= samples - 101; ++i)
            strip_[static_cast<size_t>(i) + 1] =
                stripVertex(t, curve->pointAt(at, static_cast<double>(i) / samples), threeD);
        v->drawPolyline3D(static_cast<int>(strip_.size()), strip_.data());
        // An unselected path shows only its two ends; the test on n keeps a single point from
        // being drawn twice.
        if (!isSelected()) {
            points.items[0]->draw(v);
            if (n > 1)
                points.items[n - 1]->draw(v);
        } else {
            v->pushColor(v->selectedOutlineColor, 1.0f);
            for (int i = 0; i < n; ++i)
                points.items[i]->draw(v);
            v->popColor();
        }
        if (endMode == 2) {
            const WCoord& first = points.items[0]->position;
            const Coord3D a = worldToScreen(first.x, first.y, first.z);
            curve->pointAt(at, 1.0);
            const Coord3D b = worldToScreen(at.x, at.y, at.z);
            v->pushColor(0.5f, 0.5f, 0.5f);
            if (threeD)
                v->drawStippledLine3D(a.x, a.y, a.z + 1, b.x, b.y, b.z + 1, 1);
            else
                v->drawStippledLine(a.x, a.y, b.x, b.y, 1);
            v->popColor();
        }
    }
    // Outside the condition, so that the two pushes at the top are matched even when nothing was
    // drawn.
    v->popLineWidth();
    v->popColor();
}

// Produces text for modes 100 and 101 only. The result points into kmlText, so it holds until the
// next call changes that buffer.
const char* PathRep::toKml(int mode)
{
    clearKml();
    if ((mode != 100 && mode != 101) || !(isGlobeView(view) || visible))
        return kmlText.data ? kmlText.data : "";
    const std::string named = kmlEscape(name);
    std::string text = "    <Style id=\"" + named + "_Style\"> \n" + "      <LineStyle> \n" +
                       "        <color>7f00ffff</color> \n" + "        <width>1</width>  \n" + "      </LineStyle> \n" +
                       "      <PolyStyle>  \n" + "        <color>7f00ff00</color>  \n" + "      </PolyStyle>  \n" +
                       "    </Style> \n";
    text += "    <Placemark id=\"ph_" + std::to_string(id) + "\"> \n" + "      <name>Absolute Extruded</name>  \n" +
            "      <styleUrl>#" + named + "_Style</styleUrl> \n" + "      <LineString> \n" +
            "        <extrude>1</extrude> \n" + "        <tessellate>1</tessellate> \n" +
            "        <altitudeMode>absolute</altitudeMode> \n" + "        <coordinates> \n";
    for (int i = 0; i < points.count; ++i) {
        WCoord g = points.items[i]->position;
        g.flatToGeo();
        char line[160];
        // KML wants longitude, latitude, height. After flatToGeo the longitude is in y and the
        // latitude in x, hence the swapped order.
        std::snprintf(line, sizeof line, "         %f,%f,%f\n", g.y, g.x, g.z);
        text += line;
    }
    text += "        </coordinates> \n      </LineString> \n    </Placemark> \n";
    appendText(&kmlText, text.c_str());
    return kmlText.data;
}

VFeature* PathRep::cloneAt(float dx, float dy)
{
    auto* copy = new PathRep(name, manager);
    copyTo(copy);
    // The copies lose their fixed flags: the source's say which points stay.
    for (int i = 0; i < copy->points.count && i < points.count; ++i) {
        if (points.items[i]->fixed)
            continue;
        PathPoint* p = copy->points.items[i];
        // The offset is cut to whole units: 2.7 moves the point by 2, and -0.9 does not move it at
        // all.
        p->position.x += static_cast<int>(dx);
        p->position.y += static_cast<int>(dy);
        p->notifyUpdate(FeatureMessage::Changed);
        p->project();
    }
    // copyTo built the curve from the unmoved positions, so it is made again after the shift.
    copy->rebuildCurve();
    return copy;
}

void PathRep::copyTo(VFeature* dest) const
{
    auto* d = dynamic_cast<PathRep*>(dest);
    // Copying onto itself must stop here, or deletePoints below would destroy the points about to
    // be copied.
    if (!d || d == this)
        return;
    reaction.copyTo(&d->reaction);
    d->endMode = endMode;
    d->followTerrain = followTerrain;
    d->length = length;
    VFeature::copyTo(d);
    d->deletePoints();
    d->curve.reset();
    for (int i = 0; i < points.count; ++i) {
        auto* p = static_cast<PathPoint*>(points.items[i]->cloneAt(0, 0));
        // cloneAt made the point for this path, so path and manager are switched to the
        // destination.
        p->path = d;
        p->manager = d->manager;
        if (!d->points.add(p))
            delete p;
    }
    d->rebuildCurve();
    d->assignId();
}

void PathRep::onGuiMessage(const FeatureMessage& m)
{
    if (std::strcmp(m.name, name) == 0)
        updateFromGui(m);
}

// Finds the point by the message's id. An unknown id creates a point, unless the message is a
// removal, which then leaves the list alone. assignId is not called: when the GUI removes id 2 of
// three points, the others keep 1 and 3.
void PathRep::updateFromGui(const FeatureMessage& m)
{
    if (m.code == FeatureMessage::Display) {
        applyDisplayText(m.text);
        return;
    }
    PathPoint* found = nullptr;
    for (int i = 0; i < points.count && !found; ++i)
        if (points.items[i]->id == m.id)
            found = points.items[i];
    if (found && m.code == FeatureMessage::MemberRemoved) {
        // Out of the path, but still the path's to delete: a caller may hold it.
        points.remove(found, 0, 1);
        found->listed = 0;
        detached.add(found, 1);
        if (currentPoint == found)
            currentPoint = nullptr;
    } else if (found) {
        found->updateFromGui(m);
    } else if (m.code != FeatureMessage::MemberRemoved) {
        auto* point = new PathPoint(this);
        point->setId(m.id);
        if (points.add(point))
            point->updateFromGui(m);
        else
            delete point;
    }
    rebuildCurve();
}
