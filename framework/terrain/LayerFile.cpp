/*
 * Finds and names layer files, and reads or checks the parts that their readers have in common. A
 * reader takes the level header first and then passes each record count through countFits before
 * allocating for it.
 */
#include "terrain/LayerFile.h"

#include <cstring>

#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "terrain/SectionReader.h"

FILE* openLayerFile(const char* path, const char* folder, bool* asGiven, std::string* opened)
{
    if (asGiven)
        *asGiven = false;
    if (!path || !*path)
        return nullptr;
    std::string name = path;
    // Tries the path as given, then its bare file name in the data folder, then in the current
    // folder.
    FILE* file = std::fopen(name.c_str(), "r");
    if (file) {
        if (asGiven)
            *asGiven = true;
    } else {
        // Stored paths may name their folders with backslashes.
        std::string slashed = path;
        for (char& c : slashed)
            if (c == '\\')
                c = '/';
        const std::string fileName = pathFileName(slashed.c_str());
        const char* data = getDataDir();
        name = std::string(data ? data : "") + "/" + folder + "/" + fileName;
        file = std::fopen(name.c_str(), "r");
        if (!file) {
            name = "./" + fileName;
            file = std::fopen(name.c_str(), "r");
        }
    }
    if (file && opened)
        *opened = name;
    return file;
}

std::string layerFileName(const char* path, const char* extension)
{
    std::string name = path ? path : "";
    if (name.find(extension) == std::string::npos)
        name += extension;
    return name;
}

void setLayerPath(char (&filePath)[256], const char* path) { setFixedText(filePath, path); }

int countFits(SectionReader& in, long count, long itemBytes)
{
    if (!in.ok())
        return 0;
    // Dividing the bytes left avoids a product that could overflow: 100 bytes at 8 per item allow
    // 12 items. A count of 0 passes without asking for the bytes left.
    if (count < 0 || (count > 0 && count > streamBytesLeft(in.file) / itemBytes)) {
        in.fail();
        return 0;
    }
    return 1;
}

void readLevelHeader(SectionReader& in, int* version, int* level, WCoord& low, WCoord& high)
{
    int first = 0;
    *version = 0;
    // The first number has two meanings: 120 is a version and the level follows it, while 5 is
    // itself the level and the version stays 0.
    in.scan(1, "%d\t", &first);
    if (first <= 100) {
        *level = first;
    } else {
        *version = first;
        in.scan(1, "%d\n", level);
    }
    in.scan(4, "%lf\t%lf\t%lf\t%lf\n", &low.x, &low.y, &high.x, &high.y);
}
