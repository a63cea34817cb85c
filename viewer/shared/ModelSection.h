#pragma once
// The model section of the viewer database: every 3D model an entity can show, how it
// is placed, lit, marked and smoothed, and its articulated parts.

#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

// The name that a terrain, model or part created with an empty one gets.
inline constexpr const char* kNewRecordName = "<new>";

// A named node of a model that DIS articulation parameters turn.
class luArticulatedPart {
public:
    char* name = nullptr;                              // heap texts: editor label,
    char* nodeName = nullptr;                          // and the node of the model the part moves
    double pivot[3] = {0, 0, 0};                       // rotation centre of a group part, in its parent's frame
    int32_t nodeType = 0;                              // 0 group (a pivot goes above it), 1 DOF transform of the file
    int32_t yawAxis = 1, pitchAxis = 0, rollAxis = 0;  // angles the value drives
    float minimum[3] = {0, 0, 0};                      // yaw, pitch, roll, degrees (DOF nodes)
    float maximum[3] = {90, 90, 90};

    luArticulatedPart() = default;
    luArticulatedPart(const luArticulatedPart&) = delete;
    luArticulatedPart& operator=(const luArticulatedPart&) = delete;
    virtual ~luArticulatedPart();

    virtual int read(FILE* in);
    virtual void write(FILE* out);
};

class luModel {
public:
    char* name = nullptr;                // heap texts: key of the model,
    char* file = nullptr;                // and the file any reader plug-in reads
    double offset[3] = {0, 0, 0};        // model position in the entity's frame, metres
    double eye[3] = {0, 0, 0};           // eye point relative to the offset, turned, not scaled
    float yaw = 0, pitch = 0, roll = 0;  // degrees
    float scale = 1;
    int16_t disabled = 0;   // the fallback sphere is shown instead of the file
    int16_t preload = 0;    // loaded once at start into the model cache
    int16_t cloneMode = 0;  // 0 shallow copies of the cached node, 1 deep copies
    int16_t grounded = 0;
    int16_t clamped = 0;  // stored only
    int16_t lighted = 0;
    int16_t trace = 0;
    int16_t clueLine = 0;
    int16_t showName = 0;
    int16_t showClue = 0;
    float clueSize = 0.5f;
    float clueLookAt = 2;  // metres
    int16_t smoothing = 0;
    float repositionGap = 0.5f;
    float cycles = 15;
    float factor = 2;
    DArray<luArticulatedPart> parts;  // in file order

    luModel() = default;
    luModel(const luModel&) = delete;
    luModel& operator=(const luModel&) = delete;
    virtual ~luModel();

    // One model record of a file of this version; 1, or 0 at the first bad line.
    virtual int read(FILE* in, int version);
    virtual void write(FILE* out);

    // The first part of the name, case-blind; null when none.
    luArticulatedPart* findPart(const char* name) const;
    // A part with the defaults appended under the name ("<new>" for an empty one); null
    // when the model has a part of that name already.
    luArticulatedPart* addPart(const char* name);
    // Deletes one of the model's parts; any other pointer is left alone.
    void removePart(luArticulatedPart* part);
};

class luModels {
public:
    DArray<luModel> models;  // in file order

    luModels() = default;
    luModels(const luModels&) = delete;
    luModels& operator=(const luModels&) = delete;
    virtual ~luModels() = default;

    virtual int read(FILE* in, int version);
    virtual void write(FILE* out);
    // The first model whose name equals the text, case-blind; null when none.
    luModel* find(const char* name) const;
    void clear();
};
