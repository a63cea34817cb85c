/*
 * Stores and loads a MATLAB item on top of the base record, supplies its source text, and turns
 * its parameters into C++ type and name texts for generated code. write and read must agree on
 * what follows the base record: option, path, note. The type and name methods go through one
 * range-checked lookup, so an index outside the list gives a fallback text and not a null pointer.
 */
#include "dbmodel/MFilRep.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

namespace {
const MatlabParameter* at(const DArray<MatlabParameter>& list, int i)
{
    return i >= 0 && i < list.count ? list.items[i] : nullptr;
}

// The C++ type of a parameter; the matrix form differs between inputs and outputs.
const char* typeText(const MatlabParameter* p, int byReference, bool input)
{
    // No parameter or no type word falls back to "double", the same answer that "scalar" and
    // unknown words get at the end.
    if (!p || !*p->type)
        return "double";
    if (MFilRep::isVector(*p))
        return byReference ? "std::vector<double>&" : "std::vector<double>";
    // Only here does the direction matter: by reference, a matrix input is "Table<double>&" and a
    // matrix output "std::vector<double>&".
    if (MFilRep::isMatrix(*p)) {
        if (input)
            return byReference ? "Table<double>&" : "Table<double>";
        return byReference ? "std::vector<double>&" : "std::vector<double>";
    }
    if (MFilRep::isStruct(*p))
        return byReference ? "mwArray&" : "mwArray";
    if (MFilRep::isString(*p))
        return "char*";
    return "double";
}

const char* nameText(const MatlabParameter* p) { return p && *p->name ? p->name : "???"; }
}  // namespace

MFilRep::MFilRep(int x_, int y_, const char* text) : DModRep(kKind, x_, y_, "Mlb", text) { setPath(""); }

// The base is built from the kind alone and copyInto then fills both parts. Inside this body the
// object already counts as an MFilRep, so the cast in copyInto succeeds.
MFilRep::MFilRep(const MFilRep& source) : DModRep(source.kind) { source.copyInto(this); }

void MFilRep::write(FILE* file)
{
    DModRep::write(file);
    fprintf(file, "%d\n", option);
    dbWriteToken(file, path);
    dbWriteToken(file, note);
}

void MFilRep::read(FILE* file, int version)
{
    DModRep::read(file, version);
    // After a damaged base record the stream position means nothing, so no further fields are
    // taken from it.
    if (damaged)
        return;
    // Files before 181 have neither option nor path, and 181 and 182 have no note; reading a field
    // too many would eat into the next record.
    if (version >= 181) {
        if (!scanned(dbScan(file, "%d\n", &option) == 1))
            return;
        setPath(dbReadToken(file));
    }
    // The note of later files is read past: only copies set it.
    if (version >= 183)
        (void)dbReadToken(file);
}

void MFilRep::copyInto(DModRep* destItem) const
{
    DModRep::copyInto(destItem);
    // A destination of another class gets the base fields only.
    auto* dest = dynamic_cast<MFilRep*>(destItem);
    if (!dest || dest == this)
        return;
    dest->option = option;
    setItemText(dest->path, path);
    setItemText(dest->note, note);
}

// The comparison uses the upgraded path, so an old spelling that upgrades to the stored path
// returns 0.
int MFilRep::setPath(const char* text)
{
    const char* upgraded = pathUpgradeVersion(text ? text : "");
    const std::string fresh = upgraded ? upgraded : "";
    const int changed = fresh != path ? 1 : 0;
    setItemText(path, fresh.c_str());
    return changed;
}

char* MFilRep::sourceText() const
{
    if (*path)
        return fileReadAll(path);
    std::string text;
    // Snippets are numbered from 1 and joined in that order with nothing put between them.
    for (int n = 1; n <= 5; ++n)
        text += snippet(n).getText();
    return strDup(text.c_str());
}

const char* MFilRep::inputType(int i, int byReference) const { return typeText(at(inputs, i), byReference, true); }

const char* MFilRep::outputType(int i, int byReference) const { return typeText(at(outputs, i), byReference, false); }

const char* MFilRep::inputName(int i) const { return nameText(at(inputs, i)); }

const char* MFilRep::outputName(int i) const { return nameText(at(outputs, i)); }

int MFilRep::isMatrix(const MatlabParameter& p) { return strEqual(p.type, "matrix"); }

int MFilRep::isVector(const MatlabParameter& p) { return strEqual(p.type, "vector"); }

int MFilRep::isScalar(const MatlabParameter& p) { return strEqual(p.type, "scalar"); }

int MFilRep::isStruct(const MatlabParameter& p) { return strEqual(p.type, "struct"); }

// Searches inside the type word, so longer words match as well, unlike the whole-word tests above.
int MFilRep::isString(const MatlabParameter& p) { return strFind("string", p.type, 0) ? 1 : 0; }
