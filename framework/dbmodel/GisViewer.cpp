/*
 * Keeps the place of an unused section in the database stream: write puts out three zeros, and
 * read consumes a section of that layout without keeping its contents.
 */
#include "dbmodel/GisViewer.h"

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

void GisViewer::write(FILE* file)
{
    for (int i = 0; i < 3; ++i)
        fprintf(file, "%d\n", 0);
}

void GisViewer::read(FILE* file, int version)
{
    clear();
    int dropped = 0;
    int count = 0;
    if (dbScan(file, "%d\n", &dropped) != 1 || dbScan(file, "%d\n", &count) != 1)
        return;
    // The tokens are read only to move past them; a count of 0, as write stores, skips the loop.
    for (int i = 0; i < count && !feof(file); ++i)
        dbReadToken(file);
    if (version > 81)
        if (dbScan(file, "%d\n", &dropped) != 1)
            return;
}
