/*
 * Loads and saves the globe settings as three texts followed by four lines of tab-separated
 * numbers. The fields are identified by position alone, so read and write must keep the same
 * order.
 */
#include "shared/GlobeSection.h"

#include <cstdlib>

#include "shared/DbLines.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringHelpers.h"

// Heap copies rather than the literals themselves, because the destructor frees all three.
luEarth::luEarth() : executable(strDup("lu_osgearth")), earthFile(strDup("default.earth")), viewName(strDup("View 1"))
{}

luEarth::~luEarth()
{
    free(executable);
    free(earthFile);
    free(viewName);
}

int luEarth::read(FILE* file)
{
    // Each failed line ends the read at once with 0; the fields scanned before it keep their new
    // values.
    if (!dbScanText(file, executable) || !dbScanText(file, earthFile) || !dbScanText(file, viewName))
        return 0;
    if (!dbScanLine(file, "%hd\t%hd\t%hd\t%hd\n", &x, &y, &width, &height))
        return 0;
    if (!dbScanLine(file, "%hd\t%hd\t%hd\n", &fullScreen, &borderless, &enabled))
        return 0;
    if (!dbScanLine(file, "%hd\t%hd\t%hd\t%hd\n", &userTime, &hour, &minute, &second))
        return 0;
    if (!dbScanLine(file, "%hd\t%hd\t%hd\t%hd\n", &atmosphere, &stars, &moon, &sun))
        return 0;
    return 1;
}

void luEarth::write(FILE* file)
{
    dbWriteToken(file, executable);
    dbWriteToken(file, earthFile);
    dbWriteToken(file, viewName);
    fprintf(file, "%d\t%d\t%d\t%d\n", x, y, width, height);
    fprintf(file, "%d\t%d\t%d\n", fullScreen, borderless, enabled);
    fprintf(file, "%d\t%d\t%d\t%d\n", userTime, hour, minute, second);
    fprintf(file, "%d\t%d\t%d\t%d\n", atmosphere, stars, moon, sun);
}
