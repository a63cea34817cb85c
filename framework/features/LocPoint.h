#pragma once
// A named location of a scenario: drawn on the map as a small triangle with its name,
// or as an image icon, and written to KML as a placemark. Its motion settings are those
// of a route point.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dbmodel/ReactRep.h"
#include "features/VFeature.h"
#include "foundation/WCoord.h"

// The image of a point, loaded on its first draw.
struct PointIcon {
    int32_t words[2] = {0, 0};
    int32_t width = 0;
    int32_t height = 0;
    int32_t texture = 0;  // 0 until loaded
    float scale = 1.0f;
    char* extension = nullptr;  // owned: upper case, no point
    char* baseName = nullptr;   // owned: null when the file name reads as a number
    char* path = nullptr;       // owned

    PointIcon() = default;
    PointIcon(const PointIcon&) = delete;
    PointIcon& operator=(const PointIcon&) = delete;
    ~PointIcon();
    void freeTexts();
};

class LocPoint : public VFeature {
public:
    LocPoint(const char* name, FeatureMgr* manager);
    LocPoint(float x, float y, float z, FeatureMgr* manager);
    ~LocPoint() override;

    void clear() override;
    // The record as load reads it at the current level.
    void write(FILE* file) override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "LocPoint"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D&) override
    {
        editState = 0;
        return nullptr;
    }
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override { return 0; }
    int isSelected() override { return selected ? 1 : 0; }
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage& message) override;

    // An empty path drops the icon; another makes or resets it. The texture loads later.
    void setIcon(const char* path);
    // Posts "_UpdateFea" while the manager runs.
    void notifyGui(int code);
    void setPointPosition(int ctype, double x, double y, double z);
    void snapToGround();

    WCoord position;
    int32_t speedMode = 0;
    int32_t arrivalTime = 0;
    float speed = 0;
    float reachDistance = 10.0f;
    int16_t reachUnit = 0;
    ReactRep reaction;
    int32_t extraInt = 0;
    float symbolSize = 10.0f;
    float extraFloat = 0;
    float iconScale = 1.0f;
    int16_t onGround = 1;
    int16_t iconScalesWithMap = 0;
    PointIcon* icon = nullptr;  // owned

private:
    void postDeleted();
    void drawIcon(float x, float y, float z, float factor);
};

// The icon file of a path as the drawing looks it up: absolute paths unchanged, else
// "<install>/Data/Resource/<file>", else "<install>/Data/Resource/points/<file>".
std::string pointIconFile(const char* path);
