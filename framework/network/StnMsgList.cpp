#include "network/StnMsgList.h"

#include <cstdlib>

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "dbmodel/EmptyListForm.h"

namespace {
// The folder lines came with this version.
constexpr int kFoldersFrom = 527;

template <size_t N>
void readText(FILE* file, char (&field)[N])
{
    usrCopyField(field, N, dbReadToken(file));
}
}  // namespace

Stn4586::Stn4586() { usrCopyField(address, sizeof address, "238.255.60.20"); }

void Stn4586::write(FILE* file) const
{
    cycleRate.write(file);
    fprintf(file, "%d\t%d\t%d\n", number1, flag, port);
    dbWriteToken(file, address);
    dbWriteToken(file, mainText);
    for (const char* text : textsA)
        dbWriteToken(file, text);
    for (const char* text : textsB)
        dbWriteToken(file, text);
}

int Stn4586::read(FILE* file, int version)
{
    const long before = ftell(file);
    cycleRate.read(file, version);
    if (ftell(file) == before)
        return 0;
    if (fscanf(file, "%d\t%d\t%d\n", &number1, &flag, &port) != 3)
        return 0;
    readText(file, address);
    readText(file, mainText);
    for (char* text : textsA)
        usrCopyField(text, 80, dbReadToken(file));
    for (char* text : textsB)
        usrCopyField(text, 80, dbReadToken(file));
    return 1;
}

StnDefList::StnDefList() : Root(124, nullptr)
{
    setNameRaw("STANAG-4586-DEF", 0);
    folders.setOwner(this, "folders");
    defs.mode = 1;
}

void StnDefList::writeBody(FILE* file)
{
    fprintf(file, "%d\n", 0);
    fprintf(file, "%d\n", listWord);
    folders.write(file);
}

int StnDefList::readBody(FILE* file, int version)
{
    if (!readEmptyList(file, "message definitions", this))
        return 0;
    if (fscanf(file, "%d\n", &listWord) != 1)
        return 0;
    return version < kFoldersFrom || folders.read(file) ? 1 : 0;
}

StnMsgList::StnMsgList() : Root(kKind, nullptr)
{
    // The name keeps its hyphens: it names the list, no generated code.
    setNameRaw("STANAG-4586-MSG", 0);
    messages.mode = 1;
}

StnMsgList::~StnMsgList() { clear(kAnyKind); }

void StnMsgList::link()
{
    folders1.resetAll();
    folders2.resetAll();
}

void StnMsgList::clear(int code)
{
    messages.clear(1);
    if (code)
        definitions.defs.clear(1);
}

void StnMsgList::resetSettings()
{
    free(definitions.filePath);
    definitions.filePath = nullptr;
}

void StnMsgList::writeBody(FILE* file)
{
    writeHeader(file);
    Stn4586::write(file);
    fprintf(file, "%d\t%d\t%d\n", randomId, flag, disabled);
    fprintf(file, "%d\n", 0);
    definitions.writeBody(file);
    folders1.write(file);
    folders2.write(file);
}

int StnMsgList::readBody(FILE* file, int version)
{
    if (version != kDbFormatVersion)
        return refuseListVersion(this, version);
    readHeader(file, version);
    if (!Stn4586::read(file, version))
        return 0;
    int flagRead = 0;
    if (fscanf(file, "%d\t%d\t%d\n", &randomId, &flagRead, &disabled) != 3)
        return 0;
    flag = flagRead ? 1 : 0;
    if (!readEmptyList(file, "STANAG 4586 messages", this))
        return 0;
    if (!definitions.readBody(file, version))
        return 0;
    return folders1.read(file) && folders2.read(file) ? 1 : 0;
}
