/*
 * Reads and writes a section as a table of lines, each a zero count or an empty token. Both the
 * stream and the runtime form go through that table; the runtime form may put a version line in
 * front. The first line that holds content ends the read with a message.
 */
#include "dbmodel/EmptySection.h"

#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "dbmodel/Root.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {

// Answers 0 so that a reader can report and fail in one return statement.
int refuse(const char* title, const char* why)
{
    std::printf("Section <%s>: %s\n", title, why);
    if (FILE* log = simOutLog())
        std::fprintf(log, "Section <%s>: %s\n", title, why);
    return 0;
}

}  // namespace

int EmptySection::readCounts(FILE* file, int version)
{
    for (const Line& line : lines) {
        // A line newer than the file is not in it, so nothing is consumed: with from 73, a version
        // 72 file skips the entry and a version 73 file reads it.
        if (version < line.from)
            continue;
        if (line.kind == 't') {
            if (std::feof(file))
                return refuse(title, "the file ends in the section");
            const char* token = dbReadToken(file);
            // An empty token and the word NULL both count as no content.
            if (*token && std::strcmp(token, "NULL") != 0)
                return refuse(title, "only an empty section can be read in this build");
            continue;
        }
        int n = 0;
        if (dbScan(file, "%d", &n) != 1)
            return refuse(title, "the count is missing");
        if (n != 0)
            return refuse(title, "only an empty section can be read in this build");
    }
    dbScan(file, "\n");
    return 1;
}

int EmptySection::read(FILE* file, int version, const char*) { return readCounts(file, version); }

// Writes every line whatever its from value, so the result has the form of a version that knows
// them all.
void EmptySection::write(FILE* file, const char*)
{
    for (const Line& line : lines) {
        if (line.kind == 't')
            dbWriteToken(file, nullptr);
        else
            std::fprintf(file, "%d\n", 0);
    }
}

int EmptySection::readRt(FILE* file)
{
    // Without a version line the content is taken to be in the current format.
    int version = kDbFormatVersion;
    if (rtVersionLine && dbScan(file, "%d", &version) != 1)
        return refuse(title, "the version is missing");
    return readCounts(file, version);
}

void EmptySection::writeRt(FILE* file)
{
    if (rtVersionLine)
        std::fprintf(file, "%d\n", kDbFormatVersion);
    write(file, nullptr);
}
