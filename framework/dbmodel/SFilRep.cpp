/*
 * Stores, loads and copies a component's two texts and its option on top of what CompRep handles.
 */
#include "dbmodel/SFilRep.h"

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// Older files counted the option from one lower.
constexpr int kOptionShiftedBefore = 256;
}  // namespace

SFilRep::SFilRep(int x_, int y_, const char* text) : CompRep(kKind, x_, y_, "Slk", text) { portNames.mode = 2; }

SFilRep::SFilRep(const SFilRep& source) : CompRep(source.kind)
{
    portNames.mode = 2;
    source.copyInto(this);
}

void SFilRep::write(FILE* file)
{
    CompRep::write(file);
    dbWriteToken(file, firstText);
    dbWriteToken(file, secondText);
    fprintf(file, "%d\n", option);
}

void SFilRep::read(FILE* file, int version)
{
    CompRep::read(file, version);
    // Stops before the tokens when the common part failed, so both texts keep their present
    // values.
    if (damaged)
        return;
    setItemText(firstText, dbReadToken(file));
    setItemText(secondText, dbReadToken(file));
    // Files before 188 hold no option, so it keeps its present value; versions 188 to 255 are
    // raised by one, a stored 1 giving 2.
    if (version >= 188) {
        if (!scanned(dbScan(file, "%d\n", &option) == 1))
            return;
        // Wraps as the 32-bit field it is written as: a damaged file's largest value
        // does not overflow.
        if (version < kOptionShiftedBefore)
            option = static_cast<int>(static_cast<unsigned>(option) + 1u);
    }
}

void SFilRep::copyInto(DModRep* destItem) const
{
    CompRep::copyInto(destItem);
    auto* dest = dynamic_cast<SFilRep*>(destItem);
    // A target of another kind gets just the CompRep part.
    if (!dest || dest == this)
        return;
    setItemText(dest->firstText, firstText);
    setItemText(dest->secondText, secondText);
    dest->thirdText = thirdText;
    dest->option = option;
}
