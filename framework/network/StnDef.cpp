/*
 * Keeps a message definition with its parameters: sorting them, writing and reading them as text,
 * and copying the whole. The definition owns its note, and each parameter owns its text, so copies
 * duplicate these strings. read hands the outcome of its steps to scanned, and the list that reads
 * the definition asks readDamaged afterwards. write and read must keep the same field order, with
 * read skipping the fields that files before version 340 lack.
 */
#include "network/StnDef.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {
// Short code, words and the parameters' label and limits came with this version.
constexpr int kWordsFrom = 340;

// Null and empty both become null, so a stored text is either null or has at least one character.
// The result is released with free.
char* copyOrNone(const char* text) { return text && *text ? strDup(text) : nullptr; }
}  // namespace

StnParam::StnParam(const StnParam& source)
    : code1(source.code1), code2(source.code2), code3(source.code3), text(copyOrNone(source.text)), code4(source.code4),
      low(source.low), high(source.high), factor(source.factor)
{
    std::memcpy(name, source.name, sizeof name);
    std::memcpy(label, source.label, sizeof label);
}

StnParam::~StnParam() { free(text); }

void StnParam::setText(const char* value)
{
    // The old text is freed before the new one is copied, so value must not point into the
    // parameter's own text.
    free(text);
    text = copyOrNone(value);
}

StnDef::StnDef(StnDefList* owner, int x, int y, const char* text)
    : BaseObj(kKind, "StnDef"), boxX(x), boxY(y), list(owner)
{
    setName(text);
}

StnDef::StnDef(const StnDef& source) : BaseObj(kKind, "StnDef") { const_cast<StnDef&>(source).copyTo(this); }

StnDef::~StnDef()
{
    free(note);
    note = nullptr;
}

void StnDef::clear()
{
    free(note);
    note = nullptr;
    parameters.clear(1);
}

void StnDef::setNote(const char* text)
{
    free(note);
    note = copyOrNone(text);
}

int StnDef::sortParameters(int mode)
{
    // Both comparisons are strict, so equal neighbours never swap: they keep their order and the
    // passes come to an end. First codes 3, 1, 2 become 1, 2, 3 in the first pass, the second pass
    // swaps nothing, and the answer is 2. Another mode changes nothing, and an empty list answers
    // -1.
    auto before = [mode](const StnParam* a, const StnParam* b) {
        if (mode == 0)
            return std::strcmp(a->name, b->name) > 0;
        if (mode == 1)
            return a->code1 > b->code1;
        return false;
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < parameters.count; ++i)
            if (before(parameters.items[i], parameters.items[i + 1])) {
                parameters.swap(i, i + 1);
                swapped = true;
            }
    }
    return parameters.count - 1;
}

StnParam* StnDef::newParameter() const
{
    auto* param = new StnParam;
    // The number comes from the count alone: with two parameters listed the name is "Param~3",
    // even if a listed one already bears it. The caller owns the result until it is added.
    snprintf(param->name, sizeof param->name, "Param~%d", parameters.count + 1);
    param->code1 = 3;
    param->code2 = 4;
    param->low = -999999;
    param->high = 999999;
    param->factor = 1;
    return param;
}

void StnDef::write(FILE* file)
{
    BaseObj::write(file);
    dbWriteToken(file, note);
    fprintf(file, "%d\t%d\t%d\t%d\n", boxX, boxY, boxWidth, boxHeight);
    fprintf(file, "%d\n", number);
    dbWriteToken(file, shortCode);
    fprintf(file, "%d\t%d\t%d\n", words[0], words[1], words[2]);
    fprintf(file, "%d\t%d\t%d\t%d\n", shortWords[0], shortWords[1], shortWords[2], shortWords[3]);
    fprintf(file, "%d\n", parameters.count);
    for (int i = 0; i < parameters.count; ++i) {
        const StnParam& p = *parameters.items[i];
        dbWriteToken(file, p.name);
        fprintf(file, "%d\t%d\t%d\n", p.code1, p.code2, p.code3);
        dbWriteToken(file, p.text);
        dbWriteToken(file, p.label);
        // %f keeps six decimals, so a factor of 0.0000001 is stored as 0.000000.
        fprintf(file, "%d\t%f\t%f\t%f\n", p.code4, p.low, p.high, p.factor);
    }
}

void StnDef::read(FILE* file, int version)
{
    startRead();
    clear();
    const long start = ftell(file);
    BaseObj::read(file, version);
    scanned(ftell(file) != start);
    setNote(dbReadToken(file));
    scanned(fscanf(file, "%d\t%d\t%d\t%d\n", &boxX, &boxY, &boxWidth, &boxHeight) == 4);
    scanned(fscanf(file, "%d\n", &number) == 1);
    // clear does not reset these fields, so with an older file they keep the values the definition
    // had before the read.
    if (version >= kWordsFrom) {
        usrCopyField(shortCode, sizeof shortCode, dbReadToken(file));
        scanned(fscanf(file, "%d\t%d\t%d\n", &words[0], &words[1], &words[2]) == 3);
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\n", &shortWords[0], &shortWords[1], &shortWords[2], &shortWords[3]) ==
                4);
    }
    int n = 0;
    // Zero parameters are valid. An unreadable or negative count ends the read here, as the loop
    // could not trust it.
    if (!scanned(fscanf(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build parameters.
        if (!scanned(!feof(file) && !ferror(file)))
            return;
        auto* p = new StnParam;
        usrCopyField(p->name, sizeof p->name, dbReadToken(file));
        bool ok = fscanf(file, "%hd\t%hd\t%hd\n", &p->code1, &p->code2, &p->code3) == 3;
        p->setText(dbReadToken(file));
        // A parameter from an older file keeps the zeros it was built with for limits and factor,
        // not the values newParameter gives.
        if (ok && version >= kWordsFrom) {
            usrCopyField(p->label, sizeof p->label, dbReadToken(file));
            ok = fscanf(file, "%hd\t%f\t%f\t%f\n", &p->code4, &p->low, &p->high, &p->factor) == 4;
        }
        // Until add succeeds the parameter has no owner, so it is deleted here. Those added
        // earlier stay in the definition.
        if (!scanned(ok) || !parameters.add(p)) {
            delete p;
            scanned(false);
            return;
        }
    }
    scanned(!ferror(file));
}

void StnDef::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<StnDef*>(destRecord);
    // A record of another type, or this one itself, gets the base copy only; going on with itself
    // would clear the very parameters to be copied.
    if (!dest || dest == this) {
        BaseObj::copyTo(destRecord);
        return;
    }
    dest->clear();
    BaseObj::copyTo(dest);
    dest->number = number;
    std::memcpy(dest->shortCode, shortCode, sizeof shortCode);
    std::memcpy(dest->words, words, sizeof words);
    std::memcpy(dest->shortWords, shortWords, sizeof shortWords);
    for (int i = 0; i < parameters.count; ++i) {
        auto* copy = new StnParam(*parameters.items[i]);
        if (!dest->parameters.add(copy))
            delete copy;
    }
    dest->setNote(note);
    dest->boxX = boxX;
    dest->boxY = boxY;
    dest->boxWidth = boxWidth;
    dest->boxHeight = boxHeight;
    dest->list = list;
    // An id of -1 means not yet numbered, so StnDefList::add gives the copy an id of its own.
    dest->id = -1;
}
