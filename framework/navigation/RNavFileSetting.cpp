// Binding the database to its .rnav file: the path as given, else the file of that name
// in the current folder; the database is named after the file. The file is not read.

#include <cstring>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringEdit.h"
#include "navigation/RNavRep.h"

void RNavRep::setFile(const char* file)
{
    RNavDb::clear();
    path[0] = '\0';
    name[0] = '\0';
    if (!file)
        return;
    std::string candidate = file;
    if (!fileExists(candidate.c_str()))
        candidate = std::string("./") + pathFileName(file);
    // A path the field cannot hold is refused rather than cut into another one.
    if (!fileExists(candidate.c_str()) || candidate.size() >= sizeof path)
        return;
    std::memcpy(path, candidate.c_str(), candidate.size() + 1);
    const char* named = strBlankTo('_', strRemoveFirst(pathFileName(path), ".rnav"));
    std::size_t n = named ? std::strlen(named) : 0;
    if (n > sizeof name - 1)
        n = sizeof name - 1;
    if (n)
        std::memcpy(name, named, n);
    name[n] = '\0';
}
