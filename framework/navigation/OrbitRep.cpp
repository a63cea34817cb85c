/*
 * Keeps the classical elements of an orbit, reads and writes them by file version, and turns them
 * into a ground track. setupModel pushes the elements into the two-body model and writes the
 * derived values back; updateTrack then samples that model through trackSpan and addSample, so
 * without an earlier setupModel there is no track. The record owns its model, satellite and track
 * points. A copy gets the elements and the points, but neither model nor satellite.
 */
#include "navigation/OrbitRep.h"

#include <algorithm>

#include "navigation/OrbitList.h"
#include "navigation/TwoBody.h"
#include "orbit/Geo.h"
#include "orbit/Satellite.h"

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
}

OrbitRep::OrbitRep(OrbitList* list, int px, int py, const char* text) : BaseObj(kKind, text), x(px), y(py), owner(list)
{}

OrbitRep::OrbitRep(const OrbitRep* source) : BaseObj(kKind, nullptr)
{
    if (source)
        source->copyInto(this);
}

OrbitRep::~OrbitRep()
{
    // The listener is told first, while the track and the model still exist.
    if (listener)
        listener->forget(this);
    releaseModel();
}

void OrbitRep::clear()
{
    purgeHook();
    BaseObj::clear();
}

void OrbitRep::releaseModel()
{
    track.clear(1);
    trackDate = 0;
    delete satellite;  // before the model it was built on
    satellite = nullptr;
    delete model;
    model = nullptr;
}

// Each track point is allocated anew, so both records can delete their own. The target's model,
// satellite and listener stay as they are; a model it already has keeps the old elements until the
// next setupModel.
void OrbitRep::copyInto(OrbitRep* other) const
{
    if (!other || other == this)
        return;
    const_cast<OrbitRep*>(this)->copyTo(other);
    other->removeMark = removeMark;
    other->option1 = option1;
    other->visible = visible;
    other->spanFactor = spanFactor;
    other->spanMode = spanMode;
    other->isTle = isTle;
    other->x = x;
    other->y = y;
    other->semiMajor = semiMajor;
    other->eccentricity = eccentricity;
    other->inclination = inclination;
    other->argPerigee = argPerigee;
    other->raan = raan;
    other->meanAnomaly = meanAnomaly;
    other->perigeeAlt = perigeeAlt;
    other->apogeeAlt = apogeeAlt;
    other->period = period;
    other->semiMinor = semiMinor;
    other->meanMotion = meanMotion;
    other->trueAnomaly = trueAnomaly;
    other->epoch = epoch;
    other->owner = owner;
    other->trackDate = trackDate;
    other->track.clear(1);
    for (int i = 0; i < track.count; ++i)
        if (track.items[i] && !other->track.add(new OrbitTrackPoint(*track.items[i])))
            break;
}

// The record's part of the orbit section, in the order of the format's lines.
void OrbitRep::write(FILE* file)
{
    BaseObj::write(file);
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\n", visible, spanFactor, spanMode, x, y);
    std::fprintf(file, "%f\t%f\t%f\t%f\t%f\t%f\n", raan, perigeeAlt, apogeeAlt, eccentricity, inclination, period);
    std::fprintf(file, "%d\t%d\t%f\n", option1, isTle, 0.0);
    std::fprintf(file, "%f\t%f\t%f\t%f\t%f\n", meanAnomaly, meanMotion, semiMajor, semiMinor, argPerigee);
    std::fprintf(file, "%f\t%f\n", trueAnomaly, epoch);
}

// The result is dropped here, so a caller that must know of a damaged line calls readRecord, which
// also picks the layout of a derived record.
void OrbitRep::read(FILE* file, int version) { readRecord(file, version); }

int OrbitRep::readRecord(FILE* file, int version)
{
    clear();
    BaseObj::read(file, version);
    if (std::ferror(file))
        return 0;
    if (std::fscanf(file, "%hd\t%hd\t%hd\t%d\t%d\n", &visible, &spanFactor, &spanMode, &x, &y) != 5)
        return 0;
    if (std::fscanf(file, "%lf\t%lf\t%lf\t%lf\t%lf\t%lf\n", &raan, &perigeeAlt, &apogeeAlt, &eccentricity, &inclination,
                    &period) != 6)
        return 0;
    return readElementLines(file, version);
}

int OrbitRep::readElementLines(FILE* file, int version)
{
    // Up to 420 the flags share one line with four elements and no mean motion is stored, so
    // meanMotion keeps its value until setupModel computes it. From 421 the flags have their own
    // line and the mean motion is read with the elements.
    if (version <= 420) {
        if (std::fscanf(file, "%hd\t%hd\t%lf\t%lf\t%lf\t%lf\n", &option1, &isTle, &meanAnomaly, &semiMajor, &semiMinor,
                        &argPerigee) != 6)
            return 0;
    } else {
        if (version == 421) {
            if (std::fscanf(file, "%hd\t%hd\n", &option1, &isTle) != 2)
                return 0;
        } else {
            float dropped = 0.0f;  // stored as 0, never used
            if (std::fscanf(file, "%hd\t%hd\t%f\n", &option1, &isTle, &dropped) != 3)
                return 0;
        }
        if (std::fscanf(file, "%lf\t%lf\t%lf\t%lf\t%lf\n", &meanAnomaly, &meanMotion, &semiMajor, &semiMinor,
                        &argPerigee) != 5)
            return 0;
    }
    // Up to 432, and in 450, no epoch follows and the field keeps its value. Versions 433 to 435
    // store the epoch alone; the others, such as 436 or 451, put the true anomaly before it.
    if (version <= 432 || version == 450)
        return 1;
    if (version <= 435)
        return std::fscanf(file, "%lf\n", &epoch) == 1 ? 1 : 0;
    return std::fscanf(file, "%lf\t%lf\n", &trueAnomaly, &epoch) == 2 ? 1 : 0;
}

