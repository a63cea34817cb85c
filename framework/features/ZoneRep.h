#pragma once
// A special zone: a named group of shapes (circles, rectangles, polygons, segments) with
// one outline colour and width, one fill style and the images its rectangles can show.
// The zone owns, names, numbers, loads, writes, draws and messages its shapes, and
// answers the geometry questions asked of all of them together.
#include <cstdint>
#include <cstdio>

#include "dbmodel/ReactRep.h"
#include "features/VFeature.h"
#include "foundation/Array.h"
#include "foundation/Coord2D.h"
#include "foundation/TextureRef.h"
#include "foundation/WCoord.h"

class ShapeRep;

class ZoneRep : public VFeature {
public:
    ZoneRep(const char* name, FeatureMgr* manager);
    ~ZoneRep() override;

    // Feature operations.
    void assignId() override;
    void clear() override;
    // The record as load reads it at the current level.
    void write(FILE* file) override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "ZoneRep"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    Root* findByKindId(int wantedKind, int wantedId) override;
    VFeature* hitTest(const Coord2D& position) override;
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override;
    int isSelected() override;
    void setSelected(int flag) override;
    // One zone record; 1 read, 0 when the record is cut, damaged or holds counts the
    // input cannot hold.
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void deselect() override;
    void project() override;
    DModRep* releaseDefinition(DModRep* def) override;
    void setOwner(FeatureMgr* owner) override;
    void copyTo(VFeature* dest) const override;
    int reservedA() override { return 0; }
    // Writes the zone alone as a shared zone file (".spz").
    int exportShared(const char* path, const char* dir) override;
    const char* sharedFilter() const override { return "*.spz"; }
    void updateFromGui(const FeatureMessage& message) override;
    void onGuiMessage(const FeatureMessage& message) override;

    // Shapes.
    // 1 always: a polygon with a selected point loses that point, any other shape goes.
    int removeShape(ShapeRep* shape);
    // A shape name no shape of the zone bears (scratch text, overwritten by later calls).
    const char* uniqueShapeName(const char* text) const;
    ShapeRep* addShape(const WCoord& position, const char* name);
    ShapeRep* addShapeAtScreen(int sx, int sy, const char* name);
    ShapeRep* insertShape(double x, double y, const char* name);
    ShapeRep* insertShapeAtScreen(int sx, int sy, const char* name);
    int hasShape(const char* text) const { return findShape(text) ? 1 : 0; }
    ShapeRep* findShape(const char* text) const;
    VFeature* findByKindName(int wantedKind, const char* text);
    ShapeRep* firstSelectedShape() const;
    int anySelected() const { return firstSelectedShape() ? 1 : 0; }
    int countShapesOfType(int shapeType) const;
    void setShapesAngle(float value);
    void setColorAll(int rgb);
    void deselectShapes();
    void setCreating(int flag);
    void setCreatingWith(VFeature* child, int flag);
    // 12: the zone settings message; any other code goes to every shape's update.
    void notify(int code);

    // Images.
    // The new image's index; 0 when the path is held; count - 1 when the kind of image
    // is not one the zone shows.
    int addTexture(const char* path);
    void removeTexture(int index);
    TextureRef* findTexture(const char* text) const;
    TextureRef* currentTexture() const;
    void loadTexture(GlView* view, TextureRef* image);
    void freeTextures();

    // Geometry over all shapes.
    ShapeRep* shapeContaining(const WCoord& point) const;
    ShapeRep* shapeNear(const WCoord& point, float distance) const;
    ShapeRep* nearestShape(const WCoord& point) const;
    float distanceTo(const WCoord& point) const;
    // The mean of the shapes' centroids; the plane origin without shapes.
    WCoord centre() const;
    void moveTo(const WCoord& point);
    void moveTo2D(const WCoord& point);
    void moveToAltitude(const WCoord& point, float altitude);
    float boundingRadius() const;
    WCoord randomPoint() const;
    // The crossing of a-b with a shape outline nearest to a; 0 when none is crossed.
    int firstCrossing(const Coord2D& a, const Coord2D& b, Coord2D& out) const;
    int crosses(const Coord2D& a, const Coord2D& b) const;

    DArray<ShapeRep> shapes;  // owned, in drawing and numbering order
    ReactRep firstReaction;
    ReactRep secondReaction;
    int32_t textured = 0;     // rectangles show the current image
    int32_t mouseEvents = 0;  // 1: the shapes raise mouse events in the scenario
    int32_t fillMode = 0;     // 0 outlines; else also filled; 2 also transparent
    int32_t fillColor = 0;    // 0xBBGGRR
    int32_t transparency = 50;
    int32_t fitShapesToTexture = 0;
    ShapeRep* lastShape = nullptr;  // borrowed: where insertShape inserts
    int32_t textureIndex = 0;
    float mapScale = 1.0f;
    DArray<TextureRef> textures;  // owned

private:
    // Shapes the GUI took out of the list: the zone still owns them.
    DArray<ShapeRep> detached_;
    // Moves every shape by the target minus the centre; dz chosen by the caller.
    void moveShapesBy(const WCoord& target, int heightMode, float altitude);
    // Posts a zone message with the zone's kind, manager kind and name.
    void postZone(const char* eventName, int messageId, int subKind, int code, const char* text);
};

// The record the process keeps of the feature being created with a child (never read).
VFeature* zoneCreatingChild();
