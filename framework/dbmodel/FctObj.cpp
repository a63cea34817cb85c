#include "dbmodel/FctObj.h"

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

void FctObj::write(FILE* file) const
{
    writeHead(file);
    dbWriteNumbers(file, {value});
    dbWriteToken(file, name);
}

void FctObj::read(FILE* file, int version)
{
    readHead(file, version);
    if (dbScan(file, "%d\n", &value) != 1)
        return;
    setName(dbReadToken(file));
}
