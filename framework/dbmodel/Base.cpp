/*
 * Stores, reads back and copies the fields that records share, and answers questions about their
 * kind, selection and name. write and read mirror each other: name, numbers, then the code block,
 * with older layouts chosen by file version. The copy functions go through copyFields and
 * afterwards reset what a copy must not inherit, so their order of steps matters. Name uniqueness
 * is asked of one of two directories, picked by kind.
 */
#include "dbmodel/Base.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "dbmodel/RecordDirectory.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"

namespace {
// The old plain-word name sat in a field of 80 characters.
constexpr size_t kOldNameMax = 79;

bool among(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
}  // namespace

// A new record is its own origin; copyFields later replaces this with the source's origin, so a
// line of copies points back to one record.
Base::Base(int kind_, const char* text) : Root(kind_, text), origin(this) {}

Base::~Base() = default;

void Base::clear() { code.releaseText(); }

void Base::write(FILE* file)
{
    dbWriteToken(file, name);
    dbWriteNumbers(file, {id, kind, flags});
    dbWriteNumbers(file, {displayWord, protection});
    code.write(file);
}

void Base::read(FILE* file, int version)
{
    // Files before version 500 carry no flags, so they are cleared here rather than left from an
    // earlier use of the record.
    flags = 0;
    if (version >= 138) {
        setNameRaw(dbReadToken(file), 0);
        if (version >= 500) {
            // A short scan ends the read at once: the numbers not reached keep their old values
            // and the code block is not read.
            if (dbScan(file, "%d\t%d\t%d\n", &id, &kind, &flags) != 3)
                return;
        } else if (dbScan(file, "%d\t%d\n", &id, &kind) != 2) {
            return;
        }
        if (dbScan(file, "%hd\t%hd\n", &displayWord, &protection) != 2)
            return;
    } else {
        // Before 138 the name is a plain word and all four numbers stand on one line.
        std::string word = readRecordWord(file, kOldNameMax);
        if (dbScan(file, "%d\t%d\t%hd\t%hd\n", &id, &kind, &displayWord, &protection) != 4)
            return;
        // Saved, the name is a token, whose reader takes "***" for no name, '@' for a blank
        // and 0xA3 and 0xAC for line ends: an old name is held as that reader gives it, or
        // such a name would come back changed from the save, and change again at the next.
        setName(dbDecodeToken(word.data()));
    }
    code.read(file, version);
}

int Base::rename(const char* text, int checkUnique)
{
    // Uniqueness is tested on the filtered text, since that is what gets stored. Null or empty
    // input, or input with nothing left after filtering, gives 0 and keeps the old name.
    const char* filtered = makeIdentifier(text ? text : "", nullptr);
    if (!filtered || !*filtered)
        return 0;
    if (checkUnique && !isNameFree(filtered))
        return 0;
    setName(filtered);
    return 1;
}

void Base::addPoint(Base*) {}

Base* Base::getSelected(int askedKind)
{
    if (selectCount > 0 && (askedKind == kind || askedKind == kAnyKind))
        return this;
    return nullptr;
}

Base* Base::isSelected() { return selectCount > 0 ? this : nullptr; }

void Base::select(int delta)
{
    // Selections are counted: after select(1) twice, one select(-1) still leaves the record
    // selected. Zero is not a step but a reset to unselected.
    if (delta == 0)
        selectCount = 0;
    else
        selectCount = static_cast<int16_t>(selectCount + delta);
}

void Base::writeShort(FILE* file)
{
    dbWriteNumbers(file, {id, kind, displayWord});
    code.write(file);
}

Base* Base::forget(Base*) { return nullptr; }

int Base::isNameFree(const char* text) const
{
    // The kinds listed here must be unique in the database, those in the next test in the
    // navigation directory. A record not yet tied to its directory, or of another kind, finds
    // every name free.
    if (among(kind, {53, 54, 90, 125, 126, 127, 146, 147, 162, 165}))
        return (database && database->nameTaken(kind, text, this)) ? 0 : 1;
    if (among(kind, {119, 131}))
        return (navigation && navigation->nameTaken(kind, text, this)) ? 0 : 1;
    return 1;
}

// Links are copied as plain pointers, so source and copy refer to the same scenario, parent and
// directories.
void Base::copyFields(Base* dest) const
{
    copyRootTo(dest);
    dest->needsRelink = needsRelink;
    dest->selectCount = selectCount;
    dest->origin = origin;
    dest->userLink = userLink;
    dest->scale = scale;
    dest->status = status;
    dest->protection = protection;
    dest->hold = hold;
    dest->shown = shown;
    dest->displayWord = displayWord;
    dest->scenario = scenario;
    dest->parent = parent;
    dest->database = database;
    dest->navigation = navigation;
    code.clearInto(&dest->code);
}

// The resets stand after copyFields, which would otherwise bring back the source's protection and
// relink mark. Id -1 means that no id is assigned yet.
void Base::copyBaseTo(Base* dest) const
{
    if (!dest || dest == this)
        return;
    copyFields(dest);
    copyRootTo(dest);
    dest->id = -1;
    code.clearInto(&dest->code);
    dest->protection = 0;
    dest->needsRelink = 1;
}

// Unlike copyBaseTo, this also drops selection and hold, but it keeps the source's relink mark.
void Base::copyFreshTo(Base* dest) const
{
    if (!dest || dest == this)
        return;
    copyFields(dest);
    copyRootTo(dest);
    code.clearInto(&dest->code);
    dest->selectCount = 0;
    dest->protection = 0;
    dest->hold = 0;
    dest->id = -1;
}

// Membership goes one level and is not followed further: kind 30 belongs to family 29 and kind 29
// to family 28, yet kind 30 asked for family 28 gives 0. A new kind must be entered under each
// family it should answer to.
int Base::isKindOf(int family) const
{
    if (kind == family)
        return 1;
    switch (family) {
    case 1: return (kind >= 2 && kind <= 13) || among(kind, {70, 71, 73, 78, 79});
    case 14: return among(kind, {15, 16, 39, 68, 69, 72, 93, 136});
    case 17: return among(kind, {14, 60});
    case 28: return kind == 29;
    case 29: return kind == 30;
    case 38: return among(kind, {18, 40, 46, 105, 106});
    case 52: return among(kind, {53, 54, 55, 88, 90, 125, 126, 127, 146, 147, 162, 163, 165});
    case 108: return kind == 107;
    case 137: return kind >= 138 && kind <= 141;
    default: return 0;
    }
}

int Base::isDiagramKind() const
{
    if (kind >= 1 && kind <= 11)
        return 1;
    return among(kind, {13, 18, 28,  29,  30,  38,  40,  41,  42,  46,  53,  54,  65,  70,  73,  80,  81,  90,
                        98, 99, 102, 103, 105, 106, 107, 119, 123, 125, 126, 127, 131, 137, 146, 147, 162, 165})
               ? 1
               : 0;
}
