/*
 * Handles a list's header flag and its side file, and finds free names for new records. openFile
 * records path, protection and lock state before it opens the file, and toggleProtection works
 * only once such a path exists.
 */
#include "dbmodel/BaseList.h"

#include <cstdlib>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/FileHelpers.h"
#include "foundation/StringCopy.h"

BaseList::~BaseList() { strFree(filePath); }

void BaseList::writeHeader(FILE* file) const { fprintf(file, "%d\n", protection); }

int BaseList::readHeader(FILE* file, int version)
{
    spare = 0;
    locked = 0;
    strFree(filePath);
    filePath = nullptr;
    // Files before 73 have no flag, so the read succeeds and protection keeps its value.
    if (version >= 73)
        return dbScan(file, "%d\n", &protection) == 1 ? 1 : 0;
    return 1;
}

FILE* BaseList::openFile(const char* mode, const char* dir, const char* fileName)
{
    strFree(filePath);
    filePath = nullptr;
    if (!dir)
        return nullptr;
    filePath = joinSidePathCopy(dir, fileName);
    protection = fileIsProtected(filePath);
    // Opening for writing lifts the file's protection first, but the field keeps the state found
    // before.
    if (mode && mode[0] == 'w' && protection)
        fileUnprotect(filePath);
    locked = fileIsLocked(filePath);
    return fileOpen(filePath, mode);
}

void BaseList::toggleProtection()
{
    if (filePath)
        protection = protection ? 0 : 1;
}

const char* BaseList::makeUniqueName(const char* name, BaseObj* context)
{
    if (!name || !*name)
        return name;
    // Stem and trailing number (digits and points), split without a length bound
    // so that no candidate is cut short.
    const std::string text = name;
    size_t cut = text.size();
    while (cut > 0 && ((text[cut - 1] >= '0' && text[cut - 1] <= '9') || text[cut - 1] == '.'))
        --cut;
    // A name made only of digits and points has no stem to number and comes back unchanged.
    if (cut == 0)
        return name;
    const std::string stem = text.substr(0, cut);
    const std::string number = text.substr(cut);
    // "Gate" counts as 1, so the first candidate is "Gate2". "Gate2.5" splits into "Gate" and
    // "2.5", of which atol takes 2, giving "Gate3".
    long n = number.empty() ? 1 : atol(number.c_str());
    ObjList* list = items();
    // One candidate more than there are records: they cannot all be taken by the names in the
    // list.
    const int tries = (list ? list->count : 0) + 1;
    for (int i = 0; i < tries; ++i) {
        ++n;
        const std::string candidate = stem + std::to_string(n);
        // Being free within the given owner is enough, even if another owner uses the name.
        const bool freeInContext = context && !find(candidate.c_str(), context);
        if (freeInContext || !find(candidate.c_str()))
            return strGetCopy(candidate.c_str());
    }
    return name;
}

int BaseList::refreshItems()
{
    (void)items();
    return 0;
}
