#include "terrain/SvgLayer.h"

void SvgLayer::copyTo(SvgLayer& other) const
{
    for (int i = 0; i < 9; ++i)
        other.listFlags[i] = listFlags[i];
    other.layerFactor = layerFactor;
    other.headerValue1 = headerValue1;
}
