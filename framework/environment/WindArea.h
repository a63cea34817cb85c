#pragma once
// A wind area: a box over a rectangle of the map, cut into altitude layers, each layer a
// grid of wind points one cell apart.
#include <cstdint>
#include <cstdio>

#include "environment/WindPoint.h"
#include "environment/WindRep.h"
#include "foundation/Array.h"
#include "foundation/Grid2D.h"
#include "foundation/WCoord.h"

// One layer: rows (along y) of columns (along x) points; table[row][column].
using WindLayer = Grid2D<WindPoint*>;

class WindArea : public WindRep {
public:
    WindArea(const WCoord& origin, int width, int height, WindMgr* manager);
    WindArea(const WindArea&) = delete;
    WindArea& operator=(const WindArea&) = delete;
    ~WindArea() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readRecord(file, version); }
    // 0 when the record is cut or damaged; counts above the limits or beyond what the
    // bytes left can hold refuse it before anything is allocated.
    int readRecord(FILE* file, int version);
    void moveBy(int, int) override {}
    void moveTo(int x, int y) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int, Point2i*) override {}
    void addPoint(Base*) override {}
    int check() override;
    int spareQueryC() override { return 0; }
    void moveBy(double dx, double dy, double dz) override;
    void project() override;
    void resetValues() override;
    int pointCount() const override;

    void copyTo(WindArea* target) const;
    void setSize(int w, int h)
    {
        width = w;
        height = h;
    }
    // 0 built; 1 more than 1000 layers, 2 columns, 3 rows (the area is then left
    // without points). A cell size of 0 or no number gives 2.
    int buildLayers();
    WindPoint* windAt(const WCoord& at) const;
    int isOutside(double x, double y, double z) const;
    void moveToWorld(const WCoord& at);
    void checkAndFrame()
    {
        check();
        updateFrame();
    }
    void updateFrame();
    int columnsOf(int layer) const;
    int rowsOf(int layer) const;
    void setDefaultName() { nameAfter("Area"); }

    template <class F>
    void forEachPoint(F&& visit) const
    {
        for (int i = 0; i < layers.count; ++i) {
            const WindLayer* layer = layers.items[i];
            for (int j = 0; j < layer->rows; ++j)
                for (int k = 0; k < layer->columns; ++k)
                    if (layer->table[j][k])
                        visit(layer->table[j][k]);
        }
    }

    WCoord origin;
    int32_t width = 0;
    int32_t height = 0;
    float cellSize = 0;
    DArray<WindLayer> layers;  // lowest first

private:
    void deletePoints();
};
