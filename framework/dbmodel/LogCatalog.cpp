#include "dbmodel/LogCatalog.h"

#include "foundation/DbTextCodec.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"

int LogCatalog::read(FILE* file, int version)
{
    if (std::fscanf(file, "%d\t%d\n", &first, &second) != 2) return 0;
    const char* token = dbReadToken(file);
    std::snprintf(folder, sizeof folder, "%s", token);
    if (*folder) {
        char* absolute = pathMakeAbsolute(nullptr, folder);
        if (absolute && absolute != folder) std::snprintf(folder, sizeof folder, "%s", absolute);
    }
    if (version >= 450) return std::fscanf(file, "%hd\t%hd\t%hd\n", &short1, &short2, &short3) == 3;
    int16_t dropped = 0;
    return std::fscanf(file, "%hd\t%hd\n", &dropped, &short1) == 2;
}

void LogCatalog::write(FILE* file) const
{
    std::fprintf(file, "%d\t%d\n", first, 0);
    dbWriteToken(file, folder);
    std::fprintf(file, "%d\t%d\t%d\n", short1, short2, short3);
}
