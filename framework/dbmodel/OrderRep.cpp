/*
 * Builds, copies and stores a single order. The text is an owned heap string that may be null,
 * while target and parameters are fixed arrays cut to size. Write and read must keep the same
 * sequence: six numbers, then name, text, target and parameters.
 */
#include "dbmodel/OrderRep.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {
template <size_t N>
void copyCut(char (&field)[N], const char* text)
{
    // strncpy adds no terminator when the text fills the field, hence the explicit one; a target
    // of 128 keeps 127 characters, and null gives an empty field.
    strncpy(field, text ? text : "", N - 1);
    field[N - 1] = '\0';
}
}  // namespace

OrderRep::OrderRep(const char* given) : Root(68, nullptr)
{
    // The name "-" goes in raw, bypassing setName and the blank replacement below.
    if (given && strcmp(given, "-") == 0) {
        setNameRaw("-", 0);
        return;
    }
    // Blanks become underscores, so "move to" is named "move_to".
    std::string blanked = given ? given : "";
    for (char& ch : blanked)
        if (ch == ' ')
            ch = '_';
    if (!blanked.empty())
        setName(blanked.c_str());
}

OrderRep::OrderRep(const OrderRep& source) : Root()
{
    source.copyRootTo(this);
    numberA = source.numberA;
    numberB = source.numberB;
    text = source.text ? strDup(source.text) : nullptr;
    memcpy(target, source.target, sizeof target);
    memcpy(parameters, source.parameters, sizeof parameters);
    flagB = source.flagB;
    flagA = source.flagA;
    position = source.position;
    // Unlike wordB and wordC, wordA is not carried over to the copy.
    wordA = 0;
    wordB = source.wordB;
    wordC = source.wordC;
    flagC = source.flagC;
}

OrderRep::~OrderRep() { free(text); }

void OrderRep::setText(const char* newText)
{
    // The old text is freed first, so newText must not point into it; an empty string is stored as
    // null.
    free(text);
    text = (newText && *newText) ? strDup(newText) : nullptr;
}

void OrderRep::set(const char* newText, int a, int b, const char* newTarget, const char* newParameters, int fa, int fb)
{
    setText(newText);
    numberA = a;
    numberB = b;
    copyCut(target, newTarget);
    copyCut(parameters, newParameters);
    flagA = fa;
    flagB = fb;
}

void OrderRep::write(FILE* file)
{
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", kind, numberA, numberB, flagA, flagB, flagC);
    dbWriteToken(file, name);
    dbWriteToken(file, text);
    dbWriteToken(file, target);
    dbWriteToken(file, parameters);
}

void OrderRep::read(FILE* file, int version)
{
    if (dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &kind, &numberA, &numberB, &flagA, &flagB, &flagC) != 6)
        return;
    setNameRaw(dbReadToken(file), 0);
    // Before version 487 the name is followed directly by the target, so reading a text there
    // would shift the remaining tokens.
    if (version >= 487)
        setText(dbReadToken(file));
    copyCut(target, dbReadToken(file));
    copyCut(parameters, dbReadToken(file));
}
