#pragma once
// An orbit record of the database (kind 131): classical elements propagated by the
// two-body model, and the ground track over one span of the orbit around a date.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class OrbitList;
class cSatellite;
class cEciTime;
class cTwoBody;

// One sample of a ground track.
struct OrbitTrackPoint {
    WCoord position;    // the sub-satellite point, flat metres
    float eci[6] = {};  // ECI x, y, z (km) and vx, vy, vz (km/s)
    float dt = 0.0f;    // sample date minus the track date, days
};

class OrbitRep : public BaseObj {
public:
    static constexpr int kKind = 131;

    OrbitRep(OrbitList* owner, int x, int y, const char* name);
    // A copy of source (none: an empty record).
    explicit OrbitRep(const OrbitRep* source);
    ~OrbitRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // The record by version: 1 read, 0 when a line is missing or damaged.
    virtual int readRecord(FILE* file, int version);
    void moveBy(int dx, int dy) override;
    void moveTo(int px, int py) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pickAt(int, int) override;
    Base* clone() override;
    void getAnchor(int, Point2i*) override {}
    Base* getSelected(int wanted) override;
    void relink() override { check(); }
    int check() override;
    Base* getProblem() override { return nullptr; }
    const char* getError() override { return nullptr; }
    virtual void markHook() {}
    virtual void purgeHook() {}
    void deselect() override {}
    void decrementHold() override {}
    int spareQueryE(BaseObj*) override { return 0; }
    BaseObj* spareQueryF() override { return nullptr; }
    // The track at a Julian date: 1 computed, 0 without a model or without a date.
    virtual int updateTrack(double date);
    // Builds (or, for a two-line-element record, releases) the model: 1 when ready.
    virtual int setupModel();
    using BaseObj::copyInto;
    void copyInto(OrbitRep* other) const;
    // Empties the track and deletes the model and the satellite.
    void releaseModel();

    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    DArray<OrbitTrackPoint> track;
    std::int16_t removeMark = 0;  // not stored
    std::int16_t option1 = 0;
    std::int16_t visible = 1;
    std::int16_t spanFactor = 1;
    std::int16_t spanMode = 1;
    std::int16_t isTle = 0;
    std::int32_t x = 0, y = 0;
    double semiMajor = 20000.0;
    double eccentricity = 0.0003;
    double inclination = 28.4;
    double argPerigee = 288.35;
    double raan = 204.0;
    double meanAnomaly = 18.17;
    double perigeeAlt = 0, apogeeAlt = 0, period = 0, semiMinor = 0, meanMotion = 0, trueAnomaly = 0;
    double epoch = 2451545.0;
    cTwoBody* model = nullptr;   // owned
    OrbitList* owner = nullptr;  // not owned
    Base* listener = nullptr;    // not owned: told when the record goes
    double trackDate = 0;
    cSatellite* satellite = nullptr;  // owned; built on model, which it does not own

protected:
    // Reads the lines of the element part that follow line 2 (line 3 on).
    int readElementLines(FILE* file, int version);
    // Empties the track, stores its date and, when there is a date, samples one span of
    // the orbit of that period around it with the state stateAt gives for a Julian date.
    // 1 sampled; 0 without a date.
    template <class StateAt>
    int sampleTrack(double date, double periodSeconds, StateAt stateAt);
    // Appends the sample of that date to the track: 1, or 0 when the track is full.
    int addSample(const cEciTime& eci, double date);

private:
    // The span of the track in seconds around its date.
    void trackSpan(double periodSeconds, double& step, double& start, double& end) const;
};

template <class StateAt>
int OrbitRep::sampleTrack(double t, double periodSeconds, StateAt stateAt)
{
    double step = 0, start = 0, end = 0;
    trackSpan(periodSeconds, step, start, end);
    if (t == 0.0)
        return 0;
    double date = t + start / 86400.0;
    for (double s = start; s <= end; s += step, date += step / 86400.0)
        if (!addSample(stateAt(date), date))
            break;
    return 1;
}
