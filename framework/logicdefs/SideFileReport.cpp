/*
 * Builds side file paths inside a folder and prints a caller's one-line message about a file to
 * the console and the log.
 */
#include "logicdefs/SideFileReport.h"

#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/SimOutLog.h"

bool plainSideName(const std::string& token)
{
    // A token holding ".." anywhere is refused, so "a..b" fails just as "../a" does; an empty
    // token fails too.
    return !token.empty() && token.find('/') == std::string::npos && token.find('\\') == std::string::npos &&
           token.find("..") == std::string::npos;
}

void reportSideFile(const char* format, const char* path)
{
    printf(format, path);
    if (FILE* log = simOutLog())
        fprintf(log, format, path);
}

std::string sideFilePath(const char* folder, const std::string& token, const char* extension)
{
    return joinSidePath(folder, (token + "." + extension).c_str());
}

void reportUnopenedSideFile(const char* format, const BaseObj& record, const char* folder, const std::string& token,
                            const char* extension)
{
    if (const char* tried = record.getFilePath())
        reportSideFile(format, tried);
    else
        reportSideFile(format, sideFilePath(folder, token, extension));
}
