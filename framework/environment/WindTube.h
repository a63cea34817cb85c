#pragma once
// A wind tube: a vertical column of a radius around a horizontal position, cut into
// altitude layers of one wind point each.
#include <cstdint>
#include <cstdio>

#include "environment/WindPoint.h"
#include "environment/WindRep.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class WindTube : public WindRep {
public:
    WindTube(const WCoord& position, WindMgr* manager);
    explicit WindTube(const WindTube& source);
    WindTube& operator=(const WindTube&) = delete;
    ~WindTube() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readRecord(file, version); }
    // 0 when the record is cut or damaged.
    int readRecord(FILE* file, int version);
    void moveBy(int, int) override {}
    void moveTo(int x, int y) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new WindTube(*this); }
    void getAnchor(int, Point2i*) override {}
    void addPoint(Base*) override {}
    int check() override;
    int spareQueryC() override { return 0; }
    void moveBy(double dx, double dy, double dz) override;
    void project() override;
    void resetValues() override;
    int pointCount() const override { return layers.count; }

    void copyTo(WindTube* target) const;
    void setPosition(const WCoord& at);
    // 0 built; 1 more than 1000 layers (the tube is then left without layers).
    int buildLayers();
    // The layer point governing a position, or null outside the tube.
    WindPoint* windAt(const WCoord& at) const;
    void setDefaultName() { nameAfter("Tube"); }

    WCoord position;
    float radius = 500.0f;
    int32_t displayValue = 9276681;
    DArray<WindPoint> layers;  // lowest first

private:
    void deletePoints();
};
