#pragma once
// The common part of wind tubes and wind areas: the altitude band, the wind values from
// which their points are built, the stored options and code, and the map handles.
#include <cstdint>

#include "dbmodel/Base.h"
#include "dbmodel/CodeBlock.h"

class TerrainLink;
class WindMgr;

inline constexpr int kWindAreaKind = 116;
inline constexpr int kWindTubeKind = 117;

struct ScreenPoint {
    float x = 0;
    float y = 0;
};

class WindRep : public Base {
public:
    WindRep(int kind, const char* name, WindMgr* manager);
    WindRep(const WindRep&) = delete;
    WindRep& operator=(const WindRep&) = delete;
    ~WindRep() override = default;

    using Base::moveBy;
    // Moves the record in the world by an offset.
    virtual void moveBy(double dx, double dy, double dz) = 0;
    virtual void project() = 0;
    virtual void resetValues() = 0;
    virtual int pointCount() const = 0;

    // The record's part and this one's fields; the target's code blocks are emptied.
    void copyTo(WindRep* target) const;

    // The layer count of top, bottom and layerStep; -1 past the limit (or no number).
    // top is set from it; a count of 0 becomes one layer of 1000 m.
    int layerCount();
    // The standard atmosphere from bottom's temperature and pressure.
    float pressureAt(float altitude) const;
    float temperatureAt(float altitude) const;
    // The smallest free "<stem>_%d" among the manager's tubes and areas.
    void nameAfter(const char* stem);

    float top = 1000.0f;
    float bottom = 0;
    int32_t option1 = 0;
    int32_t option2 = 0;
    int32_t option3 = 1;
    float layerStep = 1000.0f;
    float direction = 0;
    float speed = 0;
    float temperature = 25.0f;
    float pressure = 101325.0f;
    CodeBlock code;  // the record's own block, beside the one of its base record
    ScreenPoint screenFrame[8];
    int32_t screenTop = 0;
    int32_t screenBottom = 0;
    WindMgr* manager = nullptr;  // not owned

protected:
    TerrainLink* terrain() const;
};
