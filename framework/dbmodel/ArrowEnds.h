#pragma once
// The two ends of a diagram line: source and target with their anchors, the
// names and kinds read from a file until the line is linked, and the geometry.
// Arrows and links embed one and all write it in the same text form.
#include <cstdint>
#include <cstdio>

#include "dbmodel/Base.h"

class BaseObj;

class ArrowEnds {
public:
    ArrowEnds() = default;
    ArrowEnds(const ArrowEnds&) = delete;
    ArrowEnds& operator=(const ArrowEnds&) = delete;
    ~ArrowEnds();

    void write(FILE* file) const;
    void read(FILE* file);

    // Source and its anchor; corner 1 and the start point go to the anchor position.
    void setSource(BaseObj* object, int anchor);
    // Target and its anchor; a synchro target registers the source as an input;
    // corner 4 and the end point go to the anchor position (a target without anchor
    // places, an entry point, keeps the end where it is).
    void setTarget(BaseObj* object, int anchor);
    void saveAnchors();
    Point2i getStart() const;
    Point2i getEnd() const;
    void endPoint(int* px, int* py) const;
    void resetEnd();
    void freeNames();
    void freeTargetName();
    // Every field but the two names, which stay empty.
    void copyFrom(const ArrowEnds& other);
    // Drops the source or target that is the object; answers 1 when the target was.
    int forget(const Base* object);
    int runsThroughCorners() const { return shapeMode == 1 || shapeMode == 2; }

    char* sourceName = nullptr;  // owned; as read, until linked
    char* targetName = nullptr;  // owned; as read (an entry point's id in decimal)
    int32_t sourceKind = -1;
    int32_t targetKind = -1;
    int32_t sourceAnchor = 0;
    int32_t targetAnchor = 0;
    BaseObj* source = nullptr;  // not owned
    BaseObj* target = nullptr;  // not owned
    int32_t style = 0;
    int32_t shapeMode = 0;
    Point2i start;
    Point2i end;
    Point2i bend[3];
    Point2i corner[4];
    int32_t fresh = 1;

private:
    // One reading of the ends, a "NULL" word taken as a name where asked; answers 1 when
    // every field read, and tells which end's word was "NULL".
    int readOnce(FILE* file, bool sourceNullIsName, bool targetNullIsName, bool* sourceNull, bool* targetNull);
};
