/*
 * Keeps, copies and stores a record of an optional name, flags, values and six coordinates. write
 * produces a single layout, the one read expects from version 600 on, while read also takes older
 * layouts chosen by the version number. A change to the order in write therefore needs the same
 * change in read.
 */
#include "terrain/TerrainReference.h"

#include <cstdlib>
#include <cstring>

#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "terrain/SectionReader.h"

// Files below version 577 hold no coords[2], so a new object read from one keeps these ones.
TerrainReference::TerrainReference() { coords[2] = WCoord(1.0, 1.0, 1.0, 0); }

TerrainReference::~TerrainReference() { std::free(name); }

void TerrainReference::setName(const char* text)
{
    // The copy is made before the old name is freed, so text may point into the current name.
    // Empty text counts as no name.
    char* copy = text && *text ? strDup(text) : nullptr;
    std::free(name);
    name = copy;
}

void TerrainReference::copyTo(TerrainReference& other) const
{
    copyNameTo(other);
    for (int i = 0; i < 3; ++i)
        other.flags[i] = flags[i];
    other.values[0] = values[0];
    other.values[1] = values[1];
    for (int i = 0; i < 6; ++i)
        other.coords[i] = coords[i];
}

void TerrainReference::write(FILE* file) const
{
    if (name)
        dbWriteToken(file, name);
    else
        std::fputs("NULL\n", file);
    dbWriteValues(file, {flags[0], flags[1], flags[2], values[0], values[1]});
    for (const WCoord& c : coords)
        c.write(file);
}

int TerrainReference::read(FILE* file, int v)
{
    SectionReader in(file);
    const char* token = in.token();
    if (!in.ok())
        return 0;
    setName(std::strcmp(token, "NULL") == 0 ? nullptr : token);
    // Fields a version lacks keep their earlier values: version 590 reads two flags and two values
    // and leaves flags[2] alone.
    if (v >= 311 && v <= 519)
        in.scan(1, "%hd\n", &flags[0]);
    else if (v >= 520 && v <= 575)
        in.scan(2, "%hd\t%hd\n", &flags[0], &flags[1]);
    else if (v >= 576 && v <= 577)
        in.scan(3, "%hd\t%hd\t%f\n", &flags[0], &flags[1], &values[0]);
    else if (v >= 578 && v <= 599)
        in.scan(4, "%hd\t%hd\t%f\t%f\n", &flags[0], &flags[1], &values[0], &values[1]);
    else if (v >= 600)
        in.scan(5, "%hd\t%hd\t%hd\t%f\t%f\n", &flags[0], &flags[1], &flags[2], &values[0], &values[1]);
    if (v == 336) {
        int ignored = 0;
        in.scan(4, "%d\t%lf\t%lf\t%lf\n", &ignored, &coords[1].x, &coords[1].y, &coords[1].z);
    } else if (v >= 337 && v <= 475) {
        // Up to version 475 coords[1] comes before coords[0]; later files have them in index
        // order.
        in.scan(3, "%lf\t%lf\t%lf\n", &coords[1].x, &coords[1].y, &coords[1].z);
        in.scan(3, "%lf\t%lf\t%lf\n", &coords[0].x, &coords[0].y, &coords[0].z);
    } else if (v >= 476) {
        in.coord(coords[0]);
        in.coord(coords[1]);
        if (v >= 577)
            in.coord(coords[2]);
    }
    if (v >= 338) {
        in.coord(coords[3]);
        in.coord(coords[4]);
        in.coord(coords[5]);
    }
    // On 0, the name and the fields read before the failure stay changed.
    return in.ok();
}
