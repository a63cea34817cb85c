#include "hla/FedList.h"

#include <initializer_list>
#include <cstring>

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringEdit.h"
#include "dbmodel/EmptyListForm.h"

namespace {

void setText(char* field, size_t size, const char* text) { usrCopyField(field, size, text ? text : ""); }

template <size_t N>
void readText(FILE* file, char (&field)[N])
{
    setText(field, N, dbReadToken(file));
}

// The path fields keep '/' whatever separator the file used.
template <size_t N>
void readPath(FILE* file, char (&field)[N])
{
    readText(file, field);
    strReplaceChar('\\', '/', field);
}

// The identification words in their file order: model name, type, version, date,
// purpose, domain, sponsor, the point-of-contact name, organisation, telephone and
// e-mail, references, then the two extra words.
constexpr size_t kOmtTextSizes[14] = {512, 20, 10, 26, 512, 512, 40, 40, 50, 20, 42, 512, 96, 20};

}  // namespace

void HlaDef::setDefaults()
{
    label[0] = '\0';
    setText(federationName, sizeof federationName, "Orvist");
    ambassadorPath[0] = '\0';
    secondPath[0] = '\0';
    setText(host, sizeof host, "localhost");
    port = 8989;
    option = 0;
    rtiKind = 0;
    for (char* source : sourceFiles)
        source[0] = '\0';
    cycleRate.setRate(2);
    cycleRate.active = 1;
    lookahead = 0.001f;
    timeStep = 0.01f;
    flagA = 0;
    flagB = 0;
    flagC = 1;
    interval = 0.1f;
    codeOptions[0] = 1;
    codeOptions[1] = 1;
    codeOptions[2] = 0;
}

void HlaDef::write(FILE* file)
{
    fprintf(file, "%d\t%d\t%d\t%f\n", flagA, flagB, flagC, static_cast<double>(interval));
    dbWriteToken(file, label);
    dbWriteToken(file, nullptr);  // a text old editors kept here
    dbWriteToken(file, host);
    dbWriteToken(file, federationName);
    fprintf(file, "%d\t%d\t%d\t%d\n", port, rtiKind, 0, option);
    fprintf(file, "%f\t%f\n", static_cast<double>(lookahead), static_cast<double>(timeStep));
    for (const char* source : sourceFiles)
        dbWriteToken(file, source);
    dbWriteToken(file, ambassadorPath);
    dbWriteToken(file, secondPath);
    cycleRate.write(file);
}

int HlaDef::read(FILE* file, int version)
{
    if (fscanf(file, "%d\t%d\t%d\t%f\n", &flagA, &flagB, &flagC, &interval) != 4)
        return 0;
    readText(file, label);
    dbReadToken(file);
    readText(file, host);
    strRemoveChar(' ', host);
    readText(file, federationName);
    int ignored = 0;
    if (fscanf(file, "%d\t%d\t%d\t%d\n", &port, &rtiKind, &ignored, &option) != 4)
        return 0;
    if (fscanf(file, "%f\t%f\n", &lookahead, &timeStep) != 2)
        return 0;
    if (lookahead <= 1e-7f)
        lookahead = 0.001f;
    if (timeStep <= 1e-7f)
        timeStep = 0.01f;
    for (char* source : sourceFiles)
        setText(source, 512, dbReadToken(file));
    readPath(file, ambassadorPath);
    readPath(file, secondPath);
    const long before = ftell(file);
    cycleRate.read(file, version);
    return ftell(file) != before && !ferror(file);
}

OmtDef::OmtDef()
{
    setText(texts[1], kOmtTextSizes[1], "FOM");
    setText(texts[2], kOmtTextSizes[2], "1.0");
    setText(texts[12], kOmtTextSizes[12], "HLA");
}

void OmtDef::write(FILE* file) const
{
    dbWriteToken(file, name);
    fprintf(file, "%d\n", option);
    fprintf(file, "%d\n", 0);
    for (const char* text : texts)
        dbWriteToken(file, text);
}

int OmtDef::read(FILE* file, int, const Root* owner)
{
    setText(name, sizeof name, dbReadToken(file));
    if (fscanf(file, "%d\n", &option) != 1)
        return 0;
    if (!readEmptyList(file, "object-model records", owner))
        return 0;
    for (int i = 0; i < 14; ++i)
        setText(texts[i], kOmtTextSizes[i], dbReadToken(file));
    return 1;
}

Root* OmtDef::insert(Root* record)
{
    if (record && record->id == -1)
        record->assignId();
    return record;
}

FedList::FedList() : Root(kKind, "HLA")
{
    folders.setOwner(this, "folders");
    folders2.setOwner(this, "folders");
    records.mode = 1;
}

FedList::~FedList() { clearAll(kAnyKind); }

void FedList::clearAll(int)
{
    records.clear(1);
    for (CodeBlock& block : userCode)
        block.releaseText();
}

void FedList::resetSettings()
{
    settings.setDefaults();
    codeMode = 1;
    codeMode2 = 0;
    option = 0;
    for (int32_t& flag : codeFlags)
        flag = 1;
    fedText[0] = '\0';
}

void FedList::writeBody(FILE* file)
{
    writeHeader(file);
    settings.write(file);
    fprintf(file, "%d\t%d\t%d\n", entryCounter, fileFlag, option);
    for (int block : {0, 1, 5, 2, 3, 4})
        userCode[block].write(file);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", codeFlags[0], codeFlags[1], codeFlags[2], codeFlags[3], codeFlags[4]);
    fprintf(file, "%d\t%d\t%d\t%d\n", codeMode2, settings.codeOptions[0], settings.codeOptions[1],
            settings.codeOptions[2]);
    dbWriteToken(file, fedText);
    userCode[6].write(file);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", codeMode, listOption, listFlags[0], listFlags[1], listFlags[2]);
    fprintf(file, "%d\n", 0);
    omt.write(file);
    folders.write(file);
    folders2.write(file);
}

int FedList::readBody(FILE* file, int version)
{
    if (version != kDbFormatVersion)
        return refuseListVersion(this, version);
    readHeader(file, version);
    if (!settings.read(file, version))
        return 0;
    int flag = 0;
    if (fscanf(file, "%d\t%d\t%d\n", &entryCounter, &flag, &option) != 3)
        return 0;
    fileFlag = flag ? 1 : 0;
    for (int block : {0, 1, 5, 2, 3, 4})
        userCode[block].read(file, version);
    if (fscanf(file, "%d\t%d\t%d\t%d\t%d\n", &codeFlags[0], &codeFlags[1], &codeFlags[2], &codeFlags[3],
               &codeFlags[4]) != 5)
        return 0;
    if (fscanf(file, "%d\t%d\t%d\t%d\n", &codeMode2, &settings.codeOptions[0], &settings.codeOptions[1],
               &settings.codeOptions[2]) != 4)
        return 0;
    setText(fedText, sizeof fedText, dbReadToken(file));
    userCode[6].read(file, version);
    if (fscanf(file, "%d\t%d\t%d\t%d\t%d\n", &codeMode, &listOption, &listFlags[0], &listFlags[1], &listFlags[2]) != 5)
        return 0;
    if (!readEmptyList(file, "federation items", this))
        return 0;
    if (!omt.read(file, version, this))
        return 0;
    return folders.read(file) && folders2.read(file) ? 1 : 0;
}
