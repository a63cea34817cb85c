#include "logicdefs/RuleRep.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/RecordWord.h"
#include "foundation/DbTextCodec.h"
#include "foundation/IdCounter.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "logicdefs/CntxtRep.h"
#include "foundation/DbScan.h"

namespace {
// Files before this version numbered their rules apart from the database counter.
constexpr int kOwnIdsFrom = 547;

// Whether a code block's length comes next: the block's reader goes on without one, so
// a block read out of step may not show it. Skips the blank bytes before it.
bool lengthAhead(FILE* file)
{
    int c = 0;
    do {
        c = getc(file);
    } while (c != EOF && isspace(c));
    if (c != EOF)
        ungetc(c, file);
    return c >= '0' && c <= '9';
}

// Blanks are stored as '_'; a token longer than the field is cut to it.
void storeTime(char (&field)[RuleRep::kTimeSize], const char* text)
{
    size_t n = 0;
    for (const char* p = text; p && *p && n < sizeof field - 1; ++p)
        field[n++] = *p == ' ' ? '_' : *p;
    field[n] = '\0';
}
}  // namespace

RuleRep::RuleRep(CntxtRep* context, const char* text) : Base(kKind, text), owner(context) {}

RuleRep::~RuleRep() { free(ownerName); }

void RuleRep::assignId() { id = idNext(); }

void RuleRep::clear()
{
    setOwner(nullptr);
    Base::clear();
}

void RuleRep::write(FILE* file)
{
    fprintf(file, "%f\t%d\t%d\t%d\n", static_cast<double>(value), x, y, flag);
    dbWriteToken(file, timeText);
    // As a token, so that an owner without a name stays a word and not an empty line.
    if (owner)
        fprintf(file, "%s\n%d\n", dbTokenWord(owner->name).c_str(), owner->kind);
    else if (ownerName)
        // Not linked yet: the owner goes back out as the file named it.
        fprintf(file, "%s\n%d\n", dbTokenWord(ownerName).c_str(), ownerKind);
    else
        fprintf(file, "NULL\n");
    for (CodeBlock& block : blocks)
        block.write(file);
    Base::write(file);
}

void RuleRep::read(FILE* file, int version)
{
    startRead();
    setOwner(nullptr);
    scanned(dbScan(file, "%f\t%d\t%d\t%d\n", &value, &x, &y, &flag) == 4);
    storeTime(timeText, dbReadToken(file));
    const std::string word = readRecordWord(file);
    if (scanned(!word.empty()) && word == "NULL")
        readAfterNull(file, version);
    else
        readOwnerAndBody(file, version, word);
    scanned(!ferror(file));
    resetAnchor();
    if (version < kOwnIdsFrom)
        assignId();
}

void RuleRep::readOwnerAndBody(FILE* file, int version, const std::string& word)
{
    if (!word.empty()) {
        scanned(dbScan(file, "%d\n", &ownerKind) == 1);
        ownerName = strDup(dbDecodeToken(std::string(word).data()));
    }
    readBody(file, version);
}

bool RuleRep::readBody(FILE* file, int version, bool checked)
{
    bool whole = true;
    for (CodeBlock& block : blocks) {
        if (checked && !lengthAhead(file))
            whole = false;
        block.read(file, version);
    }
    Base::read(file, version);
    return whole;
}

void RuleRep::readAfterNull(FILE* file, int version)
{
    const long at = ftell(file);
    if (at < 0) {
        readBody(file, version);
        return;
    }
    // Read as a rule without owner: the common case, and done once when it comes out whole.
    const int kindBefore = kind;
    if (readBodyWhole(file, version))
        return;
    // Damaged: an owner named "NULL" if, read with the number after the word as its kind,
    // the rule comes out whole. Either reading is then done again from the saved place.
    kind = kindBefore;
    bool named = fseek(file, at, SEEK_SET) == 0 && readsWholeWithOwner(file, version);
    named = fseek(file, at, SEEK_SET) == 0 && named;
    readOwnerAndBody(file, version, named ? "NULL" : "");
}

bool RuleRep::readBodyWhole(FILE* file, int version)
{
    kind = -1;  // stays so when the record's numbers are not reached
    return readBody(file, version, true) && kind == kKind && !ferror(file);
}

bool RuleRep::readsWholeWithOwner(FILE* file, int version)
{
    RuleRep probe;
    int kindRead = 0;
    const bool kindSeen = dbScan(file, "%d\n", &kindRead) == 1;
    return probe.readBodyWhole(file, version) && kindSeen;
}

Base* RuleRep::clone()
{
    auto* copy = new RuleRep;
    copyTo(copy);
    return copy;
}

void RuleRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    if (number == 0)
        *point = {x, y};
    else if (number == 1)
        *point = anchor;
}

int RuleRep::check()
{
    setStatus(-1);
    return 1;
}

int RuleRep::setPosition(int px, int py)
{
    x = px;
    y = py;
    return resetAnchor();
}

int RuleRep::resetAnchor()
{
    // Wrapped as the int it is: a row read near the int's end must not overflow.
    const int below = static_cast<int>(static_cast<unsigned>(y) + static_cast<unsigned>(kAnchorBelow));
    anchor = {kAnchorX, below};
    return below;
}

void RuleRep::copyTo(RuleRep* dest) const
{
    if (!dest || dest == this)
        return;
    copyBaseTo(dest);
    for (int i = 0; i < 3; ++i)
        dest->blocks[i].copyFrom(blocks[i]);
    dest->value = value;
    dest->x = x;
    dest->y = y;
    dest->anchor = anchor;
    dest->flag = flag;
    memcpy(dest->timeText, timeText, sizeof timeText);
    dest->setOwner(nullptr);
    dest->id = -1;
}

void RuleRep::dropPendingOwner()
{
    free(ownerName);
    ownerName = nullptr;
}

void RuleRep::setOwner(CntxtRep* context)
{
    dropPendingOwner();
    owner = context;
    ownerKind = kContextKind;
}

const char* RuleRep::displayText(const char* text)
{
    if (!text)
        return nullptr;
    const int length = static_cast<int>(strlen(text));
    char* shown = strGetNew(length, text);
    for (char* p = shown; *p; ++p)
        if (*p == '\r' || *p == '\n')
            *p = ' ';
    return shown;
}
