/*
 * Lets a list through only when its count is zero, and reports anything else on the console and,
 * when one is open, in the log.
 */
#include "dbmodel/EmptyListForm.h"

#include "dbmodel/Root.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/DbScan.h"

namespace {
// Gives the messages a printable string even for a null list or a list without a name.
const char* nameOf(const Root* list) { return list && list->name ? list->name : ""; }
}  // namespace

int readEmptyList(FILE* file, const char* what, const Root* owner)
{
    int n = 0;
    const int scanned = dbScan(file, "%d\n", &n);
    // n starts at 0, so the conversion result must be tested as well; otherwise a missing count
    // would pass as an empty list.
    if (scanned == 1 && n == 0)
        return 1;
    const char* why = scanned == 1 ? "only an empty list can be read in this build" : "the count is missing";
    printf("Cannot read the %s of <%s>: %s\n", what, nameOf(owner), why);
    if (FILE* log = simOutLog())
        fprintf(log, "Cannot read the %s of <%s>: %s\n", what, nameOf(owner), why);
    return 0;
}

// Makes no comparison itself: the caller has already decided that the version is unsuitable.
int refuseListVersion(const Root* list, int version)
{
    const char* format = "Cannot read the list <%s> of version %d: only version %d can be read in this build\n";
    printf(format, nameOf(list), version, kDbFormatVersion);
    if (FILE* log = simOutLog())
        fprintf(log, format, nameOf(list), version, kDbFormatVersion);
    return 0;
}
