/*
 * Saves and restores the link settings as text, with write and read walking the fields in the same
 * order. In a file older than version 320 the number line holds two values and no address follows,
 * so read leaves port and address as they were.
 */
#include "network/Stn4586.h"

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"

namespace {
// The port and the address came with this version.
constexpr int kAddressFrom = 320;
}  // namespace

Stn4586::Stn4586() { usrCopyField(address, sizeof address, "238.255.60.20"); }

void Stn4586::write(FILE* file) const
{
    cycleRate.write(file);
    fprintf(file, "%d\t%d\t%d\n", number1, flag, port);
    dbWriteToken(file, address);
    dbWriteToken(file, mainText);
    for (const char* text : textsA)
        dbWriteToken(file, text);
    for (const char* text : textsB)
        dbWriteToken(file, text);
}

int Stn4586::read(FILE* file, int version)
{
    const long before = ftell(file);
    cycleRate.read(file, version);
    // The result of the cycle rate's read is not at hand, so a stream position that has not moved
    // counts as a failed read.
    if (ftell(file) == before)
        return 0;
    if (version >= kAddressFrom) {
        if (fscanf(file, "%d\t%d\t%d\n", &number1, &flag, &port) != 3)
            return 0;
        usrCopyField(address, sizeof address, dbReadToken(file));
    } else if (fscanf(file, "%d\t%d\n", &number1, &flag) != 2) {
        return 0;
    }
    usrCopyField(mainText, sizeof mainText, dbReadToken(file));
    for (char* text : textsA)
        usrCopyField(text, sizeof textsA[0], dbReadToken(file));
    for (char* text : textsB)
        usrCopyField(text, sizeof textsB[0], dbReadToken(file));
    return ferror(file) ? 0 : 1;
}
