/*
 * Loads and saves the LAN settings, whose line layout depends on the file version when read.
 * Writing uses the newest layout, so an older file is upgraded once saved.
 */
#include "shared/LanSection.h"

#include <cstring>

#include "shared/DbLines.h"
#include "foundation/DbTextCodec.h"

void luLan::setIp(const char* text)
{
    strncpy(ip, text ? text : "", kIpMax);
    // strncpy adds no NUL when the text has 15 characters or more.
    ip[kIpMax] = 0;
}

int luLan::read(FILE* file, int version)
{
    const char* token = dbScanToken(file);
    if (!token)
        return 0;
    setIp(token);
    // Up to version 13 the line has no response port, and the field keeps its value.
    if (version > 13) {
        if (!dbScanLine(file, "%hd\t%hd\t%hd\t%d\t%hd\n", &dataPort, &commandPort, &responsePort, &mode, &maxMessages))
            return 0;
    } else if (!dbScanLine(file, "%hd\t%hd\t%d\t%hd\n", &dataPort, &commandPort, &mode, &maxMessages)) {
        return 0;
    }
    // From 23 on both values are stored, from 20 to 22 just the disabled flag, before that
    // neither.
    if (version > 22) {
        if (!dbScanLine(file, "%hd\t%hd\n", &ghostTime, &disabled))
            return 0;
    } else if (version >= 20) {
        if (!dbScanLine(file, "%hd\n", &disabled))
            return 0;
    }
    return 1;
}

void luLan::write(FILE* file)
{
    dbWriteToken(file, ip);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", dataPort, commandPort, responsePort, mode, maxMessages);
    fprintf(file, "%d\t%d\n", ghostTime, disabled);
}
