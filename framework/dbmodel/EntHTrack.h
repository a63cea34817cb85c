#pragma once
// The history trail of a placed entity: the positions it passed through, each
// with its time stamp, display position, colour and fading alpha. Settings are
// part of the entity record; the points live only in memory.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class EntScnRep;
class GlView;

struct TrailPoint {
    float x = 0, y = 0, z = 0;     // world position as added
    float dx = 0, dy = 0, dz = 0;  // display position on the current view
    float t = 0;                   // time stamp
    int32_t colour = 0;
    uint8_t alpha = 255;
};

class EntHTrack {
public:
    explicit EntHTrack(EntScnRep* owner);
    // Every setting of the source (owner, colour and frame counter included), no points.
    explicit EntHTrack(const EntHTrack* source);
    EntHTrack(const EntHTrack&) = delete;
    EntHTrack& operator=(const EntHTrack&) = delete;
    ~EntHTrack();

    void write(FILE* file) const;
    void read(FILE* file, int version);

    void clearPoints();
    // The new point, or null when the trail is off or the point is within 5 display
    // units of the last one; a jump of more than 100 units starts the trail again.
    TrailPoint* addPoint(float x, float y, float z, float t);
    // Counts calls; every 30th runs the ageing pass.
    void age(double now);
    void ageNow(double now);
    void updateScreen(GlView* view);

    int16_t on = 1;
    int16_t liveFlag = 1;
    int16_t setting1 = 1;
    int16_t duration = 15;  // -1 keeps points forever
    int16_t setting2 = 1;
    int16_t fade = 1;
    int32_t colour = 0;  // 0: the entity colour applies
    int32_t frameCounter = 0;
    EntScnRep* owner = nullptr;  // not owned
    DArray<TrailPoint> points;

private:
    // Display position of a world point through the owner's terrain view.
    void displayOf(double x, double y, double z, GlView* view, double out[3]) const;
    GlView* ownerView() const;
    TrailPoint* takePoint();
    void dropAll();

    // Points that ageing let go, reused by addPoint so that a moving entity's
    // trail allocates nothing once it has reached its steady length.
    KArray<TrailPoint> spare;
};