void OrbitRep::moveBy(int dx, int dy)
{
    x += dx;
    y += dy;
}

void OrbitRep::moveTo(int px, int py)
{
    x = px;
    y = py;
}

// The edges are outside: with x1 = 10 a record at x = 10 is missed, and reversed corners (x1 > x2)
// select nothing. A miss also deselects.
int OrbitRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (x1 < x && x < x2 && y1 < y && y < y2) {
        select(1);
        return 1;
    }
    select(0);
    return 0;
}

Base* OrbitRep::pickAt(int, int)
{
    select(0);
    return nullptr;
}

Base* OrbitRep::clone() { return new OrbitRep(this); }

Base* OrbitRep::getSelected(int wanted)
{
    return ((wanted == kAnyKind || wanted == kKind) && selectCount > 0) ? this : nullptr;
}

int OrbitRep::check()
{
    setupModel();
    return 1;
}

int OrbitRep::setupModel()
{
    if (isTle) {
        delete satellite;  // it was built on the model
        satellite = nullptr;
        delete model;
        model = nullptr;
        return 0;
    }
    // Both objects are made once and reused by later calls, the model first because the satellite
    // is built on it. The altitudes, period and other derived values read from a file are replaced
    // below by computed ones.
    if (!model)
        model = new cTwoBody(wgs84Model(), name);
    if (!satellite)
        satellite = new cSatellite(model, wgs84Model(), nullptr);
    model->epoch = epoch;
    model->setElements(semiMajor, eccentricity, inclination, argPerigee, raan, meanAnomaly);
    perigeeAlt = model->perigee();
    apogeeAlt = model->apogee();
    period = model->period();
    semiMinor = model->semiMinor();
    meanMotion = model->meanMotion();
    trueAnomaly = model->trueAnomalyAtEpoch();
    return 1;
}

// For a period of 5400 s and a spanFactor of 1 the step is 21.6 s; mode 1 runs from -1800 to 3600
// s and the default from -2700 to 2700 s. The floor of 1 s keeps the loop in sampleTrack advancing
// when the period is zero.
void OrbitRep::trackSpan(double periodSeconds, double& step, double& start, double& end) const
{
    step = std::max(1.0, periodSeconds / 250.0);
    const double span = periodSeconds * spanFactor;
    switch (spanMode) {
    case 1:
        start = -span / 3.0;
        end = 2.0 * span / 3.0;
        break;
    case 2:
        start = 0.0;
        end = span;
        break;
    case 3:
        start = -span;
        end = 0.0;
        break;
    default:
        start = -span / 2.0;
        end = span / 2.0;
        break;
    }
}

namespace {

// The sample as a track point: ECI state in single precision, the sub-satellite point in
// flat metres with its longitude wrapped once into [-180, 180].
OrbitTrackPoint* trackPoint(const cEciTime& eci, double sampleDate, double trackDate)
{
    auto* point = new OrbitTrackPoint;
    const cVector3& p = eci.position();
    const cVector3& v = eci.velocity();
    const double values[6] = {p.x, p.y, p.z, v.x, v.y, v.z};
    for (int k = 0; k < 6; ++k)
        point->eci[k] = static_cast<float>(values[k]);
    const cGeo geo(eci, wgs84Model());
    double lon = geo.longitude() * kDegreesPerRadian;
    if (lon > 180.0)
        lon -= 360.0;
    else if (lon < -180.0)
        lon += 360.0;
    point->position = WCoord(geo.latitude() * kDegreesPerRadian, lon, geo.altitude() * 1000.0, 2);
    point->position.convertTo(0);
    // Subtracted in double and only then narrowed: a float near 2451545 moves in steps of a
    // quarter of a day.
    point->dt = static_cast<float>(sampleDate - trackDate);
    return point;
}

}  // namespace

int OrbitRep::updateTrack(double t)
{
    track.clear(1);
    trackDate = t;
    if (!model)
        return 0;
    return sampleTrack(t, model->period(), [this](double date) { return model->eciAt(date); });
}

// trackDate must be set before this call, as the point's dt is measured from it. The track takes
// the point over only when add succeeds; a 0 ends the sampling loop.
int OrbitRep::addSample(const cEciTime& eci, double date)
{
    OrbitTrackPoint* point = trackPoint(eci, date, trackDate);
    if (track.add(point))
        return 1;
    delete point;
    return 0;
}
