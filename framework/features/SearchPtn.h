#pragma once
// A search pattern: the map feature that lays a route of lanes, a racetrack or a figure
// eight across its one search area.
#include <cstdint>

#include "features/VFeature.h"
#include "foundation/WCoord.h"

class AreaGate;
class SearchArea;

class SearchPtn : public VFeature {
public:
    SearchPtn(const char* name, FeatureMgr* manager);
    ~SearchPtn() override;

    void assignId() override;
    // The area and its gates follow the pattern's id.
    void setId(int value) override;
    void clear() override;
    void write(FILE* file) override;
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "SearchPtn"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    Root* findByKindId(int wantedKind, int wantedId) override;
    VFeature* hitTest(const Coord2D& position) override;
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override { return 0; }
    int isSelected() override { return selected != 0; }
    void setSelected(int flag) override;
    void deselect() override;
    void project() override;
    void setOwner(FeatureMgr* owner) override;
    void copyTo(VFeature* dest) const override;
    int exportShared(const char* path, const char* dir) override;
    const char* sharedFilter() const override { return "*.spn"; }
    void updateFromGui(const FeatureMessage& message) override;
    void onGuiMessage(const FeatureMessage& message) override;

    // The runtime file's form: the area record, its waypoints, the common part.
    void writeWithWaypoints(FILE* file);
    int loadWithWaypoints(FILE* file, int level, int version);

    void createArea(double x, double y, double z);
    void setCenter(const WCoord& point);
    void setCenterXY(const WCoord& point);
    SearchArea* areaAt(double x, double y) const;
    AreaGate* gate(int which) const;
    AreaGate* otherGate(int which) const;
    int isEntryGate(const VFeature* feature) const;
    int isExitGate(const VFeature* feature) const;
    // Code 12 posts the display message; any other code is the area's.
    void sendUpdate(int code);

    SearchArea* area = nullptr;  // owned
    int32_t patternMode = 2;
    float mapScale = 1.0f;

private:
    // Drops the area, posting "_DeleteFea" once while the manager runs.
    void dropArea();
    bool deletePosted_ = false;
    // The area record into a fresh area (the first steps of every pattern record).
    int loadArea(FILE* file, int level, int version);
};
