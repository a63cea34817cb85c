/*
 * Completes a file path in two steps, folder first and extension second.
 */
#include "features/FeatureFilePath.h"

#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"

std::string featureFolderPath(const char* path, const char* dir)
{
    const std::string given = path ? path : "";
    // A path with a folder wins over dir.
    if (pathHasDir(given.c_str()))
        return given;
    if (dir && *dir)
        return std::string(dir) + "/" + pathFileName(given.c_str());
    return std::string(getDataDir()) + "/Shared/features/" + given;
}

std::string featureFilePath(const char* path, const char* dir, const char* extension)
{
    std::string where = featureFolderPath(path, dir);
    // For example "roads" with dir "/tmp" becomes "/tmp/roads" and then gets the extension.
    if (!pathHasAnyExtension(where.c_str()))
        where = pathSetExtension(where.c_str(), extension);
    return where;
}
