#pragma once
// One shape of a special zone: a circle, a rectangle, a polygon or a segment, flat on the
// ground or between two altitudes, with its record, queries, edits, GUI texts and KML.
#include <cstdint>

#include "features/VFeature.h"
#include "foundation/Coord2D.h"
#include "foundation/WCoord.h"

class TerrainLink;
class ZoneRep;

enum ShapeRepType { Circle = 0, Rectangle = 1, Polygon = 2, Segment = 3, NoShapeType = 99 };

// The shape's data as the snapshots and copies take it whole. The pointers are owned by
// the shape that holds the record.
struct ShapeData {
    int32_t type = NoShapeType;
    WCoord center;
    WCoord rotCenter;
    int32_t rotMode = 1;
    float rotRadius = 0;
    float top = 0, bottom = 0;
    float angle = 0;
    float screenX = 0, screenY = 0, screenZ = 0;
    float rotScreenX = 0, rotScreenY = 0;
    int32_t volume = 0;  // 0 ground, 1 between bottom and top, 2 sphere
    WCoord* from = nullptr;
    // A circle's radius is a rectangle's width: setting one on the other type sets both.
    union {
        float radius = 0;
        float width;
    };
    int32_t concave = 0;
    float height = 0;
    int32_t screenValid = 0;
    WCoord* to = nullptr;
    int32_t selPoint = 0;  // index + 1; 0 none
    int32_t numPoints = 0, maxPoints = 0;
    WCoord* points = nullptr;         // maxPoints of room
    Coord2D* screenPoints = nullptr;  // numPoints
    float screenMinX = 1e9f, screenMaxX = -1e9f, screenMinY = 1e9f, screenMaxY = -1e9f;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

class ShapeRep : public VFeature, public ShapeData {
public:
    // Polygon points a record or a GUI text may ask for.
    static constexpr int kMaxPoints = 100000;

    ShapeRep(ZoneRep* zone, double x, double y, double z, FeatureMgr* manager);
    ~ShapeRep() override;

    void clear() override;
    void write(FILE* file) override;
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override;
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D& position) override;
    void mouseDown(const Coord2D& position) override;
    void mouseMove(const Coord2D& position) override;
    void mouseUp() override;
    int drag(float, float) override { return 0; }
    int endDrag(float x, float y) override;
    int isSelected() override { return 1; }
    void setSelected(int flag) override;
    void project() override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage& message) override;

    void freeShapeData();
    TerrainLink* mapView() const;
    void updatePolygon();
    // Circle: radius max(w, h); rectangle: width w, height h; other types unchanged.
    void fitToSize(float w, float h);
    // Every polygon point to the screen, and the screen box of the points.
    void projectPolygon(TerrainLink* map);

    // Queries.
    int contains(const WCoord& point) const;
    float distanceTo(const WCoord& point) const;
    float distanceFromCenter(const WCoord& point) const;
    float extent() const;
    WCoord centroid() const;
    int bounds(WCoord& min, WCoord& max) const;
    WCoord randomPoint() const;
    int edgeHit(const Coord2D& a, const Coord2D& b, Coord2D& out) const;
    int crossesSegment(const Coord2D& a, const Coord2D& b) const;
    int screenHit(const Coord2D& position) const;

    // Edits.
    void setCenter(const WCoord& point);
    void setCenterXYZ(int ctype, double x, double y, double z);
    void moveBy(double dx, double dy);
    void translate(double dx, double dy, double dz);
    void setType(int newType);
    void initPoints();
    void addPoint(const WCoord& point);
    int removePoint(int index);
    int setPoint(int index, const WCoord& point);
    ShapeData* saveShapeData() const;
    void restoreShapeData(const ShapeData* record);
    ShapeRep* cloneInto(ZoneRep* owner, float dx, float dy) const;
    static float normalHeading(float a);
    void sendUpdate(int code);

    Coord2D handles[3];
    float grabDX = 0, grabDY = 0;
    ZoneRep* zone = nullptr;  // borrowed
    int32_t curPoint = 0;     // -99 when the whole shape moved

private:
    // Own copies of the points (room for maxPoints) or of the ends that the record
    // points at.
    void ownCopies(const ShapeData& source);
    void raiseMouseEvent(const char* suffix);
    // Room for n points, zeroed; the points held are kept up to n.
    void growPoints(int room);
};

// Keeps hit as the answer when it is the first or strictly nearer to a than best (the
// squared distance of the answer so far).
void keepNearestHit(const Coord2D& a, const Coord2D& hit, int& found, float& best, Coord2D& out);

// Deletes what a saved record owns and the record.
void deleteShapeData(ShapeData* record);
