/*
 * Stores, loads and copies a trigger: a row of numbers, three times, a condition, a name and two
 * code objects. Reading accepts three layouts of the number row, chosen by version, while writing
 * produces only the newest. The condition is an owned heap string, so the paths that replace it
 * free the old one first.
 */
#include "dbmodel/TriggerRep.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {
const char* const kNoTime = "00:00:00";

template <size_t N>
void copyCut(char (&field)[N], const std::string& text)
{
    // strncpy adds no terminator when it cuts a text, so the last byte is set by hand; a field of
    // 10 keeps 9 characters.
    strncpy(field, text.c_str(), N - 1);
    field[N - 1] = '\0';
}

std::string blanksTo(const char* text, char replacement)
{
    std::string out = text ? text : "";
    for (char& ch : out)
        if (ch == ' ')
            ch = replacement;
    return out;
}

std::string withoutBlanks(const char* text)
{
    std::string out;
    for (const char* p = text; p && *p; ++p)
        if (*p != ' ')
            out.push_back(*p);
    return out;
}
}  // namespace

TriggerRep::TriggerRep() = default;

TriggerRep::~TriggerRep() { free(condition); }

void TriggerRep::write(FILE* file)
{
    dbWriteNumbers(file, {switchA, selector, switchB, switchC, option});
    dbWriteToken(file, timeA);
    dbWriteToken(file, timeB);
    dbWriteToken(file, timeC);
    dbWriteToken(file, condition);
    dbWriteToken(file, name);
    code1.write(file);
    code2.write(file);
}

void TriggerRep::read(FILE* file, int version)
{
    // Older rows lack some of the switches, which must then read as 0. option is not reset and
    // keeps its value for versions up to 104.
    switchA = 0;
    switchB = 0;
    switchC = 0;
    if (version <= 71) {
        int a = 0;
        int b = 0;
        if (dbScan(file, "%d\t%d\t%d\n", &a, &b, &switchB) != 3)
            return;
        // The oldest row has two candidates for the selector and the first nonzero one wins: 2 and
        // 4 give 2, 0 and 4 give 4.
        selector = a != 0 ? a : b;
    } else if (version <= 104) {
        if (dbScan(file, "%d\t%d\t%d\t%d\n", &switchA, &selector, &switchB, &switchC) != 4)
            return;
    } else if (dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &switchA, &selector, &switchB, &switchC, &option) != 5) {
        return;
    }
    // Blanks inside a time become underscores, so "1 12:00" is kept as "1_12:00".
    copyCut(timeA, blanksTo(dbReadToken(file), '_'));
    copyCut(timeB, blanksTo(dbReadToken(file), '_'));
    copyCut(timeC, blanksTo(dbReadToken(file), '_'));
    setCondition(dbReadToken(file));
    copyCut(name, dbReadToken(file));
    // Version 71 belongs to both ranges: it has the oldest number row but already carries the code
    // objects.
    if (version >= 71) {
        code1.read(file, version);
        code2.read(file, version);
    }
    // An empty time gets the zero time, which takes 9 bytes with its terminator. A number row that
    // fails to scan returns before this step.
    for (char* time : {timeA, timeB, timeC})
        if (!*time)
            strcpy(time, kNoTime);
}

void TriggerRep::setCondition(const char* text)
{
    // The old string is freed before text is read, so text must not point to this record's own
    // condition. Text of blanks alone is stored as null.
    free(condition);
    condition = nullptr;
    const std::string stored = withoutBlanks(text);
    if (!stored.empty())
        condition = strDup(stored.c_str());
}

void TriggerRep::setCode1(const char* text) { code1.freeText(text, defaultCode1(text)); }

void TriggerRep::setCode2(const char* text) { code2.freeText(text, defaultCode2(text)); }

void TriggerRep::reset()
{
    // Only the switches are reset; selector, option, times and texts stay.
    switchA = 0;
    switchB = 0;
    switchC = 0;
}

void TriggerRep::clear()
{
    free(condition);
    condition = nullptr;
    code1.releaseText();
    code2.releaseText();
}

// Copies everything but the condition, which dest keeps as it was; copyTo replaces it afterwards.
void TriggerRep::assign(TriggerRep* dest, const TriggerRep* source)
{
    if (!dest || !source || dest == source)
        return;
    memcpy(dest->name, source->name, sizeof dest->name);
    dest->switchA = source->switchA;
    memcpy(dest->timeA, source->timeA, sizeof dest->timeA);
    memcpy(dest->timeB, source->timeB, sizeof dest->timeB);
    memcpy(dest->timeC, source->timeC, sizeof dest->timeC);
    dest->selector = source->selector;
    dest->option = source->option;
    dest->switchB = source->switchB;
    dest->switchC = source->switchC;
    dest->code1.value = source->code1.value;
    dest->code1.wordA = source->code1.wordA;
    dest->code1.wordB = source->code1.wordB;
    dest->code2.value = source->code2.value;
    dest->code2.wordA = source->code2.wordA;
    dest->code2.wordB = source->code2.wordB;
    source->code1.clearInto(&dest->code1);
    source->code2.clearInto(&dest->code2);
    dest->kind = source->kind;
    dest->link = source->link;
}

void TriggerRep::copyTo(TriggerRep* dest)
{
    if (!dest || dest == this)
        return;
    assign(dest, this);
    // The copy gets a condition of its own rather than sharing this one.
    free(dest->condition);
    dest->condition = condition ? strDup(condition) : nullptr;
    code1.clearInto(&dest->code1);
    code2.clearInto(&dest->code2);
    // assign has already given the pointer to dest; the source drops its own, so copying changes
    // the object copied from.
    link = nullptr;
}
