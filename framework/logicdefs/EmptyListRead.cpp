#include "logicdefs/EmptyListRead.h"

#include "dbmodel/Root.h"
#include "dbmodel/SimOutLog.h"

int readEmptyList(FILE* file, const char* what, const Root* owner)
{
    int n = 0;
    const int scanned = fscanf(file, "%d\n", &n);
    if (scanned == 1 && n == 0)
        return 1;
    const char* ownerName = owner && owner->name ? owner->name : "";
    const char* why = scanned == 1 ? "only an empty list can be read in this build" : "the count is missing";
    printf("Cannot read the %s of <%s>: %s\n", what, ownerName, why);
    if (FILE* log = simOutLog())
        fprintf(log, "Cannot read the %s of <%s>: %s\n", what, ownerName, why);
    return 0;
}
