/*
 * Moves a list's body to and from a file of its own, leaving only the file's name in the database
 * stream. The caller's function handles the body; this code handles the token, the heading line,
 * opening, closing and reporting.
 */
#include "network/ListSideFile.h"

#include <string>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "logicdefs/SideFileReport.h"

int readListSideFile(FILE* db, const char* folder, BaseList& list, const BodyReader& readBody, int kindCode)
{
    if (feof(db) || ferror(db))
        return 0;
    const std::string token = dbReadToken(db);
    // An empty token counts as failure only when the stream has ended or failed.
    if (token.empty() && (feof(db) || ferror(db)))
        return 0;
    // The path is made for a line that names the file only: most lists open and read.
    FILE* side = plainSideName(token) ? list.openFile("r", folder, token.c_str()) : nullptr;
    if (!side) {
        reportSideFile("Cannot open network file <%s>!!\n", joinSidePath(folder, token.c_str()));
        // A side file that cannot be opened still answers 1, so the caller does not take the
        // database file itself for damaged.
        return 1;
    }
    int kindRead = 0;
    int version = 0;
    // The version must lie between 0 and kDbFormatVersion, checked before the body is touched;
    // kindCode 0 accepts any kind.
    int ok = dbScan(side, "%d\t%d\n", &kindRead, &version) == 2 && version >= 0 && version <= kDbFormatVersion &&
             (kindCode == 0 || kindRead == kindCode);
    if (ok)
        ok = readBody(side, version) && !ferror(side);
    fclose(side);
    if (!ok)
        reportSideFile("Cannot read network file <%s>!!\n", joinSidePath(folder, token.c_str()));
    return ok;
}

void writeListSideFile(FILE* db, const char* folder, BaseList& list, const char* fileName, int kindCode,
                       const BodyWriter& writeBody)
{
    dbWriteToken(db, fileName);
    FILE* side = list.openFile("w", folder, fileName);
    if (!side) {
        reportSideFile("Cannot write network file <%s>!!\n", joinSidePath(folder, fileName));
        return;
    }
    fprintf(side, "%d\t%d\n", kindCode, kDbFormatVersion);
    writeBody(side);
    fclose(side);
}
