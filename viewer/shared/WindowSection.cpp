/*
 * Holds the scene-graph window's settings and moves them between memory and a fixed run of text
 * lines, of which older files have fewer.
 */
#include "shared/WindowSection.h"

#include <cstdlib>

#include "shared/DbLines.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringHelpers.h"

// The literals are copied to the heap because the destructor frees both texts.
luOsg::luOsg() : executable(strDup("lu_osgsim")), title(strDup("LUMBRA")) {}

luOsg::~luOsg()
{
    free(executable);
    free(title);
}

int luOsg::read(FILE* file, int version)
{
    if (version > 17 && !dbScanText(file, executable))
        return 0;
    if (!dbScanText(file, title))
        return 0;
    if (!dbScanLine(file, "%hd\t%hd\t%hd\t%hd\n", &x, &y, &width, &height))
        return 0;
    if (!dbScanLine(file, "%hd\t%hd\t%hd\n", &fullScreen, &borderless, &enabled))
        return 0;
    // The two additions came one version apart: a version-17 file has the fog and shadow lines but
    // no executable.
    if (version > 16) {
        if (!dbScanLine(file, "%hd\t%f\t%f\n", &fogMode, &fogStart, &fogEnd))
            return 0;
        // Models come before terrains in this line, the reverse of the member order; write keeps
        // to the same order.
        if (!dbScanLine(file, "%d\t%hd\t%hd\n", &shadowTechnique, &modelsCast, &terrainsCast))
            return 0;
    }
    return 1;
}

void luOsg::write(FILE* file)
{
    dbWriteToken(file, executable);
    dbWriteToken(file, title);
    fprintf(file, "%d\t%d\t%d\t%d\n", x, y, width, height);
    fprintf(file, "%d\t%d\t%d\n", fullScreen, borderless, enabled);
    fprintf(file, "%d\t%f\t%f\n", fogMode, fogStart, fogEnd);
    fprintf(file, "%d\t%d\t%d\n", shadowTechnique, modelsCast, terrainsCast);
}
