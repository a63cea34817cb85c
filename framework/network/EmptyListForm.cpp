/*
 * Formats one refusal line for the console and, when a log is open, the log, then answers 0 as a
 * failed read.
 */
#include "network/EmptyListForm.h"

#include "dbmodel/Root.h"
#include "dbmodel/SimOutLog.h"

int refuseListVersion(const Root* list, int version)
{
    const char* format = "Cannot read the list <%s> of version %d: only version %d can be read in this build\n";
    // A null list or name prints as <>, because %s must not be given null.
    const char* name = list && list->name ? list->name : "";
    printf(format, name, version, kDbFormatVersion);
    if (FILE* log = simOutLog())
        fprintf(log, format, name, version, kDbFormatVersion);
    return 0;
}
