/*
 * Adds a code block, a cycle rate and a line of two flags to the base record. Writing and reading
 * take them in the same order after the base part, so a change to one needs the same change to the
 * other, with a version test.
 */
#include "dbmodel/CompRep.h"
#include "foundation/DbScan.h"

CompRep::CompRep(int x_, int y_, const char* text) : CompRep(kKind, x_, y_, "Cpt", text) {}

CompRep::CompRep(int kind_, int x_, int y_, const char* recordName, const char* interfaceName)
    : DModRep(kind_, x_, y_, recordName, interfaceName), CycleRate(1.0)
{}

CompRep::CompRep(const CompRep& source) : CompRep(source.kind) { source.copyInto(this); }

void CompRep::clear()
{
    if (!deleted)
        componentCode.releaseText();
    DModRep::clear();
}

void CompRep::write(FILE* file)
{
    DModRep::write(file);
    componentCode.write(file);
    CycleRate::write(file);
    fprintf(file, "%d\t%d\n", componentFlag, randomPhase);
}

void CompRep::read(FILE* file, int version)
{
    DModRep::read(file, version);
    // After a damaged base part the place in the file is unknown, so the component's own fields
    // are not read.
    if (damaged)
        return;
    componentCode.read(file, version);
    CycleRate::read(file, version);
    if (version >= 500) {
        scanned(dbScan(file, "%hd\t%hd\n", &componentFlag, &randomPhase) == 2);
    } else if (version >= 26) {
        // Files from 26 to 499 hold one flag; randomPhase becomes 0 there, not its default 1.
        scanned(dbScan(file, "%hd\n", &componentFlag) == 1);
        randomPhase = 0;
    }
}

void CompRep::copyInto(DModRep* destItem) const
{
    DModRep::copyInto(destItem);
    // A destination of another kind keeps the base part copied above and gets nothing more.
    auto* dest = dynamic_cast<CompRep*>(destItem);
    if (!dest || dest == this)
        return;
    CycleRate::copyTo(dest);
    componentCode.clearInto(&dest->componentCode);
    dest->componentFlag = componentFlag;
    dest->randomPhase = randomPhase;
}
