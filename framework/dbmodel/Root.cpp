#include "dbmodel/Root.h"

#include <cstdlib>
#include <cstring>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/IdCounter.h"
#include "foundation/ObjectTypes.h"
#include "foundation/StringCopy.h"

#include "foundation/AddressSanitizer.h"

namespace {

// The identifier a name text makes: most texts are identifiers already, and those are
// taken as they stand, without a copy; only a text holding a character the identifier
// maps or drops is made anew.
const char* identifierOf(const char* text)
{
    return std::strpbrk(text, " -/.,;\t&<>#\r\n") ? makeIdentifier(text, nullptr) : text;
}

}  // namespace

Root::Root() : Root(0, nullptr) {}

Root::Root(int kind_, const char* text) : kind(kind_)
{
    // The name setName would leave on a record named by its type code, copied once.
    const char* code = objTypeCode(kind);
    const char* chosen = code;
    if (text && *text && strcmp(text, code) != 0) {
        const char* made = identifierOf(text);
        chosen = made ? made : "";
    }
    const std::size_t length = std::strlen(chosen);
    if (length < sizeof madeName_) {
        std::memcpy(madeName_, chosen, length + 1);
        name = madeName_;
    } else {
        name = strDup(chosen);
    }
}

Root::~Root()
{
    deleted = 1;
    releaseName();
    name = nullptr;
    ASAN_UNPOISON_MEMORY_REGION(madeName_, sizeof madeName_);
    ASAN_UNPOISON_MEMORY_REGION(firstName_, sizeof firstName_);
}

// A name given up: freed from the heap, or, kept in the record, barred under the address
// sanitizer, so that a pointer to it kept past a rename is reported as a freed one is.
void Root::releaseName()
{
    if (name == madeName_)
        ASAN_POISON_MEMORY_REGION(madeName_, sizeof madeName_);
    else if (name == firstName_)
        ASAN_POISON_MEMORY_REGION(firstName_, sizeof firstName_);
    else
        free(name);
}

void Root::replaceName(const char* text)
{
    if (!text)
        text = "";
    const std::size_t length = std::strlen(text);
    if (!firstNameTaken_ && length < sizeof firstName_) {
        // The text may be the old name itself: copied before the old one is given up.
        std::memcpy(firstName_, text, length + 1);
        firstNameTaken_ = true;
        releaseName();
        name = firstName_;
    } else {
        char* fresh = strDup(text);
        releaseName();
        name = fresh;
    }
    labelWidth = 0;
}

void Root::setName(const char* text)
{
    if (!text || (name && strcmp(text, name) == 0))
        return;
    replaceName(identifierOf(text));
}

void Root::setNameRaw(const char* text, int filter) { replaceName(filter ? identifierOf(text ? text : "") : text); }

void Root::setNameIfChanged(const char* text)
{
    if (text && strcmp(text, name) != 0)
        setNameRaw(text, 1);
}

int Root::nameWidth()
{
    labelWidth = static_cast<int16_t>(6 * strlen(name));
    return labelWidth;
}

int Root::hasValidName() const
{
    if (!name || !*name)
        return 0;
    return strpbrk(name, "?*()^&") ? 0 : 1;
}

void Root::resetToDefault()
{
    id = -1;
    deleted = 0;
    labelWidth = 0;
    auxWord = 0;
    auxLink = 0;
    replaceName(objTypeCode(kind));
}

void Root::assignId()
{
    if (id < 0)
        id = idNext();
}

void Root::clear() { winWord = 0; }

char* Root::copyRootTo(Root* dest) const
{
    dest->winWord = 0;
    dest->deleted = deleted;
    dest->auxWord = auxWord;
    dest->flags = flags;
    dest->id = id;
    dest->kind = kind;
    dest->auxLink = auxLink;
    // A copy made over a record of the same name (most defaults) keeps its text.
    if (!dest->name || strcmp(dest->name, name) != 0) {
        char* fresh = strDup(name);
        dest->releaseName();
        dest->name = fresh;
    }
    dest->id = -1;
    return dest->name;
}

void Root::write(FILE* file)
{
    dbWriteToken(file, name);
    dbWriteNumbers(file, {id, kind, flags});
}

void Root::read(FILE* file, int version)
{
    flags = 0;
    setNameRaw(dbReadToken(file), 0);
    if (version >= 500) {
        if (dbScan(file, "%d\t%d\t%d\n", &id, &kind, &flags) != 3)
            return;
    } else if (dbScan(file, "%d\t%d\n", &id, &kind) != 2) {
        return;
    }
}

int Root::rename(const char* text, int)
{
    setName(text);
    return 1;
}
