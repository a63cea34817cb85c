#pragma once
// The detail level (1..100) a layer with an automatic level takes from the view's scale:
// 20 at scale 1, 60 at 0.5, 100 at 0.01 and below, 1 from scale 20 on.
inline int layerLevelForScale(float scale)
{
    const double s = scale;
    const int level =
        s < 1 ? static_cast<int>((100 - (s * 80 + 0.2)) / 0.99) : static_cast<int>((400 - (s * 19 + 1)) / 19);
    return level < 1 ? 1 : (level > 100 ? 100 : level);
}
