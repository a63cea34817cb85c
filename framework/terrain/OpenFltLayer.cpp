#include "terrain/OpenFltLayer.h"

OpenFltLayer::OpenFltLayer() { setLod(1); }

OpenFltLayer::~OpenFltLayer()
{
    models.clear(1);
    parkedModels.reset(0);
}

void OpenFltLayer::clear()
{
    models.clear(1);
    parkedModels.clear(0);
    surface.clear();
    filePath[0] = '\0';
}

void OpenFltLayer::copyTo(OpenFltLayer& other) const
{
    // The other layer's former entries are forgotten: the caller passes a fresh layer.
    other.models.reset(0);
}

void OpenFltLayer::setLod(int level) { lodLevel = level < 1 ? 1 : (level > 100 ? 100 : level); }

float OpenFltLayer::altitudeAt(const WCoord& point)
{
    if (surface.covers(point)) {
        noData = 0;
        return surface.height + altitudeOffset;
    }
    noData = 1;
    return 0.0f;
}

void OpenFltLayer::parkOutside(const WCoord& a, const WCoord& b)
{
    WCoord low = a;
    WCoord high = b;
    low.geoToFlat();
    high.geoToFlat();
    int i = 0;
    while (i < models.count) {
        OpenFltModel* m = models.items[i];
        const int meets =
            m->minCorner.inBox(low, high) || m->maxCorner.inBox(low, high) || low.inBox(m->minCorner, m->maxCorner);
        if (meets || !parkedModels.add(m)) {
            ++i;
            continue;
        }
        // The model now at this index is tested next.
        models.items[i] = nullptr;
        models.pack();
    }
}

void OpenFltLayer::restoreParked()
{
    for (int i = 0; i < parkedModels.count; ++i)
        models.add(parkedModels.items[i]);
    parkedModels.reset(0);
}

void OpenFltLayer::removeMarked()
{
    for (int i = models.count - 1; i >= 0; --i)
        if (models.items[i] && models.items[i]->marked)
            models.removeAt(i, 1);
}

void OpenFltLayer::setTestSurface(const WCoord& low, const WCoord& high, float height)
{
    surface.set(low, high, height);
    minCorner = surface.low;
    maxCorner = surface.high;
}
