#include "logicdefs/SideFileReport.h"

#include <cstdio>

#include "dbmodel/SimOutLog.h"

bool plainSideName(const std::string& token)
{
    return !token.empty() && token.find('/') == std::string::npos && token.find('\\') == std::string::npos &&
           token.find("..") == std::string::npos;
}

void reportSideFile(const char* format, const std::string& path)
{
    printf(format, path.c_str());
    if (FILE* log = simOutLog())
        fprintf(log, format, path.c_str());
}
