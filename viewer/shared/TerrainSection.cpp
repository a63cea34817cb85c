/*
 * Turns terrain layers and the coordinate reference into text lines and back. The list reader
 * takes a count, lets a new layer scan each record, and reads the reference only after the last
 * one. Writers print the newest layout, while readers branch on the version.
 */
#include "shared/TerrainSection.h"

#include <cstdlib>

#include "shared/DbLines.h"
#include "foundation/DbTextCodec.h"

luTerrain::luTerrain()
{
    scale.x = 1;
    scale.y = 1;
    scale.z = 1;
}

luTerrain::~luTerrain()
{
    free(name);
    free(file);
}

int luTerrain::read(FILE* in, int version)
{
    if (!dbScanText(in, name) || !dbScanText(in, file))
        return 0;
    if (version > 11 && !dbScanLine(in, "%hd\n", &disabled))
        return 0;
    if (!dbScanPoint(in, offset))
        return 0;
    if (version > 7)
        return dbScanPoint(in, scale);
    // Before version 8 one number stands where the scale point is now; it is consumed to keep the
    // stream in step, and scale is left as it was.
    float dropped;
    return dbScanLine(in, "%f\n", &dropped);
}

void luTerrain::write(FILE* out)
{
    dbWriteToken(out, name);
    dbWriteToken(out, file);
    fprintf(out, "%d\n", disabled);
    offset.write(out);
    scale.write(out);
}

void luTerrains::clear() { terrains.clear(1); }

int luTerrains::read(FILE* in, int version)
{
    int n = 0;
    if (!dbScanCount(in, &n))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* layer = new luTerrain;
        if (!layer->read(in, version)) {
            delete layer;
            return 0;
        }
        if (!terrains.add(layer, 0))
            delete layer;
    }
    if (!dbScanPoint(in, reference))
        return 0;
    if (version < 8) {
        WCoord dropped;
        return dbScanPoint(in, dropped);
    }
    // Version 8 itself has neither the extra point nor the heading, so psio is left alone.
    if (version > 8)
        return dbScanLine(in, "%f\n", &psio);
    return 1;
}

void luTerrains::write(FILE* out)
{
    fprintf(out, "%d\n", terrains.count);
    for (int i = 0; i < terrains.count; ++i)
        terrains.items[i]->write(out);
    reference.write(out);
    fprintf(out, "%f\n", psio);
}
